#pragma once
// Values of VCA data-communication records, and their CRC line.
#include <string>
#include <string_view>
#include <vector>

namespace orv::util {

// The value of a label ("" when missing). Side "R" or "L" takes the part before
// or after the first ";"; XSTATUS and MESG gather all their lines, last first.
std::string VQ_GETVCATAG(std::string_view record, std::string_view label, std::string_view side = {});

// "CRC=" + the CRC-16 (CCITT, start 0) of the record without a leading FS + CR LF;
// empty when the record is blank or send is false.
std::string VQ_GETVCACRC(std::string_view record, bool send = false);

// The side value of the first row whose tag equals tag exactly: element 3 for
// side "L", element 2 otherwise; "" when missing.
std::string VQ_GetIGCTag(const std::vector<std::vector<std::string>>& table, std::string_view tag,
                         std::string_view side = {});

// The CRC itself (polynomial 0x1021, start 0, most significant bit first).
unsigned crc16Ccitt(std::string_view bytes);

}  // namespace orv::util
