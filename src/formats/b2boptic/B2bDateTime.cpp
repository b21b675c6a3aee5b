/*
 * Makes the two kinds of creation stamp and puts the data blocks of a measuring device in order.
 * One stamp carries seven decimals and a zone offset checked against a fixed form, the other ends
 * at the seconds. The reordering works on plain text by searching for block marks and repeats
 * until no place is left or its allowance of moves is used up.
 */
#include "formats/b2boptic/B2bDateTime.h"

#include <cstdio>

#include "config/Settings.h"
#include "platform/Clock.h"
#include "platform/RuntimeLog.h"
#include "platform/Text.h"

namespace orv::formats::b2boptic {

namespace {

constexpr std::string_view kDefaultOffset = "+02:00";

bool digit(char c) { return c >= '0' && c <= '9'; }

// The offset goes into documents as it stands, so only the two forms of
// XML Schema pass.
std::string zoneOffset() {
  const config::Settings ini = config::lensSettings();
  std::string set = ini.text("CONFIGURATION", "XMLZONEOFFSET");
  if (set.empty()) return std::string(kDefaultOffset);
  if (set == "Z") return set;
  // The length is tested first, so positions 1 to 5 exist when they are looked at.
  const bool form = set.size() == 6 && (set[0] == '+' || set[0] == '-') && digit(set[1]) && digit(set[2]) &&
                    set[3] == ':' && digit(set[4]) && digit(set[5]);
  return form ? set : std::string(kDefaultOffset);
}

// Counts matches that do not overlap. The searched text must not be empty, or the search would
// never advance.
std::size_t count(std::string_view text, std::string_view what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string_view::npos; at = text.find(what, at + what.size()))
    ++n;
  return n;
}

}  // namespace

std::string CREATEXMLDATETIME(platform::Date dDate, std::string_view cTime) {
  const platform::Date date = dDate.empty() ? platform::today() : dDate;
  const std::string ymd = date.dtos();
  // The cuts at 0, 4 and 6 turn 20240307 into 2024-03-07 with the T behind it.
  std::string out = ymd.substr(0, 4) + "-" + ymd.substr(4, 2) + "-" + ymd.substr(6, 2) + "T";
  for (char c : cTime) out += c == '.' ? ':' : c;
  return out + ".0000000" + zoneOffset();
}

std::string CORRECTABERLUX(std::string_view cText) {
  static constexpr std::string_view kPlace = "</z_7_M1><z_7_M5>", kM5 = "<z_7_M5>", kM5End = "</z_7_M5>",
                                    kM3 = "<z_7_M3>", kM1End = "</z_7_M1>";
  std::string text(cText);
  // Each move puts one M5 block in front of one M3 block; a text that asks
  // for more moves than that is not a device's and is left as it stands.
  std::size_t moves = count(text, kM5) * (count(text, kM3) + 1);
  for (;;) {
    const std::size_t place = text.find(kPlace);
    // At place 0 nothing can stand before the block, and place - 1 below would wrap round to a
    // search of the whole text.
    if (place == std::string::npos || place == 0) return text;
    const std::size_t open = text.find(kM5, place);
    const std::size_t close = text.find(kM5End, open);
    const std::size_t m3 = text.rfind(kM3, place - 1);
    if (close == std::string::npos || m3 == std::string::npos) return text;
    // Two M5 and three M3 blocks allow 2 * (3 + 1) = 8 moves, so the loop ends on every input.
    if (moves-- == 0) {
      platform::runtimeLog(
          "b2bOptic: the measuring-device blocks could not be put in order; left as they are");
      return text;
    }
    const std::size_t m1End = place + kM1End.size(), m5End = close + kM5End.size();
    // The pieces M3 to M1 and M5 change places: M3 M1 M5 becomes M5 M3 M1. What stands before and
    // after them is kept, and the next pass searches the new text from its start.
    text = text.substr(0, m3) + text.substr(open, m5End - open) + text.substr(m3, m1End - m3) +
           text.substr(m5End);
  }
}

std::string isoDateTimeNow() {
  const platform::LocalTime now = platform::localNow();
  char buf[40];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", now.date.year(), now.date.month(),
                now.date.day(), now.hour, now.minute, now.second);
  return buf;
}

}  // namespace orv::formats::b2boptic
