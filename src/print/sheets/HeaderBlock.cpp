/*
 * Builds the table at the head of the sheet, with two caption and value pairs per row: customer
 * number and reference, customer name and order number, and the record type. The source of the
 * data decides the layout: with SQL access the order number comes from another member, and
 * consumer data or a memo flag can still change cells after the rows are built. Formats address
 * columns, so they hold for both layouts.
 */
#include "config/Edition.h"
#include "config/Memofield.h"
#include "config/Settings.h"
#include "platform/Number.h"
#include "platform/Text.h"
#include "print/MemberByName.h"
#include "print/SheetEdition.h"
#include "print/SheetParts.h"
#include "print/sheets/SheetBlocks.h"

namespace orv::print {

using platform::Value;
using sheet::text;

SheetTable headerBlock(const SheetValues& v) {
  const Value& o = v.order;
  const std::string recType = platform::allTrim(memberText(o, "cRecType"));
  const std::string kind = recType == "E"   ? text(15)
                           : recType == "G" ? text(60)
                           : recType == "S" ? text(7)
                                            : text(7017);
  std::string reference = platform::allTrim(v.reference);
  if (const std::string second = memberText(o, "cReference1"); !platform::isEmptyText(second))
    reference += " \\ " + platform::allTrim(second);
  std::string customer = v.customerNumber;
  // Used by the layout without SQL; the SQL rows print the customer number as it came.
  if (config::edition().sevenDigitCustomerNumbers())
    customer = platform::numberToTextZero(platform::leadingNumber(v.customerNumber), 7);

  std::vector<platform::Array> rows;
  if (v.dataAccess == "SQL") {
    rows = {{text(7064), platform::allTrim(v.customerNumber), text(7016), reference},
            {text(7007), v.customerName, text(7140), platform::allTrim(memberText(o, "cOrdNumbH"))},
            {text(7000), kind, "", ""}};
    if (sheet::headerShowsConsumer(v.installed)) {
      const std::string user = platform::allTrim(memberText(o, "cUser"));
      if (user == "KIWOR" || user == "VCA") {
        // For these users the consumer takes the place of the reference, with the external
        // customer and a slash in front when there is one.
        std::string who = platform::allTrim(memberText(o, "cCustExt"));
        if (!who.empty()) who += "/";
        rows[0][3] = who + platform::allTrim(memberText(o, "cConsumerName"));
      }
      rows[2][3] = platform::allTrim(memberText(o, "cOrdNumbX"));
    }
    const Value memo = memberByName(o, "oMemoSpecial");
    // Clears the caption together with its value, so no label is left without an order number.
    if (memo.isText() && config::Memofield(memo.text()).getLogical("INTERFACE_ROUTE_YIV", false))
      rows[1][2] = rows[1][3] = "";
  } else {
    rows = {{text(7064), platform::allTrim(customer), text(7016), reference},
            {text(7007), v.customerName, text(7140), platform::allTrim(memberText(o, "cOrdNumb"))}};
    if (v.kind != "C") rows.push_back({text(7000), kind, "", ""});
  }
  SheetTable t;
  t.defaults = sheet::defaults("10.Arial Fett", 50, 500, "L", "M");
  // Columns 1 and 3 hold captions and are narrower than the default: 300 + 500 + 300 + 500 = 1600
  // units, or 160 mm.
  t.formats = sheet::arr({sheet::entry("C", 1, "FONT", "10.Arial"), sheet::entry("C", 1, "WIDTH", 300.0),
                          sheet::entry("C", 3, "FONT", "10.Arial"), sheet::entry("C", 3, "WIDTH", 300.0)});
  t.rows = sheet::rowsOf(std::move(rows));
  return t;
}

}  // namespace orv::print
