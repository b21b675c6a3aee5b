// The header steps of an order filled from a VCA record: job, customer and
// consumer values, memo tags, control flags, shape or frame, record type;
// then both sides, right first.
#include <cctype>
#include <memory>
#include <string>
#include <string_view>

#include "config/Edition.h"
#include "config/Memofield.h"
#include "config/Settings.h"
#include "config/TIniFile.h"
#include "data/sql/SQL_Connection.h"
#include "data/sql/SQL_Select.h"
#include "formats/vca/VCA_Header.h"
#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "platform/Date.h"
#include "platform/Number.h"
#include "platform/Pub.h"
#include "platform/RuntimeLog.h"
#include "platform/Text.h"
#include "production/order/OrderEditionRules.h"
#include "production/order/OrderFromVca.h"
#include "production/order/OrderVcaSteps.h"
#include "shape/records/Form_Header.h"
#include "shape/records/FrameCls.h"
#include "shape/tracer/VQ_TracerConvert.h"

namespace orv::production {

using formats::vca::VCA_Header;
using order::Order_Header;
using orv::pub;
using platform::allTrim;
using platform::padL;
using vcaorder::Labels;

namespace {

// A key value right-aligned in its width. A value that does not fit is not
// cut into another key: the field keeps its value and the label is logged.
void setPadded(std::string& field, std::string_view value, int width, std::string_view label,
               const Order_Header& order) {
  // Blanks count towards the length, so a value passed in untrimmed can be too long because of
  // them. With a width of 10, a value of 11 characters is logged and the field stays as it was.
  if (value.size() > static_cast<std::size_t>(width)) {
    // The message names the order by the number it holds at this moment. VQ_EID is read before the
    // other labels, so their messages already carry the number it set.
    platform::runtimeLog("VCA import of order " + allTrim(order.cOrdNumb) + ": " + std::string(label) +
                         " longer than " + std::to_string(width) + " characters, not taken");
    return;
  }
  field = padL(value, width);
}

// The label's number is rounded to a whole one and written without decimals before it is padded,
// so 12345 ends up as those five digits at the right of 20 characters.
void setNumberText20(std::string& field, double value, std::string_view label, const Order_Header& order) {
  setPadded(field, platform::fixedText(platform::roundHalfAway(value, 0), 0), 20, label, order);
}

bool digitsAt(std::string_view text, std::size_t from, std::size_t count) {
  // Keeps the loop inside the text. For the time part, from 8 and count 6, the stamp needs at
  // least 14 characters.
  if (text.size() < from + count) return false;
  // The cast to unsigned char is needed because isdigit is undefined for negative char values,
  // which bytes above 127 can be.
  for (std::size_t i = from; i < from + count; ++i)
    if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
  return true;
}

// A field is written only when its label is there, so an order that was not cleared first keeps
// its other values. The sequence matters where two labels write one field.
void jobAndCustomer(Order_Header& o, const Labels& h, const config::Edition& edition) {
  // An id of zero or below counts as none and leaves the order number alone.
  if (h.positive("VQ_EID")) setNumberText20(o.cOrdNumb, h.val("VQ_EID"), "VQ_EID", o);
  if (h.positive("VQ_SHAPE_BY_EID"))
    setNumberText20(o.cOrdNumbCopy, h.val("VQ_SHAPE_BY_EID"), "VQ_SHAPE_BY_EID", o);
  if (h.present("JOB")) setPadded(o.cOrdNumbH, h.trimmed("JOB"), 20, "JOB", o);
  if (h.present("VQ_JOBX")) setPadded(o.cOrdNumbX, h.trimmed("VQ_JOBX"), 20, "VQ_JOBX", o);
  if (h.present("VQ_JOBTRAY")) o.oMemoSpecial->setString("JOBTRAY", h.text("VQ_JOBTRAY"));
  if (h.present("VQ_DELVNUMB")) setPadded(o.cDelvNumb, h.trimmed("VQ_DELVNUMB"), 20, "VQ_DELVNUMB", o);
  if (h.present("VQ_BRANCHID")) o.cBranch = h.trimmed("VQ_BRANCHID");
  if (h.present("ACCN")) setPadded(o.cCustNumb, h.trimmed("ACCN"), 10, "ACCN", o);
  if (h.present("VQ_ACCNX")) setPadded(o.cCustExt, h.trimmed("VQ_ACCNX"), 20, "VQ_ACCNX", o);
  if (h.present("TIME")) {
    const std::string t = h.text("TIME");
    // The stamp holds the date in its first 8 characters and the time in the next 6:
    // 20240315143005 gives the date 20240315 and the time 14:30:05. The digit check below also
    // keeps substr from starting past the end of a short stamp, which would throw.
    o.dEntryDate = platform::Date::fromDtos(t.substr(0, 8));
    // A stamp with only a date keeps the entry time as it was.
    if (digitsAt(t, 8, 6)) o.cEntryTime = t.substr(8, 2) + ":" + t.substr(10, 2) + ":" + t.substr(12, 2);
  }
  if (h.present("VQ_REQDELV")) o.dReqDelv = platform::Date::fromDtos(h.text("VQ_REQDELV").substr(0, 8));
  // The reference takes CLIENT as it stands, while the consumer name prefers CLNAME. Where the
  // edition asks for it, CLIENT also replaces the outside number that VQ_JOBX may have set above,
  // so this block has to stay behind that line.
  if (h.present("CLIENT")) {
    o.cReference = h.text("CLIENT");
    o.cConsumerName = h.present("CLNAME") ? h.text("CLNAME") : h.text("CLIENT");
    if (outsideNumberFromClient(edition)) setPadded(o.cOrdNumbX, h.text("CLIENT"), 20, "CLIENT", o);
  }
  if (h.present("VQ_ACCNGROUP")) o.cStoreNumb = h.trimmed("VQ_ACCNGROUP");
  if (h.present("VQ_REFERENCE")) o.cHostRef = h.trimmed("VQ_REFERENCE");
  if (h.present("VQ_PRNTLOCAT")) o.cPrntLocat = h.trimmed("VQ_PRNTLOCAT");
  // VQ_COMMENT wins over REM; the two are not joined.
  if (h.present("VQ_COMMENT"))
    o.cRemark = h.text("VQ_COMMENT");
  else if (h.present("REM"))
    o.cRemark = h.text("REM");
  if (h.present("VQ_FNCLIENT")) o.cConsumerForeName = h.text("VQ_FNCLIENT");
  if (h.present("VQ_CITY")) o.cConsumerCity = h.text("VQ_CITY");
  if (h.present("VQ_ADDRESS")) o.cConsumerStreet = h.text("VQ_ADDRESS");
  if (h.present("VQ_ZIPCODE")) o.cConsumerZIPCode = h.text("VQ_ZIPCODE");
}

// Needs the order's memo to exist already; setOrderFromVca creates it before calling this.
void memoTags(Order_Header& o, const VCA_Header& vca, const Labels& h) {
  config::Memofield& m = *o.oMemoSpecial;
  // A missing label leaves its tag untouched instead of emptying it, so tags of an order that was
  // not cleared survive.
  auto copy = [&](std::string_view label, std::string_view tag) {
    if (h.present(label)) m.setString(tag, h.text(label));
  };
  copy("VQ_PROCESS", "PROCESS");
  copy("VQ_RIMTHK", "_RIMTHK");
  copy("CRIBELLOK", "CRIBELLOK");
  copy("CRIBRNDOK", "CRIBRNDOK");
  copy("VQ_LIMITCOMP", "LIMITCOMP");
  copy("DOPRINT", "DOPRINT");
  copy("VQ_PRODSYS", "PRODSYS");
  copy("VQ_PRIO", "PRIORITY");
  // The interface code of the first side that names one; one the order
  // already has stays.
  for (const auto* side : {vca.oSideR.get(), vca.oSideL.get()}) {
    if (!side || !o.cExtInterface.empty()) continue;
    const Labels s(side->labels);
    if (s.present("VQ_EXTINTERFACE")) o.cExtInterface = s.text("VQ_EXTINTERFACE");
  }
  // Unlike the copied texts this is stored as a logical: "1" gives true, any other text false, and
  // a missing label writes nothing.
  if (h.present("VQ_EDGABLE")) m.setLogical("EDGABLE", h.text("VQ_EDGABLE") == "1");
  copy("VQ_BRAND", "_BRAND");
  copy("VQ_REPRODUCE", "_REPRODUCE");
  // Three eye letters for each of 41 numbers make 123 possible labels. Number 7 for the right eye,
  // for example, is read from VQ_PRTR07 and stored as _PRTR07.
  for (int n = 1; n <= 41; ++n) {
    const std::string nn = platform::numberToTextZero(n, 2);
    for (const char* eye : {"R", "L", "B"})
      copy("VQ_PRT" + std::string(eye) + nn, "_PRT" + std::string(eye) + nn);
  }
  copy("VQ_PRTCLOTH", "PRTCLOTH");
  copy("VQ_PRTCARD", "PRTCARD");
  copy("VQ_PRTDELV", "PRTDELV");
  copy("VQ_PRTEDGE", "PRTEDGE");
}

void userAndFlags(Order_Header& o, const Labels& h) {
  // OPERID takes precedence over VQ_USER, and without either the user already on the order stays.
  if (h.present("OPERID"))
    o.cUser = h.text("OPERID");
  else if (h.present("VQ_USER"))
    o.cUser = h.text("VQ_USER");
  // A VQ_EDI of "1" decides the entry type even when the record carries VQ_ENTRYTYPE as well.
  if (h.text("VQ_EDI") == "1")
    o.cEntryType = "E";
  else if (h.present("VQ_ENTRYTYPE"))
    o.cEntryType = h.text("VQ_ENTRYTYPE");
  // The position moves on for a missing label too, so each label keeps its own place: VQ_NOCALC 2,
  // VQ_SLABOFF 3, VQ_FRONTTORIC 4, VQ_SPORT 5. Reordering the list would move the flags. A missing
  // label leaves its flag as it was; a present one with a value other than 1 writes '0'.
  std::size_t pos = 2;
  for (const char* label : {"VQ_NOCALC", "VQ_SLABOFF", "VQ_FRONTTORIC", "VQ_SPORT"}) {
    if (h.present(label)) order::setFlag(o.cControl, 10, pos, h.val(label) == 1 ? '1' : '0');
    ++pos;
  }
}

// The statement object of the order, or one of its own on the order's
// connection; null when there is no connection at all.
std::shared_ptr<data::SQL_Select> selectOf(const Order_Header& o) {
  if (o.oSelect) return o.oSelect;
  // The global connection is enough to get an object even when the order has none of its own.
  // Callers have to check for null.
  if (!o.oConnection && !pub().oSQLConnection) return nullptr;
  return std::make_shared<data::SQL_Select>(o.oConnection);
}

bool plainIdentifier(std::string_view name) {
  // An empty name would pass the loop below, so it is refused first. After that one character
  // outside letters, digits, '_' and '$', such as a dot, blank or quote, refuses the whole name.
  if (name.empty()) return false;
  for (char c : name)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '$') return false;
  return true;
}

// The host's frame shape: the VCA text its function returns, or "".
std::string hostShape(const Order_Header& o, const std::string& frameNo, double edgeR, double edgeL) {
  // The schema name becomes part of the statement text, since an identifier cannot be bound as a
  // parameter. That is why it is checked before use, while the frame number and the edges are
  // bound.
  const std::string schema = config::lensSettings().text("IMPORT", "HOSTSHAPESCHEMA", "vqr_ro");
  if (!plainIdentifier(schema)) {
    platform::runtimeLog("VCA import: host schema name \"" + schema + "\" refused");
    return {};
  }
  const std::shared_ptr<data::SQL_Select> sel = selectOf(o);
  if (!sel) return {};
  std::string stmt = "SELECT " + schema + ".get_formdat(?, ?, ?)";
  // Oracle takes the call of a function in a SELECT from its one-row table dual.
  if (sel->cServerType == data::SqlServer::Ora) stmt += " FROM dual";
  const data::RecordRows rows = sel->fetchArray(stmt, 0, false, false, {frameNo, edgeR, edgeL});
  // No row, an empty row and a value that is not text all end as "", which the caller treats as no
  // host shape.
  if (rows.empty() || rows[0].empty() || !rows[0][0].isText()) return {};
  return rows[0][0].text();
}

void takeConverterShape(Order_Header& o, const VCA_Header& vca) {
  if (!vca.oTracerConvert) return;
  const platform::Value s = vca.oTracerConvert->GetTracerString();
  o.oForm->cTracerHex = s.isText() ? s.text() : std::string();
  o.oForm->cTracerTyp = vca.oTracerConvert->GetTracerTyp();
}

// The converter may hand out its shape as text or as an array; either counts when it is not empty.
bool hasTracerString(const VCA_Header& vca) {
  if (!vca.oTracerConvert) return false;
  const platform::Value s = vca.oTracerConvert->GetTracerString();
  return (s.isText() && !s.text().empty()) || (s.isArray() && !s.array()->empty());
}

// False when the frame FRAM names could not be looked up (its catalogue's
// index cut short): o.cError says why, and no frame or shape is taken.
bool shapeOrFrame(Order_Header& o, VCA_Header& vca, const Labels& h, const config::Edition& edition) {
  // A shape in the record itself wins: FRAM is then not looked up at all.
  if (hasTracerString(vca)) {
    takeConverterShape(o, vca);
    o.oForm->lForm = true;
    o.lForm = true;
    return true;
  }
  if (!h.present("FRAM")) return true;
  const std::string fram = h.trimmed("FRAM");
  auto frame = shape::records::FrameCls::create(o.oConnection);
  frame->clear();
  // The order must already be owned by a shared pointer here, because fillFrame2Order is given one
  // to it.
  const platform::ObjectPtr self = o.shared_from_this();
  // The length test comes first, so a FRAM of more than 20 characters is never padded and read as
  // a frame number.
  if (fram.size() <= 20 && frame->read_Frame(edition.configuration(), padL(fram, 20))) {
    frame->fillFrame2Order(self, true);
    return true;
  }
  // Not knowing whether the catalogue holds the frame, no other shape is its.
  const auto cutShort = [&] {
    // This tells a frame that was not found, where cError is empty, from a lookup that failed.
    if (frame->cError.empty()) return false;
    o.cError = frame->cError;
    platform::runtimeLog("VCA import: frame " + fram + " not looked up: " + frame->cError);
    return true;
  };
  if (cutShort()) return false;
  if (fram.size() > 20)
    platform::runtimeLog("VCA import: FRAM longer than 20 characters, frame not looked up");
  // Here FRAM is tried as an item number, unpadded and at any length. Whether or not a frame is
  // found, this branch ends the search, so the host is not asked afterwards.
  if (framesByItemNumber(edition)) {
    if (const auto sel = selectOf(o)) {
      const data::RecordRows rows =
          sel->fetchArray("SELECT FrameNo FROM sales_frame WHERE ItemNo = ?", 0, false, false, {fram});
      if (!rows.empty() && !rows[0].empty() && rows[0][0].isText() &&
          frame->read_Frame(edition.configuration(), rows[0][0].text()))
        frame->fillFrame2Order(self, true);
      else if (cutShort())
        return false;
    }
    return true;
  }
  if (!hostShapeByFrameNumber(edition)) return true;
  // Set before the host is asked, so the order counts as one with a shape, and keeps the frame
  // number, even when the host returns nothing. Without VQ_RECTYPE an empty record type then
  // becomes "F".
  o.oForm->lForm = true;
  o.lForm = true;
  o.cFrameCat = "SC";
  o.cFrameNo = fram;
  // The larger of the order side's minimum edge and the record's MINEDG goes to the host: 1.2 on
  // the order and 1.5 in the record give 1.5. Without either side it is 0.
  auto edge = [&](const order::Order_Side* side, const formats::vca::VCA_Side* rec) {
    double e = side ? side->nMinEdg : 0;
    if (rec) {
      const Labels s(rec->labels);
      if (s.present("MINEDG") && s.val("MINEDG") > e) e = s.val("MINEDG");
    }
    return e;
  };
  const std::string text = hostShape(o, o.cFrameNo, edge(o.oSideR.get(), vca.oSideR.get()),
                                     edge(o.oSideL.get(), vca.oSideL.get()));
  if (text.empty()) return true;
  // The host's text is analysed into the same record object, so the record's own eye selector is
  // kept aside and put back afterwards.
  const std::string eyes = vca.cSide;
  vca.AnalyseVCA(text);
  vca.cSide = eyes;
  // The host's shape may come without bevel values; the right side decides.
  const Labels r(vca.oSideR->labels);
  // When the right side lacks the value, both sides are given the default, and a value the left
  // side may have is replaced.
  if (!r.present("BEVM")) vca.oSideR->labels["BEVM"] = vca.oSideL->labels["BEVM"] = "0";
  if (!r.present("BEVP")) vca.oSideR->labels["BEVP"] = vca.oSideL->labels["BEVP"] = "7";
  takeConverterShape(o, vca);
  return true;
}

}  // namespace

// On false the order is left partly filled: header values written before the failing step stay in
// it.
bool setOrderFromVca(Order_Header& o, VCA_Header& vca, bool clear, bool serviceCodes) {
  const config::Edition edition = config::edition();
  if (clear) o.clear();
  // The steps below use memo and form without checking them, so both must exist by now.
  if (!o.oMemoSpecial) o.oMemoSpecial = std::make_shared<config::Memofield>();
  if (!o.oForm) o.oForm = shape::records::Form_Header::create(o.oConnection);
  const Labels h(vca.labels);
  jobAndCustomer(o, h, edition);
  memoTags(o, vca, h);
  userAndFlags(o, h);
  // Has to run before the record type, which depends on lForm, and before the sides, whose shape
  // step reads the form's flag and tracer text.
  if (!shapeOrFrame(o, vca, h, edition)) return false;
  // The record's own type comes first, then one the order already has; only an empty type is
  // derived from the shape.
  if (h.present("VQ_RECTYPE"))
    o.cRecType = h.text("VQ_RECTYPE");
  else if (o.cRecType.empty())
    o.cRecType = o.lForm ? "F" : "N";
  // A side is filled only when both order and record have it. A failure on the right side leaves
  // the left one untouched.
  if (o.oSideR && vca.oSideR && !setOrderSideFromVca(*o.oSideR, vca, *vca.oSideR, serviceCodes)) return false;
  if (o.oSideL && vca.oSideL && !setOrderSideFromVca(*o.oSideL, vca, *vca.oSideL, serviceCodes)) return false;
  return true;
}

}  // namespace orv::production
