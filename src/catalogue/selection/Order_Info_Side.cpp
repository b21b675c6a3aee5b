/*
 * Holds one eye's share of the lens filter and runs its catalogue lookups. A lookup first picks
 * the storage from the settings, then calls the matching variant on the same object by its
 * registered name. The variants take their criteria from the side's fields, so the filter values
 * and the prescription have to be in place before a lookup runs. The class table at the end
 * publishes the fields and methods by name, and the dispatchers depend on its entries.
 */
#include "catalogue/selection/Order_Info_Side.h"

#include "catalogue/selection/LensPageView.h"
#include "catalogue/selection/Order_Info.h"
#include "config/Edition.h"
#include "config/Settings.h"
#include "config/StorageMode.h"
#include "config/TIniFile.h"
#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "platform/Number.h"
#include "platform/Text.h"
#include "util/ProductSort.h"

namespace orv::catalogue::selection {

using platform::CallArgs;
using platform::Value;

namespace {

// Keeps three states apart: true, false and absent. Whatever is not a logical counts as absent
// instead of being turned into false.
std::optional<bool> optionalLogical(const Value& v) {
  if (v.isLogical()) return v.logical();
  return std::nullopt;
}

}  // namespace

// The storage mode is tested first, so the TABLE setting matters only outside DBF mode. There
// exactly "SALES" picks the sales variant and every other text, a missing entry included, ends at
// ZU6.
Storage chooseStorage(const config::TIniFile& ini) {
  if (config::storageFor(config::StoragePurpose::Catalogue, &ini) == config::StorageMode::Dbf)
    return Storage::Dbf;
  if (platform::equalsExact(ini.GetString("PRODUCT", "TABLE"), "SALES")) return Storage::SqlSales;
  return Storage::SqlZu6;
}

// With both FASTORDERENTRY and FILLDIAMETER off, a list of two or more is sorted whatever
// SORTLENSTYPE says. If either is on, SORTLENSTYPE decides, and without that entry the order of
// the lookup stays.
bool sortsLensList(const config::TIniFile& ini, std::size_t count) {
  if (count <= 1) return false;
  if (!ini.getLogical("CONFIGURATION", "FASTORDERENTRY", false) &&
      !ini.getLogical("PRODUCT", "FILLDIAMETER", false))
    return true;
  return ini.getLogical("CONFIGURATION", "SORTLENSTYPE", false);
}

Order_Info_Side& Order_Info_Side::init(const std::shared_ptr<Order_Info>& owner) {
  // The reference is weak because the owner holds its sides by shared_ptr; a strong one would form
  // a cycle and neither would be freed.
  oInfo = owner;
  lShowCode = config::lensSettings().logical("PRODUCT", "SHOWCODELENS", false);
  cProductCheck = config::edition().productCheck();
  return *this;
}

// Empties the filter copy, prescription and results, and names the eye. The owner, cProductCheck,
// lShowCode and the error texts keep their values, so a cleared side needs no new init().
Order_Info_Side& Order_Info_Side::Clear(const std::string& side) {
  lOrder = false;
  cRL = side;
  for (std::string* s : {&cMaterial, &cGroup, &cType, &cProdGroup, &cTypeProg, &cTypeNear, &cTypeRefr,
                         &cTypeSingle, &cTypeSport, &cColor, &cProgLen, &cHiIndex, &cIndex})
    s->clear();
  lSecondType = lStock = lStockRX = lRX = lPhoto = lPolar = lTinted = l100Dpt = lBalance = false;
  // These three checks are on by default, unlike the other flags, and so must stay out of the
  // chain above.
  lCheckCyl = lCheckSph = lRefCheck = true;
  aLensMTG.clear();
  clearResults();
  nSphere = nCylinder = nAxis = nAddition = nPrism1 = nBase1 = nPrism2 = nBase2 = 0;
  return *this;
}

// Covers the range results only; the lens list in aLensMTG is left alone, which is why Clear()
// empties it separately.
void Order_Info_Side::clearResults() {
  aLensRef.clear();
  aDiamRef.clear();
  aDiamRefEll.clear();
}

Order_Info_Side& Order_Info_Side::getRefraction(const LensPageView* page, const order::Order_Header* order) {
  // Any mark other than exactly "R", an empty one included, reads the left eye.
  const bool right = cRL == "R";
  if (page) {
    const char* eye = right ? "R" : "L";
    auto value = [&](const char* field) {
      // The entry name is the field plus the eye letter, so "Sphere" on the right side reads
      // "SphereR".
      return platform::leadingNumber(page->entry(std::string(field) + eye));
    };
    nSphere = value("Sphere");
    nCylinder = value("Cylinder");
    nAxis = value("Axis");
    nAddition = value("Addition");
    nPrism1 = value("Prism1");
    nBase1 = value("Base1");
    nPrism2 = value("Prism2");
    nBase2 = value("Base2");
    // The page wins outright: the order is not consulted, even for entries left blank.
    return *this;
  }
  const order::Order_Side* s = order ? (right ? order->oSideR : order->oSideL).get() : nullptr;
  if (!s) return *this;
  nSphere = s->nSphere;
  nCylinder = s->nCylinder;
  // The order keeps axis and bases as text and the other values as numbers, so only these three
  // are converted.
  nAxis = platform::leadingNumber(s->cAxis);
  nAddition = s->nAddition;
  nPrism1 = s->nPrism1;
  nBase1 = platform::leadingNumber(s->cBase1);
  nPrism2 = s->nPrism2;
  nBase2 = platform::leadingNumber(s->cBase2);
  return *this;
}

namespace {

// The names must match the entries in staticClassInfo() letter for letter. Nothing checks them at
// compile time, so a renamed method has to be changed in both places.
const char* listMethod(Storage s) {
  switch (s) {
    case Storage::Dbf:
      return "getLensMTB_DBF";
    case Storage::SqlSales:
      return "getLensMTB_SQL_Sales";
    case Storage::SqlZu6:
      return "getLensMTB_SQL_ZU6";
  }
  return "";
}

const char* rangeMethod(Storage s) {
  switch (s) {
    case Storage::Dbf:
      return "getLensRef_DBF";
    case Storage::SqlSales:
      return "getLensRef_SQL_Sales";
    case Storage::SqlZu6:
      return "getLensRef_SQL_ZU6";
  }
  return "";
}

const config::TIniFile& settings() {
  // Stands in when there are no lens settings, so that callers can read defaults without a null
  // test. It is static because a reference to it leaves the function.
  static const config::TIniFile kNone("");
  const config::Settings lens = config::lensSettings();
  return lens ? *lens.file() : kNone;
}

}  // namespace

// SORTPRODUCT orders rows of code, text and sort key; each row carries its
// entry's place so the entries follow.
void sortLensList(LensList& list, const config::TIniFile& ini) {
  if (!sortsLensList(ini, list.size())) return;
  const std::string direction = ini.GetString("PRODUCT", "SORTTYPE");
  platform::Array rows;
  rows.reserve(list.size());
  // The fourth column is the entry's index before sorting, stored as a double since a row holds
  // plain values.
  for (std::size_t i = 0; i < list.size(); ++i)
    rows.push_back(Value::newArray({list[i]->cCode, list[i]->cText, list[i]->cSort, static_cast<double>(i)}));
  if (direction.empty())
    util::SORTPRODUCT(rows);
  else
    util::SORTPRODUCT(rows, {1, 2, 3}, false, direction);
  LensList sorted;
  sorted.reserve(list.size());
  // Rebuilds the list from the carried index. If entries 0, 1, 2 come back as rows with 2, 0, 1,
  // the new list is list[2], list[0], list[1].
  for (const Value& row : rows) sorted.push_back(list[static_cast<std::size_t>((*row.array())[3].number())]);
  list = std::move(sorted);
}

// The variant is expected to leave its result in aLensMTG, which is then sorted in place. The side
// must already be owned by a shared_ptr, since the call by name passes the object itself.
Order_Info_Side& Order_Info_Side::getLensMTB(std::optional<bool> lStockFilter) {
  const config::TIniFile& ini = settings();
  platform::ArgList args;
  // An absent filter travels as an empty Value, which optionalLogical() turns back into nullopt on
  // the other end.
  args.add(lStockFilter ? Value(*lStockFilter) : Value());
  // Cleared before the call so that a message from an earlier lookup cannot be taken for this
  // one's.
  cListError.clear();
  platform::callMethod(Value(shared_from_this()), listMethod(chooseStorage(ini)), args);
  sortLensList(aLensMTG, ini);
  return *this;
}

Order_Info_Side& Order_Info_Side::getLensRef(const std::string& cLensCode, std::optional<bool> lSingle) {
  platform::ArgList args;
  // An absent lSingle becomes false here, because the range variants take a plain bool and their
  // entries read it with logical().
  args.add(Value(cLensCode)).add(Value(lSingle.value_or(false)));
  cListError.clear();
  platform::callMethod(Value(shared_from_this()), rangeMethod(chooseStorage(settings())), args);
  return *this;
}

// ---- Access by name ---------------------------------------------------------

namespace {

// Gives every lambda the same std::function type, the form in which the method entries below are
// passed to the builder.
template <class F>
std::function<Value(Order_Info_Side&, CallArgs&)> fn(F f) {
  return f;
}
// Returned by each method entry so that callers by name can chain calls as C++ callers do.
Value self(Order_Info_Side& o) { return Value(o.shared_from_this()); }

// An object of another type yields null just as a missing one does, and getRefraction() then turns
// to the order.
const LensPageView* pageOf(const Value& v) {
  return v.isObject() ? dynamic_cast<const LensPageView*>(v.object().get()) : nullptr;
}

}  // namespace

const platform::ClassInfo& Order_Info_Side::staticClassInfo() {
  using S = Order_Info_Side;
  // Built once on the first call and shared by all sides. The list and owner entries are computed
  // on every read through a function, while the plain fields are bound directly.
  static const platform::ClassInfo info =
      platform::ClassBuilder<S>("Order_Info_Side")
          .property("oInfo", [](const S& s) { return Value(s.info()); })
          .member("cProductCheck", &S::cProductCheck)
          .member("cRL", &S::cRL)
          .member("lOrder", &S::lOrder)
          .member("cMaterial", &S::cMaterial)
          .member("cGroup", &S::cGroup)
          .member("cTypeProg", &S::cTypeProg)
          .member("cTypeSingle", &S::cTypeSingle)
          .member("cTypeSport", &S::cTypeSport)
          .member("cTypeNear", &S::cTypeNear)
          .member("cTypeRefr", &S::cTypeRefr)
          .member("cType", &S::cType)
          .member("cProdGroup", &S::cProdGroup)
          .member("lSecondType", &S::lSecondType)
          .member("lStock", &S::lStock)
          .member("lStockRX", &S::lStockRX)
          .member("lRX", &S::lRX)
          .member("lBalance", &S::lBalance)
          .member("lPhoto", &S::lPhoto)
          .member("lPolar", &S::lPolar)
          .member("lTinted", &S::lTinted)
          .member("l100Dpt", &S::l100Dpt)
          .member("cHiIndex", &S::cHiIndex)
          .member("cIndex", &S::cIndex)
          .member("cColor", &S::cColor)
          .member("cProgLen", &S::cProgLen)
          .property("aLensMTG", [](const S& s) { return lensListValue(s.aLensMTG); })
          .property("aLensRef", [](const S& s) { return lensListValue(s.aLensRef); })
          .property("aDiamRef", [](const S& s) { return diamListsValue(s.aDiamRef); })
          .property("aDiamRefEll", [](const S& s) { return diamListsValue(s.aDiamRefEll); })
          .member("lShowCode", &S::lShowCode)
          .member("nSphere", &S::nSphere)
          .member("nCylinder", &S::nCylinder)
          .member("nAxis", &S::nAxis)
          .member("nAddition", &S::nAddition)
          .member("nPrism1", &S::nPrism1)
          .member("nBase1", &S::nBase1)
          .member("nPrism2", &S::nPrism2)
          .member("nBase2", &S::nBase2)
          .member("lCheckCyl", &S::lCheckCyl)
          .member("lCheckSph", &S::lCheckSph)
          .member("lRefCheck", &S::lRefCheck)
          .method("Clear", fn([](S& s, CallArgs& a) {
                    s.Clear(a[0].text());
                    return self(s);
                  }))
          .method("getRefraction", fn([](S& s, CallArgs& a) {
                    // The cast gives null for an object that is no order header; with no page
                    // either, the prescription then stays unchanged.
                    const auto order = a[1].isObject()
                                           ? std::dynamic_pointer_cast<order::Order_Header>(a[1].object())
                                           : nullptr;
                    s.getRefraction(pageOf(a[0]), order.get());
                    return self(s);
                  }))
          .method("getLensMTB", fn([](S& s, CallArgs& a) {
                    s.getLensMTB(optionalLogical(a[0]));
                    return self(s);
                  }))
          .method("getLensRef", fn([](S& s, CallArgs& a) {
                    s.getLensRef(a[0].text(), optionalLogical(a[1]));
                    return self(s);
                  }))
          .method("getLensMTB_DBF", fn([](S& s, CallArgs& a) {
                    s.getLensMTB_DBF(optionalLogical(a[0]));
                    return self(s);
                  }))
          .method("getLensRef_DBF", fn([](S& s, CallArgs& a) {
                    s.getLensRef_DBF(a[0].text(), a[1].logical());
                    return self(s);
                  }))
          .method("getLensMTB_SQL_Sales", fn([](S& s, CallArgs& a) {
                    s.getLensMTB_SQL_Sales(optionalLogical(a[0]));
                    return self(s);
                  }))
          .method("getLensRef_SQL_Sales", fn([](S& s, CallArgs& a) {
                    s.getLensRef_SQL_Sales(a[0].text(), a[1].logical());
                    return self(s);
                  }))
          .method("getLensMTB_SQL_ZU6", fn([](S& s, CallArgs& a) {
                    s.getLensMTB_SQL_ZU6(optionalLogical(a[0]));
                    return self(s);
                  }))
          .method("getLensRef_SQL_ZU6", fn([](S& s, CallArgs& a) {
                    s.getLensRef_SQL_ZU6(a[0].text(), a[1].logical());
                    return self(s);
                  }))
          .build();
  return info;
}

}  // namespace orv::catalogue::selection
