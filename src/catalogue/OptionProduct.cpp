/*
 * Fills an OptionProduct from one catalogue record and gives its members, by name, to callers that
 * work through the class info. init settles the connection and the edition settings, which the
 * reads then use to decide what counts as a gradient. A read looks up the option, directly or
 * through a colour record, and clears and refills the members only once a record is found.
 * getPriceList and get_Prices query the sales tables with cSupplier and cCode, so after a read
 * they can be called with both left empty.
 */
#include "catalogue/OptionProduct.h"

#include "catalogue/CatalogueSql.h"
#include "catalogue/LensProductEdition.h"
#include "catalogue/ProductCodes.h"
#include "config/Settings.h"
#include "config/StorageMode.h"
#include "config/TIniFile.h"
#include "data/dbf/DBF_Table.h"
#include "data/sql/SQL_Select.h"
#include "platform/Number.h"
#include "platform/Pub.h"
#include "platform/Text.h"
#include "tables/DbfTables.h"

namespace orv::catalogue {

using data::RecordPtr;
using data::RecordRow;
using platform::CallArgs;
using platform::Value;

namespace {

// Fetches by the table's first order; a table that can't be had gives null, the same answer
// callers test for when no record is found.
RecordPtr seekFirst(const char* alias, const std::string& key) {
  data::DBF_Table* t = tables::dbfTable(alias);
  return t ? t->fetchRecord(data::RecordValue(key), data::DbfOrder(1)) : nullptr;
}

// A null record reads as empty text, so callers can ask for a column without testing the record
// first.
std::string field(const RecordPtr& r, const char* name) { return r ? r->get(name).text() : std::string(); }

// Kind columns: a leading number above 0 is yes, and the kind's type code.
bool positive(const std::string& text) { return platform::leadingNumber(text) > 0; }

// Drops whatever the caller passed, so that init falls back to the program's connection.
std::shared_ptr<data::SQL_Connection> noConnection(const Value&) { return nullptr; }

}  // namespace

// The static is filled on the first call and shared by all objects afterwards, so nothing that
// differs per object may go into it.
const platform::ClassInfo& OptionProduct::staticClassInfo() {
  static const platform::ClassInfo info = [] { return buildClassInfo(); }();
  return info;
}

// Binds names to members and methods. Members that a read fills go through unset, while settings
// and price arrays, which have their own life, are bound plainly with b.member.
platform::ClassInfo OptionProduct::buildClassInfo() {
  using Self = OptionProduct;
  using Method = std::function<Value(Self&, CallArgs&)>;
  platform::ClassBuilder<Self> b("OptionProduct");
  // Catalogue members read as NIL until the object is cleared or read.
  auto unset = [&b](const char* name, auto Self::*m) {
    using M = std::remove_cvref_t<decltype(std::declval<Self&>().*m)>;
    // The getter looks at cleared_ at each access, not at the member itself. A value stored by
    // name before the first clear or read is therefore kept but still reads as NIL.
    b.property(
        name, [m](const Self& o) { return o.cleared_ ? platform::MemberTraits<M>::get(o.*m) : Value(); },
        [m, name](Self& o, const Value& v) {
          // The type is checked before the assignment, so a refused value never reaches the
          // member.
          if (!platform::MemberTraits<M>::accepts(v))
            platform::throwMemberTypeError("OptionProduct", name, platform::MemberTraits<M>::kExpected, v);
          platform::MemberTraits<M>::set(o.*m, v);
        });
  };
  unset("cSupplier", &Self::cSupplier);
  unset("cCode", &Self::cCode);
  unset("cDescr", &Self::cDescr);
  unset("lPlastic", &Self::lPlastic);
  unset("lMineral", &Self::lMineral);
  unset("lPoly", &Self::lPoly);
  unset("lTint", &Self::lTint);
  unset("lTintSingle", &Self::lTintSingle);
  unset("lCoat", &Self::lCoat);
  unset("lClean", &Self::lClean);
  unset("lHard", &Self::lHard);
  unset("lUV", &Self::lUV);
  unset("lCTO", &Self::lCTO);
  unset("lGradient", &Self::lGradient);
  unset("lGradient10", &Self::lGradient10);
  unset("nAbsoTop", &Self::nAbsoTop);
  unset("nAbsoBottom", &Self::nAbsoBottom);
  unset("cTintType", &Self::cTintType);
  unset("cCoatType", &Self::cCoatType);
  unset("cCleanType", &Self::cCleanType);
  unset("cOrdType", &Self::cOrdType);
  unset("lKnEgde", &Self::lKnEgde);
  unset("lEllip", &Self::lEllip);
  unset("lTintIncl", &Self::lTintIncl);
  unset("lCoatIncl", &Self::lCoatIncl);
  unset("lCleanIncl", &Self::lCleanIncl);
  unset("lHardIncl", &Self::lHardIncl);
  unset("lUVIncl", &Self::lUVIncl);
  b.member("lShowCodeOpt", &Self::lShowCodeOpt);
  unset("lSpecial", &Self::lSpecial);
  b.member("aPrice", &Self::aPrice);
  b.member("aPriceSpec", &Self::aPriceSpec);
  unset("cListNumb", &Self::cListNumb);
  b.member("cProductCheck", &Self::cProductCheck);
  b.member("cProgType", &Self::cProgType);
  // oConnection is accepted; the object reads over oSQLConnection.
  b.method("init", Method([](Self& o, CallArgs& a) {
             o.init(noConnection(a[0]));
             return Value(o.shared_from_this());
           }),
           {{"oConnection", Value()}});
  // Returns the object itself so calls can be chained; shared_from_this needs the object to be
  // held by a shared_ptr.
  b.method("clear", Method([](Self& o, CallArgs&) {
             o.clear();
             return Value(o.shared_from_this());
           }));
  const std::vector<platform::Parameter> read = {
      {"cSupplier", Value()}, {"cCode", Value()}, {"lColour", false}};
  b.method("read_Product", Method([](Self& o, CallArgs& a) {
             return Value(o.read_Product(a[0].text(), a[1].text(), a[2].logical()));
           }),
           read);
  b.method("read_DBF_Product", Method([](Self& o, CallArgs& a) {
             return Value(o.read_DBF_Product(a[0].text(), a[1].text(), a[2].logical()));
           }),
           read);
  // Only this binding takes a price list number; read_Product has no parameter for it.
  b.method("read_SQL_Product", Method([](Self& o, CallArgs& a) {
             return Value(o.read_SQL_Product(a[0].text(), a[1].text(), a[2].logical(), a[3].text()));
           }),
           {{"cSupplier", Value()}, {"cCode", Value()}, {"lColour", false}, {"cListNumb", ""}});
  b.method("get_Prices", Method([](Self& o, CallArgs& a) {
             o.get_Prices(a[0].text(), a[1].text(), a[2].text(), a[3].text());
             return Value();
           }),
           {{"cSupplier", ""}, {"cCode", ""}, {"cLensCode", ""}, {"cListNumb", ""}});
  b.method("getPriceList", Method([](Self& o, CallArgs& a) {
             // A third argument that isn't an array leaves the list empty: the call then answers
             // false, but still takes over a non-empty supplier and code.
             std::vector<std::string> lists;
             if (a[2].isArray())
               for (const Value& v : *a[2].array()) lists.push_back(v.text());
             return Value(o.getPriceList(a[0].text(), a[1].text(), lists));
           }),
           {{"cSupplier", ""}, {"cCode", ""}, {"aListNumb", Value()}});
  return b.build();
}

// Leaves cleared_ alone, so calling it again on a filled object renews connection and settings
// without hiding the values already read.
OptionProduct& OptionProduct::init(const std::shared_ptr<data::SQL_Connection>& connection) {
  oConnection = catalogueConnection(connection);
  lShowCodeOpt = config::lensSettings().logical("PRODUCT", "SHOWCODEOPT", false);
  const config::Edition installed = config::edition();
  cProductCheck = installed.productCheck();
  cProgType = installed.configuration();
  return *this;
}

OptionProduct& OptionProduct::clear() {
  // Three blanks, not an empty text, stand for no supplier here; the tests for an empty supplier
  // look at the argument, not at this member.
  cSupplier = "   ";
  cCode.clear();
  cDescr.clear();
  for (bool* flag : {&lPlastic,  &lMineral,  &lPoly,      &lTint,     &lTintSingle, &lCoat,   &lClean,
                     &lHard,     &lUV,       &lCTO,       &lGradient, &lGradient10, &lKnEgde, &lEllip,
                     &lTintIncl, &lCoatIncl, &lCleanIncl, &lHardIncl, &lUVIncl,     &lSpecial})
    *flag = false;
  nAbsoTop = nAbsoBottom = 0;
  for (std::string* text : {&cTintType, &cCoatType, &cCleanType, &cOrdType, &cListNumb}) text->clear();
  // From here on the members show their values by name, even when these are just the empty ones.
  cleared_ = true;
  return *this;
}

// Built anew from the members on each call, so a changed cProgType or cProductCheck counts from
// the next read.
config::Edition OptionProduct::edition() const { return {{}, cProgType, cProductCheck}; }

// Compares the first two characters of the code with the first component of the second and third
// COLORTYPE entries. With second entry "GR", code "GR25" sets lGradient. Both flags are assigned
// either way, which overrides a gradient taken from the filter column.
void OptionProduct::xokGradient(const std::string& code) {
  const auto& ini = pub().oLensIni;
  const auto types =
      ini ? ini->getComponentArray("COLORTYPE", "ITEM") : std::vector<std::vector<std::string>>{};
  // Without a second or third colour type nothing is a gradient of that type.
  const std::string prefix = code.substr(0, 2);
  auto isType = [&](std::size_t i) { return i < types.size() && !types[i].empty() && types[i][0] == prefix; };
  lGradient = isType(1);
  lGradient10 = isType(2);
}

// Passes no price list number on, so with the sales tables the description comes from the option
// itself.
bool OptionProduct::read_Product(const std::string& supplier, const std::string& code, bool colour) {
  if (config::storageFor(config::StoragePurpose::Options) == config::StorageMode::Dbf)
    return read_DBF_Product(supplier, code, colour);
  return read_SQL_Product(supplier, code, colour);
}

bool OptionProduct::read_DBF_Product(const std::string& supplier, const std::string& code, bool colour) {
  // Whole codes: a seek finds any longer key that begins with its key.
  RecordPtr option = seekFirst("OPTION", supplier + platform::padR(code, 6));
  // Stays null when the option was found by its own code; later lines use that to tell the two
  // ways apart.
  RecordPtr colourRecord;
  if (colour || !option) {
    // A seek cuts a longer key to the colour key: only a colour code asks.
    if (!isColourCode(code)) return false;
    colourRecord = seekFirst("COLOR", supplier + platform::padR(code, 3));
    if (!colourRecord) return false;
    option = seekFirst("OPTION", supplier + field(colourRecord, "OPTCODE"));
    if (!option) return false;
  }
  // Every return of false lies above this line. Clearing earlier would lose the previous option on
  // a failed look-up.
  clear();
  cSupplier = supplier;
  // Keeps the code that was asked for, so for a colour it is the colour code and not that of the
  // option behind it.
  cCode = code;
  cDescr = field(colourRecord ? colourRecord : option, "DESCR");
  if (lShowCodeOpt) cDescr = cCode + "  " + cDescr;
  auto is = [&](const char* name) { return field(option, name) == "1"; };
  lPlastic = is("PLASTIC");
  lMineral = is("MINERAL");
  lPoly = is("POLYCARB");
  lGradient = is("FILTER");
  lSpecial = is("CATFILTER");
  lTintSingle = !colourRecord;
  // Three cases: by colour type, by the filter field alone, or by filter field and then tint code.
  // In the last, a TINT of "3" makes a gradient and "2" does not.
  if (edition().tintsByColourType())
    xokGradient(field(option, "OPTCODE"));
  else if (!tintsByFilterField(edition()) && !lGradient)
    lGradient = platform::leadingNumber(field(option, "TINT")) > 2;
  // The first positive column decides and the rest are passed over: COAT "1" with HARD "1" sets
  // lCoat only. The order type, the included flags and the absorptions keep their cleared values
  // on this path.
  if (positive(field(option, "COAT"))) {
    lCoat = true;
  } else if (positive(field(option, "TINT"))) {
    lTint = true;
    cTintType = field(option, "TINT");
  } else if (positive(field(option, "HARD"))) {
    lHard = true;
  } else if (positive(field(option, "CLEAN"))) {
    lClean = true;
  } else if (positive(field(option, "UV"))) {
    lUV = true;
  }
  return true;
}

bool OptionProduct::read_SQL_Product(const std::string& supplier, const std::string& code, bool colour,
                                     const std::string& listNumb) {
  const bool sales = config::lensSettings().text("PRODUCT", "TABLE") == "SALES";
  // Constants take the place of the two columns when the setting is off, so the statement doesn't
  // name them and later column positions stay the same.
  const std::string absorption =
      config::lensSettings().logical("PRODUCT", "COLPERC", false) ? "colperc1, colperc2" : "0, 0";
  const char* kinds = "plastic, mineral, polycarb, coat, tint, hard, clean, uv, filter";
  data::RecordRows options, colours;
  if (sales && listNumb.empty()) {
    options = catalogueRows(oConnection,
                            std::string("SELECT descr, ") + kinds + ", '', " + absorption +
                                " FROM sales_option WHERE suppcode = ? AND optcode = ?",
                            {supplier, code});
  } else if (sales) {
    const std::string columns = std::string(
                                    "o.descr, o.plastic, o.mineral, o.polycarb, o.coat, o.tint, o.hard, "
                                    "o.clean, o.uv, o.filter, p.descr, ") +
                                (absorption == "0, 0" ? "0, 0" : "o.colperc1, o.colperc2");
    // The outer join keeps the option when the list doesn't carry it; an inner join would make the
    // read fail. The list conditions belong in the ON part for the same reason. Values follow the
    // question marks, so the join's two come before supplier and code.
    options = catalogueRows(
        oConnection,
        "SELECT " + columns +
            " FROM sales_option o LEFT OUTER JOIN sales_productlist p ON p.suppcode = o.suppcode "
            "AND p.compcode = o.optcode AND p.listnumb = ? AND p.rectype = ? "
            "WHERE o.suppcode = ? AND o.optcode = ?",
        {listNumb, "O", supplier, code});
  } else {
    // Selects the same thirteen columns in the same order as the sales statements, with fillers
    // for the list description and the absorptions, because one block below reads all three.
    const std::string select = std::string("SELECT descr, ") + kinds +
                               ", '', 0, 0 FROM zu6_option WHERE suppcode = ? AND optcode = ?";
    options = catalogueRows(oConnection, select, {supplier, code});
    if (colour || options.empty()) {
      colours = catalogueRows(oConnection,
                              "SELECT descr, optcode FROM zu6_color WHERE suppcode = ? AND colcode = ?",
                              {supplier, code});
      if (colours.empty()) return false;
      // The option is read again by the colour's option code: kinds and materials come from the
      // option, the description from the colour.
      options = catalogueRows(oConnection, select, {supplier, cellText(colours[0], 1)});
    }
  }
  if (options.empty()) return false;
  const RecordRow& r = options[0];
  // Counts columns from 1, while cellText and cellNumber count from 0: text(11) is the list
  // description at index 10.
  auto text = [&](std::size_t column) { return cellText(r, column - 1); };

  clear();
  cSupplier = supplier;
  cCode = code;
  cDescr = platform::allTrim(colours.empty() ? text(1) : cellText(colours[0], 0));
  // The price list's own description of the option wins.
  if (!platform::allTrim(text(11)).empty()) cDescr = platform::allTrim(text(11));
  if (lShowCodeOpt) cDescr = cCode + "  " + cDescr;
  lPlastic = text(2) == "1";
  lMineral = text(3) == "1";
  lPoly = text(4) == "1";
  lGradient = text(10) == "1";
  lTintSingle = !colours.empty();
  if (edition().tintsByColourType())
    xokGradient(code);
  else if (!tintsByFilterField(edition()) && !lGradient)
    lGradient = platform::leadingNumber(text(6)) > 2;
  // Indexes from 0 here, so 11 and 12 are the two absorption columns right after the list
  // description.
  nAbsoTop = cellNumber(r, 11);
  nAbsoBottom = cellNumber(r, 12);
  // One kind is chosen, in the order coat, tint, hard, clean, UV, and sets the order type; with
  // none positive it is "20".
  if (positive(text(5))) {
    lCoat = true;
    cCoatType = text(5);
    cOrdType = "03";
  } else if (positive(text(6))) {
    lTint = true;
    cTintType = text(6);
    cOrdType = "02";
  } else if (positive(text(7))) {
    lHard = true;
    cOrdType = "04";
  } else if (positive(text(8))) {
    lClean = true;
    cCleanType = text(8);
    cOrdType = "03";
  } else if (positive(text(9))) {
    lUV = true;
    cOrdType = "05";
  } else {
    cOrdType = "20";
  }
  // Must follow the choice above. A positive kind that was not chosen counts as included: coat "1"
  // and hard "1" give lCoat and lHardIncl.
  lCoatIncl = positive(text(5)) && !lCoat;
  lTintIncl = positive(text(6)) && !lTint;
  lHardIncl = positive(text(7)) && !lHard;
  lCleanIncl = positive(text(8)) && !lClean;
  lUVIncl = positive(text(9)) && !lUV;
  return true;
}

// The order of lists is the priority. Supplier and code are taken over even when the answer is
// false, and cListNumb then keeps its former value.
bool OptionProduct::getPriceList(const std::string& supplier, const std::string& code,
                                 const std::vector<std::string>& lists) {
  if (!supplier.empty()) cSupplier = supplier;
  if (!code.empty()) cCode = code;
  for (const std::string& list : lists) {
    if (!oConnection) return false;
    data::SQL_Select select(oConnection);
    const bool carried = select.checkExistence(
        "SELECT suppcode FROM sales_productlist WHERE suppcode = ? AND compcode = ? AND rectype = ? AND "
        "listnumb = ?",
        false, {cSupplier, cCode, "O", list});
    select.destroy();
    if (carried) {
      cListNumb = list;
      return true;
    }
  }
  return false;
}

// Replaces both arrays with new ones, empty when nothing matches; an array handed out earlier is
// not changed.
void OptionProduct::get_Prices(const std::string& supplier, const std::string& code, const std::string& lens,
                               const std::string& listNumb) {
  if (!supplier.empty()) cSupplier = supplier;
  if (!code.empty()) cCode = code;
  // Each record becomes a row of one element, so prices 10 and 12 give {{10}, {12}}. A nil cell
  // stays NIL and a cell that is not a number is kept as text.
  auto rows = [&](const std::string& stmt, const std::vector<data::RecordValue>& values) {
    auto out = std::make_shared<platform::Array>();
    for (const RecordRow& r : catalogueRows(oConnection, stmt, values))
      out->push_back(Value::newArray({r.empty() || r[0].isNil()
                                          ? Value()
                                          : (r[0].isNumber() ? Value(r[0].number()) : Value(r[0].text()))}));
    return out;
  };
  const std::string base =
      "SELECT price FROM sales_price WHERE suppcode = ? AND compcode = ? AND rectype = ? AND listnumb = ?";
  // Has no condition on the lens code, so it gathers the list's prices for this option whatever
  // lens they are for.
  aPrice = rows(base, {cSupplier, cCode, "O", listNumb});
  // The lens condition is added at the end of the statement, so its value must also come last.
  aPriceSpec = rows(base + " AND lenscode = ?", {cSupplier, cCode, "O", listNumb, lens});
}

}  // namespace orv::catalogue
