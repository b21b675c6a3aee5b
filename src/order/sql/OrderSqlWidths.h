#pragma once
// The widths the SQL save cuts texts to, and the check that an order has no
// text longer than its width: cut, a code would come back as another code.
#include <cstddef>
#include <optional>
#include <string>

#include "order/OrderStorage.h"
#include "order/RefusalCause.h"

namespace orv::order {
class Order_Header;
}

namespace orv::order::ordersql {

inline constexpr std::size_t kReferenceWidth = 30;
inline constexpr std::size_t kReferenceNWidth = 50;  // Reference1, Reference2
inline constexpr std::size_t kEntryUserWidth = 10;
inline constexpr std::size_t kConsNameWidth = 30;
inline constexpr std::size_t kConsStreetWidth = 30;
inline constexpr std::size_t kConsCityWidth = 30;
inline constexpr std::size_t kConsZipWidth = 10;
inline constexpr std::size_t kConsAreaWidth = 20;  // the first name
inline constexpr std::size_t kConsResWidth = 10;
// ConsRef: title, language, birthday (eight digits) and phone side by side.
inline constexpr std::size_t kConsTitleWidth = 2;
inline constexpr std::size_t kConsLangWidth = 2;
inline constexpr std::size_t kConsPhoneWidth = 18;
inline constexpr std::size_t kConsRefWidth = 30;
inline constexpr std::size_t kTracerTypeWidth = 10;
inline constexpr std::size_t kCustNumbWidth = 20;
inline constexpr std::size_t kConsResColumnWidth = 30;  // the first pair's reference goes in whole
inline constexpr std::size_t kCompCodeWidth = 6;
inline constexpr std::size_t kIndTypeWidth = 10;    // Indtype, and IndType of the individual table
inline constexpr std::size_t kShapeCodeWidth = 10;  // ETyp, FTyp, BevP
inline constexpr std::size_t kRecStatWidth = 10;
// The column holds ten, but a supplier is the catalogue's code of three: a
// longer one is refused as the DBF tables refuse it, not stored for no
// catalogue to know. A stored order keeps the longer one an earlier release
// let in, up to the column's width.
inline constexpr std::size_t kSuppCodeWidth = 3;
inline constexpr std::size_t kSuppCodeColumnWidth = 10;

// Why the SQL order tables would not keep the order whole (naming the text
// and the width), or empty.
std::string textTooLong(const Order_Header& order);
// The same text in its parts (a Value cause), or a cause of kind None; the
// words into *words when asked.
RefusalCause textTooLongCause(const Order_Header& order, std::string* words = nullptr);
// OrderStorage::keptWidth of the SQL order tables.
std::optional<int> keptWidth(OrderText text);

}  // namespace orv::order::ordersql
