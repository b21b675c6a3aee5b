#pragma once
// Fixed-width catalogue text files, and the splitter that cuts them into lines.
#include <string>
#include <string_view>
#include <vector>

namespace orv::platform {
class FunctionRegistry;
}

namespace orv::util {

// The pieces of text between separators (exact, case-sensitive, no overlap).
// An empty text gives no piece; a separator at the very end adds no empty piece.
std::vector<std::string> SPLIT(std::string_view text, std::string_view separator);

// The lines of a catalogue text: each ends at LF, a CR before the LF is part
// of the line end (senders write CR LF or LF alone); a text that ends with a
// line end gives no empty last line.
std::vector<std::string_view> textLines(std::string_view text);

}  // namespace orv::util

#include "platform/runtime/Value.h"

namespace orv::util {

// Reads a fixed-width file (ANSI) into rows appended to table, one per line
// (textLines):
// field descriptions {name, type, width}: "M" memo up to "~" (or width) with
// "#CRLF#" as line break and "-CRLF-" as the text "#CRLF#", "N" number, "D"
// date text ("00000000" as blanks), others text. Missing characters of short
// lines read as empty texts and 0. A missing file, or a width above
// platform::kMaxTextWidth, leaves the table as it was.
platform::Array& FILETOARRAY(platform::Array& table, std::string_view file, const platform::Array& fields);

// Writes the table as fixed-width lines (OEM to ANSI), each value padded or cut
// to its field's width; replaces the file unless append. False when the file
// cannot be written or a width is refused (as above).
bool ARRAYTOFILE(const platform::Array& table, std::string_view file, const platform::Array& fields,
                 bool append = false);

// Registers SPLIT, FILETOARRAY and ARRAYTOFILE by name.
void registerFixedWidthFileFunctions(platform::FunctionRegistry& registry);

}  // namespace orv::util
