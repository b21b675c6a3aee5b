#pragma once
// Lines and files of a ZU6 catalogue, field by field after the dictionary.
//
// A line is its fields side by side without separators, each exactly its
// width; memos (only at the end of FRAME and PACKAGE lines) run to a "~".
// Reading never fails: a short line gives short or empty values, a number
// without digits 0, a date anything but "00000000" as it stands. Files are
// ANSI on disk and OEM inside; lines end with CR LF (written) or LF.
#include <filesystem>
#include <string>
#include <string_view>

#include "catalogue/Zu6Dictionary.h"
#include "platform/runtime/Value.h"

namespace orv::catalogue {

// One value per field: texts untrimmed ('C', 'D'; "00000000" gives eight
// blanks), numbers as numbers ('N'), memos with their line breaks restored.
platform::Array readZu6Line(std::string_view line, const Zu6Fields& fields);

// The line for one record (without CR LF). A missing or NIL value gives
// blanks of the field's width, so later fields keep their positions; a
// number that does not fit its width gives asterisks.
std::string writeZu6Line(const platform::Array& row, const Zu6Fields& fields);

// Whole texts in the OEM code page: one record per line, ended by CR LF or
// by LF alone; a text that ends with a line end gives no empty last record.
platform::Array readZu6Text(std::string_view text, const Zu6Fields& fields);
std::string writeZu6Text(const platform::Array& rows, const Zu6Fields& fields);

// Files: the rows of the file (none when it is missing or cannot be read);
// the writer replaces the file and says whether it could.
platform::Array readZu6File(const std::filesystem::path& file, const Zu6Fields& fields);
bool writeZu6File(const std::filesystem::path& file, const platform::Array& rows, const Zu6Fields& fields);

// The memo escapes of the format: a line break is "#CRLF#" in the file, and a
// text "#CRLF#" is "-CRLF-".
std::string zu6MemoFromFile(std::string_view stored);
std::string zu6MemoToFile(std::string_view text);

}  // namespace orv::catalogue
