/*
 * Builds, empties, copies and connects one production record, and publishes its fields and calls
 * by name to callers that hold it as a platform object. Construction reads the switches from the
 * settings once, and they later decide which optional table objects bind() makes. The individual
 * object and the two sides are replaced together by newParts(), because a side looks into the
 * individual object while it is being cleared. Table objects are made here only by setSQL() or
 * setSQL_Archive(); destroy() drops them, so a record needs a new binding before it can be stored
 * again.
 */
#include "production/record/Production_Header.h"

#include "config/Settings.h"
#include "config/TIniFile.h"
#include "data/sql/SQL_Update.h"
#include "formats/vca/VCA_Header.h"
#include "order/Order_Header.h"
#include "platform/Pub.h"

namespace orv::production {
using platform::CallArgs;
using platform::Value;

namespace {

using H = Production_Header;

// Ties a flag of the record to the settings entry that sets it, so that a single loop in the
// constructor can fill them all through the member pointer.
struct Switch {
  bool H::*field;
  const char* section;
  const char* key;
};
// Read in this order at construction; every one is off unless set "YES".
constexpr Switch kSwitches[] = {
    {&H::lProd_Data_Hist, "PRODUCTION_DATA_HISTORY", "TABLE"},
    {&H::lProd_FF, "PRODUCTION_FREEFORM", "TABLE"},
    {&H::lProd_FF_Individual, "PRODUCTION_FREEFORM", "INDIVIDUAL"},
    {&H::lProd_FF_Dummy, "PRODUCTION_FREEFORM", "DUMMY"},
    {&H::lProd_FF_LDDESC, "PRODUCTION_FREEFORM", "LDDESC"},
    {&H::lProd_Ext, "PRODUCTION_DATA_EXTENDED", "TABLE"},
    {&H::lFreeForm, "PRODUCTION_DATA", "FREEFORM"},
    {&H::lMDia, "PRODUCTION_DATA", "MDIA"},
    {&H::lExtInterface, "PRODUCTION_DATA", "EXTINTERFACE"},
    {&H::lSThkFmt, "PRODUCTION_DATA", "STHKFMT"},
    {&H::lInventory_Item, "INVENTORY_ITEM", "TABLE"},
    {&H::lBranch, "PRODUCTION_HEADER", "BRANCH"},
};

// Gives null both for a value that is no object and for an object of another class, so callers
// need one test only. The result shares ownership and keeps the argument alive while it is used.
template <class T>
std::shared_ptr<T> objectArg(const Value& v) {
  return v.isObject() ? std::dynamic_pointer_cast<T>(v.object()) : nullptr;
}

// A text is the record's own number; a list holds the reference type and the number.
H::OrderRef orderRef(const Value& v) {
  H::OrderRef ref;
  if (v.isArray()) {
    const platform::Array& a = *v.array();
    // A list always overwrites the default type "E": {"S", "4711"} gives type "S", while an empty
    // list gives an empty type and an empty number and does not fall back to "E".
    ref.type = a.size() > 0 ? a[0].text() : std::string();
    ref.number = a.size() > 1 ? a[1].text() : std::string();
  } else {
    ref.number = v.text();
  }
  return ref;
}

// The record must be held by a shared pointer, as the factory's is; otherwise lock() yields null
// and the caller gets no record back.
Value self(Production_Header& h) { return Value(h.weak_from_this().lock()); }

}  // namespace

// The table is built at the first call and kept for the rest of the program. By-name callers
// depend on the quoted names, so renaming one breaks them although the C++ code still compiles.
// The lambdas take their arguments by position, so the order in each argument list must match the
// indexes used.
const platform::ClassInfo& Production_Header::staticClassInfo() {
  static const platform::ClassInfo info =
      platform::ClassBuilder<H>("Production_Header")
          .factory([] { return std::static_pointer_cast<platform::Object>(std::make_shared<H>()); })
          .member("cOrdNumb", &H::cOrdNumb)
          .member("cStatus", &H::cStatus)
          .member("cJobTray", &H::cJobTray)
          .member("cOrdCat", &H::cOrdCat)
          .member("cControl", &H::cControl)
          .member("cProdPlan", &H::cProdPlan)
          .member("cSpecial", &H::cSpecial)
          .member("cBranch", &H::cBranch)
          .member("cCribEllOk", &H::cCribEllOk)
          .member("cCribRndOk", &H::cCribRndOk)
          .member("cProdMode", &H::cProdMode)
          .member("nRunCount", &H::nRunCount)
          .member("oSideR", &H::oSideR)
          .member("oSideL", &H::oSideL)
          .member("oIndividual", &H::oIndividual)
          .member("oHeader", &H::oHeader)
          .member("lProd_Data_Hist", &H::lProd_Data_Hist)
          .member("lProd_FF", &H::lProd_FF)
          .member("lProd_FF_Individual", &H::lProd_FF_Individual)
          .member("lProd_FF_Dummy", &H::lProd_FF_Dummy)
          .member("lProd_FF_LDDESC", &H::lProd_FF_LDDESC)
          .member("lProd_Ext", &H::lProd_Ext)
          .member("lFreeForm", &H::lFreeForm)
          .member("lMDia", &H::lMDia)
          .member("lExtInterface", &H::lExtInterface)
          .member("lSThkFmt", &H::lSThkFmt)
          .member("lInventory_Item", &H::lInventory_Item)
          .member("lBranch", &H::lBranch)
          .member("cCalcNumb", &H::cCalcNumb)
          .member("dCalcDate", &H::dCalcDate)
          .member("cCalcTime", &H::cCalcTime)
          .method("clear", [](H& h, CallArgs&) { return self(h.clear()); })
          .method("destroy", [](H& h, CallArgs&) { return self(h.destroy()); })
          .method("setVar",
                  [](H& h, CallArgs& a) {
                    // The test against &h is needed because setVar() clears its target first:
                    // given itself, the record would lose its values before they were copied. An
                    // unsuitable argument leaves the record unchanged.
                    if (auto source = objectArg<H>(a[0]); source && source.get() != &h) h.setVar(*source);
                    return self(h);
                  },
                  {{"oSource", Value()}})
          .method("setConnection", [](H& h, CallArgs&) { return self(h.setConnection()); })
          .method("setSQL", [](H& h, CallArgs&) { return self(h.setSQL()); })
          .method("setSQL_Archive", [](H& h, CallArgs&) { return self(h.setSQL_Archive()); })
          .method("setOrder",
                  [](H& h, CallArgs& a) {
                    // An argument that is no order fills nothing, and the caller still gets the
                    // record back, so the result does not tell the two cases apart.
                    if (auto order = objectArg<order::Order_Header>(a[0])) h.setOrder(*order, a[1].text());
                    return self(h);
                  },
                  {{"oOrder", Value()}, {"cSupplier", Value("")}})
          .method("SetVCA",
                  [](H& h, CallArgs& a) {
                    if (auto vca = objectArg<formats::vca::VCA_Header>(a[0]))
                      h.SetVCA(*vca, a[1].logical(), a[2].logical());
                    return Value(true);
                  },
                  {{"oVCA", Value()}, {"lClear", Value(true)}, {"lRefraction", Value(false)}})
          // The special memo for readers that reach the record by name.
          .method("getMemoString",
                  [](H& h, CallArgs& a) {
                    return Value(h.oMemoSpecial ? h.oMemoSpecial->getString(a[0].text()) : std::string());
                  },
                  {{"cTag", Value("")}})
          .method("read_SQL_Order",
                  [](H& h, CallArgs& a) { return Value(h.read_SQL_Order(orderRef(a[0]), a[2].logical())); },
                  {{"xOrder", Value()}, {"xUnused", Value()}, {"lArchive", Value(false)}})
          .method(
              "readfast_SQL_Order",
              [](H& h, CallArgs& a) { return Value(h.readfast_SQL_Order(orderRef(a[0]), a[2].logical())); },
              {{"xOrder", Value()}, {"xUnused", Value()}, {"lArchive", Value(false)}})
          .method("write_SQL_Order",
                  [](H& h, CallArgs& a) { return Value(h.write_SQL_Order(a[0].logical(), a[1].logical())); },
                  {{"lCheck", Value(true)}, {"lHistory", Value(false)}})
          .method("set_SQL_HeaderData",
                  [](H& h, CallArgs& a) {
                    // Owns the text while the call runs, since set_SQL_HeaderData() takes only a
                    // view. Nil is passed on as "not given", which differs from an empty order
                    // number.
                    std::optional<std::string> ordNumb;
                    if (!a[2].isNil()) ordNumb = a[2].text();
                    return Value(h.set_SQL_HeaderData(
                        a[0].text(), a[1].text(),
                        ordNumb ? std::optional<std::string_view>(*ordNumb) : std::nullopt));
                  },
                  {{"cKey", Value("")}, {"cValue", Value("")}, {"cOrdNumb", Value()}})
          .method("TranslateCode",
                  [](H& h, CallArgs& a) { return Value(h.TranslateCode(a[0], a[1].logical())); },
                  {{"xFirst", Value()}, {"lUpdate", Value(true)}})
          .method("getExtInterface", [](H& h, CallArgs&) { return Value(h.getExtInterface()); })
          .method("Archive_SQL_Order", [](H& h, CallArgs&) { return Value(h.Archive_SQL_Order()); })
          .method("Delete_SQL_Order",
                  [](H& h, CallArgs& a) { return Value(h.Delete_SQL_Order(a[0].text(), a[1].logical())); },
                  {{"cOrdNumb", Value("")}, {"lStatus", Value(true)}})
          .method("setLogLevel", [](H& h, CallArgs& a) { return self(h.setLogLevel(a[0].number())); },
                  {{"nLevel", Value()}})
          .build();
  return info;
}

// The switch bits must be read before newParts() hands them to the sides; the other way round, the
// first two sides would start with every switch off. The text fields stay empty here, cControl
// too, which gets its ten blanks only from clear().
Production_Header::Production_Header() : oMemoSpecial(std::make_shared<config::Memofield>()) {
  const config::Settings ini = config::tableSettings();
  for (const Switch& s : kSwitches) this->*s.field = ini.logical(s.section, s.key, false);
  sideSwitches_ = Production_Side::readSwitches();
  newParts();
}

// Makes new parts instead of emptying the old ones, so whoever still holds a former side or
// individual object keeps its values.
void Production_Header::newParts() {
  // The individual object first: each side takes its eye's individual side
  // from it when it is cleared.
  oIndividual = individual::Individual_Header::create();
  oSideR = std::make_shared<Production_Side>(this, sideSwitches_);
  oSideR->clear("R");
  oSideL = std::make_shared<Production_Side>(this, sideSwitches_);
  oSideL->clear("L");
}

// Leaves the switches, the connection, the table objects, oHeader and the calculation number, date
// and time alone, so a bound record can take the next order without a new binding.
Production_Header& Production_Header::clear() {
  for (std::string* t : {&cOrdNumb, &cStatus, &cJobTray, &cOrdCat}) t->clear();
  // Ten blanks and not an empty text, so that a fixed position such as 6 exists in a cleared
  // record.
  cControl.assign(10, ' ');
  for (std::string* t : {&cProdPlan, &cSpecial, &cBranch, &cCribEllOk, &cCribRndOk, &cProdMode}) t->clear();
  nRunCount = 0;
  oMemoSpecial->clear();
  newParts();
  return *this;
}

// Nothing of the former order survives, because the clear comes first; for the same reason the
// source must be a different record. The target keeps its own switches, connection and table
// objects.
Production_Header& Production_Header::setVar(const Production_Header& source) {
  clear();
  cOrdNumb = source.cOrdNumb;
  cStatus = source.cStatus;
  cJobTray = source.cJobTray;
  cOrdCat = source.cOrdCat;
  cControl = source.cControl;
  cProdPlan = source.cProdPlan;
  cSpecial = source.cSpecial;
  // Shares the memo object and does not copy its text: a tag set through one record is seen
  // through the other.
  oMemoSpecial = source.oMemoSpecial;
  cBranch = source.cBranch;
  cCribEllOk = source.cCribEllOk;
  cCribRndOk = source.cCribRndOk;
  cProdMode = source.cProdMode;
  nRunCount = source.nRunCount;
  // The clear above has just made the target's three parts, so only the source's need a test for
  // null.
  if (source.oIndividual) oIndividual->setVar(*source.oIndividual);
  if (source.oSideR) oSideR->setVar(*source.oSideR);
  if (source.oSideL) oSideL->setVar(*source.oSideL);
  return *this;
}

// Two passes, so that each table object is told to end before the first pointer is dropped. A
// second call finds null pointers and skips them.
Production_Header& Production_Header::destroy() {
  for (auto* t : {&oProd_Header, &oProd_Data, &oProd_Status, &oProd_FF, &oProd_Ext, &oProd_Data_Hist})
    if (*t) (*t)->destroy();
  for (auto* t : {&oProd_Header, &oProd_Data, &oProd_Status, &oProd_FF, &oProd_Ext, &oProd_Data_Hist})
    t->reset();
  // A side refers back to the record by a plain pointer and may be held elsewhere for longer, so
  // the link is cut here.
  if (oSideR) oSideR->oProduction = nullptr;
  if (oSideL) oSideL->oProduction = nullptr;
  return *this;
}

// Changes the pointer only; table objects made earlier are not made anew. bind() therefore calls
// this before it creates its own.
Production_Header& Production_Header::setConnection(std::shared_ptr<data::SQL_Connection> connection) {
  oConnection = connection ? std::move(connection) : pub().oSQLConnection;
  return *this;
}

// With the prefix, the full name would have 8 + 24 = 32 characters; the shortened one has 27.
const char* Production_Header::extendedTable(bool archive) {
  // The archive twin's full name would pass Oracle's 30 characters.
  return archive ? "archive_production_data_ext" : "production_data_extended";
}

Production_Header& Production_Header::bind(const char* prefix,
                                           std::shared_ptr<data::SQL_Connection> connection,
                                           const Tables& given) {
  setConnection(std::move(connection));
  // A table object passed in is used as it is, without the prefix or this connection. Otherwise
  // "archive_" and "production_data" give a new object for archive_production_data.
  auto table = [&](const std::shared_ptr<data::SQL_Update>& g, const char* name) {
    return g ? g : std::make_shared<data::SQL_Update>(std::string(prefix) + name, oConnection);
  };
  oProd_Header = table(given.header, "production_header");
  oProd_Data = table(given.data, "production_data");
  oProd_Status = table(given.status, "production_status");
  // With its switch off, an optional table is left as it was, even if the caller passed an object
  // for it.
  if (lProd_FF) oProd_FF = table(given.freeform, "production_freeform");
  if (lProd_Ext) {
    // The extended table cannot go through the lambda, because its archive name is not simply
    // prefix plus name; an empty prefix marks the live tables.
    const bool archive = !std::string_view(prefix).empty();
    oProd_Ext = given.extended ? given.extended
                               : std::make_shared<data::SQL_Update>(extendedTable(archive), oConnection);
  }
  return *this;
}

Production_Header& Production_Header::setSQL(std::shared_ptr<data::SQL_Connection> connection,
                                             const Tables& given) {
  // The connection is moved away here, so the history table below uses oConnection, which also
  // holds the program-wide connection if null was passed.
  bind("", std::move(connection), given);
  if (lProd_Data_Hist)
    oProd_Data_Hist = std::make_shared<data::SQL_Update>("production_data_history", oConnection);
  return *this;
}

// Fills the same pointers as setSQL(), so a record works on live or archive tables, whichever was
// bound last.
Production_Header& Production_Header::setSQL_Archive(std::shared_ptr<data::SQL_Connection> connection,
                                                     const Tables& given) {
  // The history has no archive twin: a live one bound before stays.
  return bind("archive_", std::move(connection), given);
}

// Reaches only the table objects that exist now: call it after binding, and again after a new
// binding, which may bring new objects.
Production_Header& Production_Header::setLogLevel(double level) {
  for (const auto& t : {oProd_Header, oProd_Data, oProd_Status})
    if (t) t->setLogLevel(level);
  if (lProd_FF && oProd_FF) oProd_FF->setLogLevel(level);
  if (lProd_Ext && oProd_Ext) oProd_Ext->setLogLevel(level);
  return *this;
}

}  // namespace orv::production
