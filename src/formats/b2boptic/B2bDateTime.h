#pragma once
// The creation stamp of a b2bOptic header and the reordering of the data
// blocks a measuring device delivers.
#include <string>
#include <string_view>

#include "platform/Date.h"

namespace orv::formats::b2boptic {

// "YYYY-MM-DDThh:mm:ss.0000000+02:00": the time with its points written as
// colons. An empty date is today's (from the program's clock). The zone
// offset is key XMLZONEOFFSET of section CONFIGURATION of MEROVANT.INI,
// "+02:00" when it is missing or not of the form "+hh:mm" / "-hh:mm" / "Z";
// it never follows the computer's zone, so a receiver always sees the same
// offset.
std::string CREATEXMLDATETIME(platform::Date dDate, std::string_view cTime);

// Moves every z_7_M5 block that directly follows the end of a z_7_M1 block
// in front of the z_7_M3 block before it. A text without such a place, or
// where no z_7_M3 comes before it or the z_7_M5 block is not closed, comes
// back with the rest unchanged.
std::string CORRECTABERLUX(std::string_view cText);

// Today and now from the program's clock as an ISO 8601 date and time
// ("YYYY-MM-DDThh:mm:ss"), the stamp of every edition but one.
std::string isoDateTimeNow();

}  // namespace orv::formats::b2boptic
