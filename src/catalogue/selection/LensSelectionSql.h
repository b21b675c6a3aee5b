#pragma once
// The statements of the SQL lens-list and range lookups, built apart from
// running them so their text can be read for every server type. Every value
// is a bound marker; no outside text is written into the statement.
#include <optional>
#include <string>

#include "data/sql/SqlBound.h"

namespace orv::catalogue::selection {

class Order_Info;
class Order_Info_Side;

// Nothing when a list the statement needs would be empty (no material or
// group, a product group without pieces, an index that is no plain number):
// the lens list is then empty without asking the server.
std::optional<data::SqlBound> lensListStatementZu6(const Order_Info_Side& side, const Order_Info& owner,
                                                   bool lStockFilter);
std::optional<data::SqlBound> lensListStatementSales(const Order_Info_Side& side, const Order_Info& owner,
                                                     bool lStockFilter);

// The range rows of the listed lenses (cLensCode alone in single-lens mode),
// codes from `first` on, at most a bounded count of them per statement.
data::SqlBound rangeStatementZu6(const Order_Info_Side& side, const Order_Info& owner,
                                 const std::string& cLensCode, bool lSingle, std::size_t first = 0);
data::SqlBound rangeStatementSales(const Order_Info_Side& side, const Order_Info& owner,
                                   const std::string& cLensCode, bool lSingle, std::size_t first = 0);

// Lens codes per range statement: ORA takes at most 1000 in one IN list.
inline constexpr std::size_t kCodesPerRangeStatement = 1000;

}  // namespace orv::catalogue::selection
