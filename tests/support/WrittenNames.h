#pragma once
// A name as a settings file holds it, in each page the program reads that
// file in (the language's ANSI page, or UTF-8 where [CONFIGURATION]
// HANDLEUTF8 says so), with the program's OEM text every reader is to take
// from it. Ten letters: as many as the multi-user page and an order's
// user column hold.

namespace orv::test {

struct WrittenName {
  const char* what;
  const char* utf8;     // HANDLEUTF8 of MEROVANT.INI
  const char* written;  // the bytes in the file
  const char* oem;
};

inline constexpr WrittenName kWrittenNames[] = {
    {"the language's ANSI page", "NO", "M\xFCller 2", "M\x81ller 2"},
    {"UTF-8 where the language files are", "YES", "M\xC3\xBCller 2", "M\x81ller 2"},
    {"plain ASCII", "NO", "Desk 1", "Desk 1"},
    {"plain ASCII beside UTF-8", "YES", "Desk 1", "Desk 1"},
};

}  // namespace orv::test
