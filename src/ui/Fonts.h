#pragma once
// Fonts as the layouts name them. A compound name is the point size, a dot
// and the face: "8.Arial", "12.Arial Fett" ("Fett" is bold, "Kursiv" italic).
// Faces map to installed metric-compatible fonts (Arial -> Liberation Sans).
// Sizes are turned into pixels at a fixed 96 dots per inch, so a layout looks
// the same on every screen and in the tests.
#include <QFont>
#include <optional>
#include <string_view>

class QWidget;

namespace orv::ui {

constexpr int kLayoutDpi = 96;

QFont fontFromCompoundName(std::string_view compoundName);

// The parts of a compound name: the size in points (8 when missing), the face
// as written ("Arial" when missing) and the style words.
struct CompoundName {
  double points = 8;
  QString face;
  bool bold = false;
  bool italic = false;
  bool underline = false;
};
CompoundName parseCompoundName(std::string_view compoundName);

// A font from attributes as the runtime's font objects give them: the cell
// height in pixels, bold, underlined, and the average character width in
// pixels (0: the face's own). The code page does not matter to Qt (text is
// Unicode).
QFont fontFromAttributes(std::string_view family, int cellHeight, bool bold, bool underline = false,
                         int averageWidth = 0);

// The installed face that stands in for a face the settings name.
QString fontFamily(std::string_view face);

// The sixteen program-wide fonts, named as their objects (oPubArial8 ...).
// With a configured interface code page (nPubCodePage > 0) they are the
// font objects made at start-up from the face of key FONT with their fixed
// heights and widths; otherwise the fonts their compound names describe
// ("8.Arial", "9.Arial Fett Kursiv" ...). Controls take their fonts from
// here, never build their own.
enum class PubFont {
  Arial8,
  Arial8Fett,
  Arial9,
  Arial9Fett,
  Arial9FettKurs,
  Arial10,
  Arial10Fett,
  Arial10FettKurs,
  Arial12Fett,
  Arial12,
  Arial14Fett,
  Arial16Fett,
  Arial16FettKurs,
  Arial20,
  Arial35Fett,
  Arial47Fett
};
QFont pubFont(PubFont which);

// The program-wide font of a compound name, compared exactly (letter case,
// blanks and length count): "12.Arial Fett" has one, "12.arial fett" and
// "8.Arial Kursiv" none.
std::optional<PubFont> pubFontNamed(std::string_view compoundName);

// Gives the control the program-wide font of that compound name; another
// name leaves it alone. True in every case.
bool SETPUBFONT(QWidget* control, std::string_view compoundName);

// The program-wide font of the name where it has one, else the font the
// name describes.
void setFontByName(QWidget* control, std::string_view compoundName);

// Makes the program-wide fonts once at start-up, before any window: the
// interface code page nPubCodePage from key CODEPAGE of section
// CONFIGURATION of "SHELL.INI" (0 when missing or empty) and, with a code
// page, the face of key FONT (default "Arial").
void CREATEFONTS();

// The face for the program-wide font objects (key FONT of section
// CONFIGURATION of "SHELL.INI", default "Arial"); set at start-up.
void setPubFontFace(std::string_view face);

}  // namespace orv::ui
