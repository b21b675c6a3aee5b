/*
 * Turns font names and font attributes into QFonts sized in pixels. A compound name is split into
 * its parts, its face is mapped to an installed one and its points become pixels. The program-wide
 * fonts come from one table whose rows serve two routes: pubFont parses the row's name without a
 * code page, and with one builds from the shared face and the row's height and width. CREATEFONTS
 * settles code page and face, so it has to run before fonts are handed to controls.
 */
#include "ui/Fonts.h"

#include <QFontMetrics>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <string>

#include "platform/NoCase.h"
#include "platform/Number.h"
#include "platform/Pub.h"
#include "platform/Text.h"
#include "ui/Settings.h"
#include "ui/Text.h"

namespace orv::ui {
namespace {

// The face has to be written in lower case here, because fontFamily lowers only the wanted name
// before it compares.
struct FaceMap {
  const char* face;
  const char* installed;
};

// Metric-compatible free faces for the faces the settings name.
constexpr FaceMap kFaces[] = {
    {"arial", "Liberation Sans"},
    {"helvetica", "Liberation Sans"},
    {"ms sans serif", "Liberation Sans"},
    {"arial narrow", "Liberation Sans Narrow"},
    {"times new roman", "Liberation Serif"},
    {"times", "Liberation Serif"},
    {"courier new", "Liberation Mono"},
    {"courier", "Liberation Mono"},
};

std::string gPubFace = "Arial";

// A point is 1/72 inch: 8 points give 8 * 96 / 72 = 10.67, rounded to 11 pixels, and 9 points give
// 12.
int pointsToPixels(double points) { return static_cast<int>(std::lround(points * kLayoutDpi / 72.0)); }

}  // namespace

QString fontFamily(std::string_view face) {
  QString wanted = toQString(face).trimmed();
  const QString lower = wanted.toLower();
  for (const auto& f : kFaces) {
    if (lower == QLatin1String(f.face)) return QString::fromLatin1(f.installed);
  }
  // Only whole names match, so "Arial Black" is not taken for Arial and passes through as written,
  // merely trimmed.
  return wanted;
}

CompoundName parseCompoundName(std::string_view compoundName) {
  CompoundName parts;
  const QString name = toQString(compoundName).trimmed();
  const int dot = name.indexOf('.');
  bool ok = false;
  // The first dot ends the size. Without a dot, or when the text before it is no positive number,
  // the default of 8 points stays.
  const double points = dot > 0 ? name.left(dot).toDouble(&ok) : 0.0;
  if (ok && points > 0) parts.points = points;
  // Words are taken off the end: "9.Arial Fett Kursiv" loses Kursiv, then Fett, and stops at
  // Arial. A face of several words therefore survives, while a style word in front, as in "Fett
  // Arial", stays part of the face.
  QStringList words = (dot >= 0 ? name.mid(dot + 1) : name).split(' ', Qt::SkipEmptyParts);
  // Style words follow the face in any order: "Arial Fett Kursiv".
  while (!words.isEmpty()) {
    const QString w = words.last().toLower();
    if (w == "fett" || w == "bold") {
      parts.bold = true;
    } else if (w == "kursiv" || w == "italic") {
      parts.italic = true;
    } else if (w == "unterstrichen" || w == "underline") {
      parts.underline = true;
    } else {
      break;
    }
    words.removeLast();
  }
  // A name of style words alone, such as "8.Fett", ends up as bold Arial.
  parts.face = words.isEmpty() ? QStringLiteral("Arial") : words.join(' ');
  return parts;
}

QFont fontFromCompoundName(std::string_view compoundName) {
  const CompoundName parts = parseCompoundName(compoundName);
  QFont font(fontFamily(fromQString(parts.face)));
  font.setPixelSize(pointsToPixels(parts.points));
  font.setBold(parts.bold);
  font.setItalic(parts.italic);
  font.setUnderline(parts.underline);
  font.setStyleStrategy(QFont::PreferMatch);
  return font;
}

// A cell height of 14 gives 14 / 1.15 = 12.17, so 12 pixels. The lower limit of 1 is there because
// Qt refuses a pixel size of 0 or less.
QFont fontFromAttributes(std::string_view family, int cellHeight, bool bold, bool underline,
                         int averageWidth) {
  QFont font(fontFamily(family));
  // The cell height holds ascent and descent; Arial's em is about 1/1.15 of it.
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(cellHeight / 1.15))));
  font.setBold(bold);
  font.setUnderline(underline);
  if (averageWidth > 0) {
    // Qt has no character width of its own: the face is stretched to it.
    const int natural = QFontMetrics(font).averageCharWidth();
    if (natural > 0)
      font.setStretch(std::clamp(static_cast<int>(std::lround(100.0 * averageWidth / natural)), 1, 400));
  }
  return font;
}

void CREATEFONTS() {
  pub().nPubCodePage = static_cast<int>(platform::leadingNumber(shellString("CONFIGURATION", "CODEPAGE")));
  if (pub().nPubCodePage > 0) setPubFontFace(shellString("CONFIGURATION", "FONT"));
}

void setPubFontFace(std::string_view face) { gPubFace = face.empty() ? "Arial" : std::string(face); }

namespace {

// The compound name alone describes the font without a code page; height, width, bold and italic
// count only with one. Both descriptions of a row must therefore agree.
struct PubFontRow {
  PubFont font;
  std::string_view compound;
  int height;
  int width;
  bool bold;
  bool italic;
};

constexpr PubFontRow kPubFonts[] = {
    {PubFont::Arial8, "8.Arial", 14, 5, false, false},
    {PubFont::Arial8Fett, "8.Arial Fett", 14, 5, true, false},
    {PubFont::Arial9, "9.Arial", 15, 6, false, false},
    {PubFont::Arial9Fett, "9.Arial Fett", 15, 6, true, false},
    {PubFont::Arial9FettKurs, "9.Arial Fett Kursiv", 15, 6, true, true},
    {PubFont::Arial10, "10.Arial", 16, 6, false, false},
    {PubFont::Arial10Fett, "10.Arial Fett", 16, 6, true, false},
    {PubFont::Arial10FettKurs, "10.Arial Fett Kursiv", 16, 6, true, true},
    {PubFont::Arial12Fett, "12.Arial Fett", 19, 8, true, false},
    {PubFont::Arial12, "12.Arial", 18, 7, false, false},
    {PubFont::Arial14Fett, "14.Arial Fett", 22, 9, true, false},
    {PubFont::Arial16Fett, "16.Arial Fett", 24, 10, true, false},
    {PubFont::Arial16FettKurs, "16.Arial Fett Kursiv", 24, 10, true, true},
    {PubFont::Arial20, "20.Arial", 32, 12, false, false},
    {PubFont::Arial35Fett, "35.Arial Fett", 56, 16, true, false},
    {PubFont::Arial47Fett, "47.Arial Fett", 80, 18, true, false},
};

// A value without a row falls back to the first one, so Arial8 has to stay on top; the order of
// the others is free.
const PubFontRow& rowOf(PubFont which) {
  for (const PubFontRow& r : kPubFonts)
    if (r.font == which) return r;
  return kPubFonts[0];
}

}  // namespace

QFont pubFont(PubFont which) {
  const PubFontRow& r = rowOf(which);
  // Decided anew at each call, so a later change of the code page reaches only fonts fetched
  // afterwards, not controls that already have theirs.
  if (pub().nPubCodePage <= 0) return fontFromCompoundName(r.compound);
  QFont f = fontFromAttributes(gPubFace, r.height, r.bold, false, r.width);
  f.setItalic(r.italic);
  return f;
}

std::optional<PubFont> pubFontNamed(std::string_view compoundName) {
  for (const PubFontRow& r : kPubFonts)
    if (r.compound == compoundName) return r.font;
  return std::nullopt;
}

bool SETPUBFONT(QWidget* control, std::string_view compoundName) {
  if (const std::optional<PubFont> f = pubFontNamed(compoundName); f && control)
    control->setFont(pubFont(*f));
  return true;
}

// With a code page the two branches can differ: "12.Arial Fett" takes its row's height, 19 / 1.15,
// so 17 pixels, while "12.arial fett" has no row and gets 16 from its points.
void setFontByName(QWidget* control, std::string_view compoundName) {
  if (!control) return;
  if (const std::optional<PubFont> f = pubFontNamed(compoundName))
    control->setFont(pubFont(*f));
  else
    control->setFont(fontFromCompoundName(compoundName));
}

}  // namespace orv::ui
