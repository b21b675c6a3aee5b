/*
 * Appends the closing text lines of an order to the products table: frame, remark, attention
 * notice, entry file name and order error, in that order. frameBlock decides which lines apply and
 * adds them through one local helper, while frameText and remarkText look up the wording. A failed
 * frame lookup does not stop the other lines; its message is the return value, separate from the
 * order's own error text, which is printed. The products table must already hold its rows and
 * formats arrays, since both are extended in place.
 */
#include "config/Edition.h"
#include "config/RemarkFile.h"
#include "config/TIniFile.h"
#include "config/VQ_Language.h"
#include "formats/exchange/JqxFrames.h"
#include "platform/Pub.h"
#include "platform/Text.h"
#include "platform/runtime/CallArgs.h"
#include "platform/runtime/FunctionRegistry.h"
#include "print/MemberByName.h"
#include "print/SheetEdition.h"
#include "print/SheetParts.h"
#include "print/sheets/SheetBlocks.h"
#include "shape/records/FrameCls.h"

namespace orv::print {

using platform::Array;
using platform::Value;

namespace {

// Describes the frame in one of three ways, chosen by the edition. The error argument is handed on
// to the catalogue lookup alone; the other two ways leave it untouched.
std::string frameText(const SheetValues& v, const shape::records::FrameCls& frame,
                      const config::Edition& edition, std::string& error) {
  const Value& o = v.order;
  const sheet::FrameText how = sheet::frameText(edition);
  if (how == sheet::FrameText::ByModelAndReference)
    return platform::allTrim(frame.cModel) + " " + platform::allTrim(frame.cColor) + "  " + frame.cReference;
  if (how == sheet::FrameText::FromCatalogue) {
    // The edition describes its frames from its catalogue; a frame not in
    // it keeps its reference.
    std::string shape;
    const std::string d = formats::exchange::JQX_GETFRAMEDESCR(
        memberText(o, "cSupplier"), memberText(o, "cFrameNo"), frame.cReference, memberText(o, "cShapeId"),
        shape, memberText(o, "cReplace") == "RE", &error);
    return d + " / " + shape;
  }
  std::string maker = platform::allTrim(frame.cFSupplier);
  if (pub().oFrameIni)
    for (const std::vector<std::string>& item : pub().oFrameIni->getComponentArray("FSUPPLIER", "ITEM"))
      if (!item.empty() && platform::allTrim(item[0]) == platform::allTrim(frame.cFSupplier)) {
        // The first item whose first field matches the supplier replaces it with the second field,
        // or with nothing if the item has no second field. Without a match, or without the frame
        // settings, the supplier stays as the frame record has it.
        maker = item.size() > 1 ? platform::allTrim(item[1]) : std::string();
        break;
      }
  return maker + " " + platform::allTrim(frame.cModel) + " " + platform::allTrim(frame.cColor);
}

// The text of the remark key: the first line of the file with that key;
// a match without a text adds nothing.
std::string remarkText(const std::string& key) {
  const std::string language = pub().oLang ? pub().oLang->cLang : std::string();
  for (const std::vector<std::string>& fields : config::readRemarkFile(language))
    if (!fields.empty() && fields[0] == key) return fields.size() > 1 ? fields[1] : std::string();
  return "";
}

}  // namespace

std::string frameBlock(const SheetValues& v, SheetTable& products, const std::string& remarkLine) {
  if (v.kind == "C") return {};
  const Value& o = v.order;
  const config::Edition edition = config::edition();
  // These references reach into the caller's table, so the push_backs below change it directly.
  Array& rows = *products.rows.array();
  Array& formats = *products.formats.array();
  const auto row = [&](const std::string& t, bool bold) {
    // The row gets as many cells as the products table has columns, five with code columns and
    // three without; the text sits in the first cell and spans three.
    Array cells(v.codeColumns ? 5 : 3, Value(""));
    cells[0] = t;
    rows.push_back(Value::newArray(std::move(cells)));
    // The size after the push is the new row's number counted from 1, as format entries expect:
    // the fifth row gets entries for cell (5, 1).
    const double n = static_cast<double>(rows.size());
    formats.push_back(sheet::cellEntry(n, 1, "CCOLS", 3.0));
    if (bold) formats.push_back(sheet::cellEntry(n, 1, "FONT", "10.Arial Fett"));
  };

  std::string error;
  if (v.frameFlag && memberFlag(o, "lFrame")) {
    const auto frame = shape::records::FrameCls::create(v.connection);
    if (frame->read_Frame(memberText(o, "cSupplier"), memberText(o, "cFrameNo")))
      row(sheet::text(50) + ": " + frameText(v, *frame, edition, error), false);
    else
      error = frame->cError;
  }
  const std::string remark = memberText(o, "cRemark"), key = memberText(o, "cRemarkKey");
  // cRemark decides just whether the line appears; its wording comes from remarkLine, followed by
  // the text found for the key. "A" with key text "B" prints "A / B".
  if (!platform::allTrim(remark).empty() || !platform::allTrim(key).empty()) {
    std::string line = remarkLine;
    if (!platform::allTrim(key).empty())
      if (const std::string found = remarkText(key); !found.empty())
        line += (line.empty() ? "" : " / ") + found;
    row(line, false);
  }
  const std::string user = platform::allTrim(memberText(o, "cUser"));
  if (sheet::noticesBalanceLenses(edition) && (user == "KIWOR" || user == "VCA")) {
    const Value r = memberByName(o, "oSideR"), l = memberByName(o, "oSideL");
    // plain is the exact opposite of added, so at most one of the two balance notices can apply.
    const auto plain = [](const Value& side) {
      return !memberFlag(side, "lOrder") || memberNumber(side, "nAddition") == 0;
    };
    const auto added = [](const Value& side) {
      return memberFlag(side, "lOrder") && memberNumber(side, "nAddition") != 0;
    };
    std::string notice;
    if (user == "KIWOR") {
      if (added(l) && plain(r)) notice += "Right Lens is Balance!";
      if (added(r) && plain(l)) notice += "Left Lens is Balance!";
    }
    // The base curve counts even for a side that is not ordered. With user KIWOR, an addition on
    // the left alone and a base curve of 4, the line reads "Attention: Right Lens is Balance! /
    // Base curve".
    if (memberNumber(r, "nBasCurv") > 0 || memberNumber(l, "nBasCurv") > 0)
      notice += (notice.empty() ? "" : " / ") + std::string("Base curve");
    if (!notice.empty()) row("Attention: " + notice, true);
  }
  if (const std::string file = memberText(o, "cEntryFile"); !file.empty()) row(file, false);
  const std::string orderError = memberText(o, "cErrorText");
  if (!orderError.empty() && sheet::printsOrderError(edition)) row(orderError, true);
  return error;
}

}  // namespace orv::print
