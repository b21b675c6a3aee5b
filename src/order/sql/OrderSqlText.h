#pragma once
// Value forms of the order tables: right-aligned numbers, padded and cut
// texts, dates, Base64 of imported files.
#include <string>
#include <string_view>

#include "data/RecordValue.h"
#include "data/sql/SqlWhere.h"
#include "platform/Date.h"

namespace orv::config {
class Edition;
}

namespace orv::order {

// The reference with every apostrophe turned into a blank (supplier XUH).
std::string CONVREFERENCEXUH(std::string reference);

namespace ordersql {

std::string trimBlanks(std::string_view t);
// Trimmed, then blanks on the left up to width (longer texts stay whole).
std::string rightAligned(std::string_view t, std::size_t width);
// Blanks on the right, or cut, to exactly width.
std::string padRight(std::string_view t, std::size_t width);
std::string cut(std::string_view t, std::size_t width);
// The number rounded to a whole number, right-aligned in width; asterisks when it does not fit.
std::string numberText(double n, std::size_t width);
std::string zeroPadded(double n, std::size_t width);
data::RecordDate recordDate(platform::Date d);
// A date column's value that a re-save must be able to empty: no date is
// NULL, where the update would leave a blank date out and keep the stored one.
data::RecordValue storedDate(platform::Date d);
platform::Date dateOf(const data::RecordValue& v);
std::string base64(std::string_view bytes);
// False for a text that is no Base64.
bool unbase64(std::string_view text, std::string& out);
// The status of an archived order, whose header row stays behind.
inline constexpr std::string_view kArchivedStatus = "XXXX";
// The header row of the order number while it is not archived: a writer
// that found the order so changes nothing of it once it is.
data::SqlWhere unarchivedRow(const std::string& ordNumb);
// ConsRes holds the second-pair and commercial flags: by the edition, or
// for a KESTROLIN of edition XUH installed beside it.
bool consumerFlagsInOrder(const config::Edition& edition);

}  // namespace ordersql
}  // namespace orv::order
