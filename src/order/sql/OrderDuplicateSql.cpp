// The duplicate-order search in the SQL order tables.
#include <string>
#include <vector>

#include "data/RecordValue.h"
#include "data/sql/SQL_Select.h"
#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "platform/Clock.h"
#include "platform/Text.h"

namespace orv::order {

using data::RecordDate;
using data::RecordValue;

bool Order_Header::checkDoubleOrder(const std::shared_ptr<data::SQL_Connection>& connection,
                                    platform::Date date) {
  if (date.empty()) date = platform::today();
  const Order_Side* side = oSideR && oSideR->lOrder ? oSideR.get() : oSideL.get();
  std::string lens;
  if (side && side->aCode && !side->aCode->empty() && side->aCode->front().isArray() &&
      !side->aCode->front().array()->empty())
    lens = platform::allTrim(side->aCode->front().array()->front().text());
  const platform::Date from = date - static_cast<int>(nDupDays);
  data::SQL_Select select(connection ? connection : oConnection);
  // The server's "=" may ignore letter case (its collation) or not; the rows
  // it finds are compared here again as the DBF search compares them, letter
  // case counting and trailing blanks not.
  std::string stmt =
      "select h.Reference, c.CompCode from order_header h inner join order_component c on c.OrdNumb = "
      "h.OrdNumb where h.CustNumb = ? and h.Reference = ? and h.StatDate >= ? and c.Side = ? and "
      "c.CompType = '01' and c.CompCode = ?";
  std::vector<RecordValue> params{RecordValue(cCustNumb), RecordValue(cReference),
                                  RecordValue(RecordDate::fromDigits(from.dtos())),
                                  RecordValue(side ? side->cRL : std::string("R")), RecordValue(lens)};
  // A stored order would otherwise find itself and always be a duplicate.
  const std::string own = platform::allTrim(cOrdNumb);
  if (!own.empty()) {
    stmt += " and h.OrdNumb <> ?";
    params.emplace_back(platform::padL(own, 20));
  }
  const std::string reference = platform::trimRight(cReference);
  for (const data::RecordRow& row : select.fetchArray(stmt, 0, false, false, params))
    if (row.size() >= 2 && platform::trimRight(row[0].text()) == reference &&
        platform::allTrim(row[1].text()) == lens)
      return true;
  return false;
}

}  // namespace orv::order
