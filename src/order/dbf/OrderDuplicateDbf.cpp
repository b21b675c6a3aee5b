// The duplicate-order search in the DBF order tables: orders other than the
// order itself of the same reference (index REFER) and customer whose status
// date lies in the window and whose lens row on the searched side has the
// same lens code, letter case counting as the SQL search counts it.
#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "order/dbf/OrderDbfTables.h"
#include "platform/Clock.h"
#include "platform/Text.h"

namespace orv::order {

namespace dbfo = orderdbf;
using platform::allTrim;

bool Order_Header::checkDoubleOrder_DBF(platform::Date date, std::string* error) {
  data::DBF_Table* head = dbfo::table("ORDHEAD", false);
  data::DBF_Table* comp = dbfo::table("ORDCOMP", false);
  if (!head || !comp) return false;
  if (date.empty()) date = platform::today();
  const platform::Date from = date - static_cast<int>(nDupDays);
  const Order_Side* side = oSideR && oSideR->lOrder ? oSideR.get() : oSideL.get();
  if (!side) return false;
  std::string lens;
  if (side->aCode && !side->aCode->empty() && side->aCode->front().isArray() &&
      !side->aCode->front().array()->empty())
    lens = allTrim(side->aCode->front().array()->front().text());

  const std::string reference = platform::padR(cReference, dbfo::fieldWidth(*head, "REFERENCE", 30));
  const auto cutShort = [error](const data::DBF_Table& t) {
    if (t.cWalkError.empty()) return false;
    if (error) *error = t.cWalkError;
    return true;
  };
  const data::RecordRows orders =
      head->fetchArray(data::DbfKeyRange(reference), 2, {"ORDNUMB", "CUSTNUMB", "STATDATE"});
  if (cutShort(*head)) return false;
  const std::string own = allTrim(cOrdNumb);
  for (const data::RecordRow& row : orders) {
    if (row.size() < 3 || allTrim(row[1].text()) != allTrim(cCustNumb)) continue;
    // A stored order checked again would otherwise find itself.
    if (!own.empty() && allTrim(row[0].text()) == own) continue;
    const data::RecordDate stat = row[2].date();
    if (stat.blank() || platform::Date::fromDtos(stat.digits()) < from) continue;
    const data::RecordRows lenses = comp->fetchArray(
        data::DbfKeyRange(dbfo::sideKey(*comp, row[0].text(), side->cRL) + "01"), 2, {"COMPCODE"});
    if (cutShort(*comp)) return false;
    for (const data::RecordRow& l : lenses)
      if (!l.empty() && allTrim(l[0].text()) == lens) return true;
  }
  return false;
}

}  // namespace orv::order
