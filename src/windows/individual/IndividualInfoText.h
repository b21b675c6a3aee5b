#pragma once
// The info pop-up of the individual entry pages: a bold title and a wrapped
// body from the info text file of the active language, opened below a small
// info button and closed by any click or key.
#include <optional>
#include <string>
#include <string_view>

#include "ui/Geometry.h"

class QFontMetrics;
class QWidget;

namespace orv::windows::individual {

class IndividualPage;

// One entry of an info text file: the title line, the body after the empty
// line, and the number of lines of the whole entry.
struct InfoEntry {
  std::string text;  // the whole entry
  std::string title, body;
  int lines = 0;
};
// The entry of key in the file's text (CR LF lines; an entry ends before the
// next "INFO"); none when the key is missing.
std::optional<InfoEntry> infoEntry(std::string_view fileText, std::string_view key);
// The panel's size before the body sizes itself: the widest non-blank line
// (the title + 40, others + 20, at least 10) and 12 per line + 34.
ui::Size infoPanelSize(std::string_view entryText, const QFontMetrics& metrics);

// Runs the pop-up below anchor on the page until a click, a key or the
// page's close; shows nothing when the file or the key is missing.
void showIndText(IndividualPage* page, std::string_view key, QWidget* anchor);

}  // namespace orv::windows::individual
