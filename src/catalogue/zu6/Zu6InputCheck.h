#pragma once
// The raw files of an unpacked ZU6 catalogue checked before any table is
// touched. The line reader takes anything (a short line gives blanks, a bad
// number 0); an import must not replace a supplier's catalogue with that.
#include <filesystem>
#include <string>
#include <vector>

#include "catalogue/Zu6Dictionary.h"
#include "platform/runtime/Value.h"

namespace orv::catalogue::zu6 {

enum class Zu6Defect { None, MissingHead, ShortLine, BadNumber, BadDate, LoneCr, CutLine, SameKey };

struct Zu6InputFault {
  Zu6Defect defect = Zu6Defect::None;
  std::string fileName;   // as the data-file table names it
  long line = 0;          // from 1
  std::string field;      // the dictionary's field name
  long firstLine = 0;     // SameKey: the earlier line with that key
  std::string firstFile;  // SameKey: its file, when another one
};

// The first fault of the files in folder, in data-file order. Lines end in
// CR LF or LF; a CR alone (a line end of old Macs, or a file cut between CR
// and LF) is refused. A line is short when it stops before its last number,
// date or price; a last line without its line end must hold every fixed
// field (else the file was cut inside it), except in HEAD.DAT, whose lines
// writers end after the value. Numbers ('N' fields, and the digit-only price
// fields PRICEn) and dates must read as such; blanks and the date "00000000"
// are allowed.
Zu6InputFault checkZu6Files(const std::filesystem::path& folder, const std::vector<Zu6FileEntry>& files);

// The first line of a file with a table whose key (the file's key fields)
// an earlier line already has: a table holds one row per key. So do the
// extension rows an import makes from order options, code substitutions and
// product groups, beside the delivered ones. Keys compare as the SQL tables
// compare them, without trailing blanks and letter case. Runs on the rows
// as they are stored (after the 6.9.1 conversion).
Zu6InputFault findSameKey(const std::vector<Zu6FileEntry>& files, const std::vector<platform::Array>& rows);

}  // namespace orv::catalogue::zu6
