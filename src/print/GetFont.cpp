/*
 * Turns a compound font name into an Arial print font by looking up its size and style in a fixed
 * table. GETFONT does the search and falls back to one separate row for a name it does not find;
 * registerFontFunctions makes the same function callable by name.
 */
#include "print/GetFont.h"

#include <string>

#include "platform/Pub.h"
#include "platform/Text.h"
#include "platform/runtime/FunctionRegistry.h"
#include "util/ValueDump.h"

namespace orv::print {
namespace {

struct FontRow {
  std::string_view key;
  double height;
  double width;
  bool bold;
  bool italic;
};

// As the layouts were drawn against it: "7.ARIAL" is the bold one of its
// size, and "5.ARIAL" stands higher than "7.ARIAL".
constexpr FontRow kFontTable[] = {
    {"5.ARIAL", 22, 8, false, false},
    {"7.ARIAL", 18, 8, true, false},
    {"7.ARIAL FETT", 18, 8, false, false},
    {"8.ARIAL", 28, 12, false, false},
    {"8.ARIAL FETT", 32, 14, true, false},
    {"10.ARIAL", 40, 14, false, false},
    {"10.ARIAL FETT", 42, 16, true, false},
    {"12.ARIAL", 48, 18, false, false},
    {"12.ARIAL FETT", 52, 20, true, false},
    {"14.ARIAL FETT", 54, 20, true, false},
    {"16.ARIAL", 64, 24, false, false},
    {"16.ARIAL FETT", 64, 24, true, false},
    {"16.ARIAL FETT KURSIV", 70, 24, true, true},
    {"20.ARIAL FETT", 120, 40, true, false},
    {"35.ARIAL FETT", 150, 60, true, false},
    {"40.ARIAL FETT", 170, 70, true, false},
    {"47.ARIAL FETT", 200, 80, true, false},
    {"60.ARIAL", 350, 150, false, false},
};
// Kept outside kFontTable, so an empty name does not match its empty key and is noted like other
// unknown names.
constexpr FontRow kOtherName = {"", 38, 16, false, false};

}  // namespace

std::shared_ptr<ui::PrintFont> GETFONT(std::string_view cFont) {
  const std::string key = platform::upper(cFont);
  const FontRow* row = nullptr;
  for (const FontRow& r : kFontTable) {
    // The whole name must match: "12.arial fett" finds its row once upper-cased, but a second
    // space between the words makes it unknown.
    if (r.key == key) {
      row = &r;
      break;
    }
  }
  if (!row) {
    // Writes the name as the caller spelled it, not the upper-cased key.
    util::OUTPUT(platform::Value(cFont), platform::Value("notFound.txt"));
    row = &kOtherName;
  }
  return ui::PrintFont::fromAttributes("Arial", row->height, row->width, row->bold, row->italic,
                                       pub().nPubCodePage);
}

void registerFontFunctions(platform::FunctionRegistry& r) {
  r.bind("GETFONT", [](const std::string& cFont) { return platform::Value(GETFONT(cFont)); }, {"cFont"});
}

}  // namespace orv::print
