/*
 * Builds the lens selection filter from what a selection page shows and hands it on to one side
 * object per eye. create runs init for connection and edition values, then Clear, which makes the
 * two sides, so both must have run before the filter is used. getTypeGroupMat reads material,
 * groups and types from the page, lets the rule functions adjust them and copies the result into
 * both sides. getRefraction then decides per eye whether the side loads its prescription or is
 * cleared. The class table at the end offers the same members and methods by name.
 */
#include "catalogue/selection/Order_Info.h"

#include "catalogue/selection/LensPageView.h"
#include "catalogue/selection/PanelRules.h"
#include "catalogue/selection/SelectionEdition.h"
#include "config/Settings.h"
#include "config/TIniFile.h"
#include "data/sql/SQL_Connection.h"
#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "platform/Paths.h"
#include "platform/Pub.h"
#include "platform/Text.h"

namespace orv::catalogue::selection {

using platform::CallArgs;
using platform::Value;

namespace {

// Splits a material key into its material code and the index behind it.
void takeMaterialKey(Order_Info& f, const std::string& key) {
  // The first character is the material and the rest the index: "24" gives cMaterial "2" and
  // cIndex "4", while "2" alone leaves the index empty. An empty key empties both fields.
  f.cMaterial = key;
  f.cIndex.clear();
  if (f.cMaterial.size() > 1) {
    f.cIndex = f.cMaterial.substr(1);
    f.cMaterial.resize(1);
  }
}

bool has(const std::string& text, char c) { return text.find(c) != std::string::npos; }

}  // namespace

// The object must already sit in a shared pointer when Clear runs, because Clear takes the owner
// for the two sides from it. A filter built on the stack would get sides without an owner.
std::shared_ptr<Order_Info> Order_Info::create(std::shared_ptr<data::SQL_Connection> connection) {
  auto info = std::make_shared<Order_Info>();
  info->init(std::move(connection));
  info->Clear();
  return info;
}

Order_Info& Order_Info::init(std::shared_ptr<data::SQL_Connection> connection) {
  // Without a connection of its own the filter shares the program-wide one as it stands at this
  // moment; a later change there is picked up only by another init.
  oConnection = connection ? std::move(connection) : pub().oSQLConnection;
  cProductCheck = config::edition().productCheck();
  lDiag = platform::fileExists("Diag.yes");
  return *this;
}

// Makes new side objects instead of emptying the old ones, so a side pointer fetched before this
// call no longer belongs to the filter. Connection, product check and lDiag come from init and
// stay as they are.
Order_Info& Order_Info::Clear() {
  for (std::string* s : {&cMaterial, &cGroup, &cType, &cTypeProg, &cTypeSingle, &cTypeSport, &cTypeNear,
                         &cTypeRefr, &cProdGroup, &cColor})
    s->clear();
  lSecondType = false;
  cInfoType = "LENS";
  lPhoto = lPolar = lTinted = l100Dpt = false;
  cHiIndex.clear();
  cIndex.clear();
  lStock = false;
  lCustList = config::lensSettings().logical("PRODUCT", "CUSTOMERLIST", false);
  // A filter that nothing holds in a shared pointer gives its sides no owner.
  const std::shared_ptr<Order_Info> self = std::dynamic_pointer_cast<Order_Info>(weak_from_this().lock());
  oSideR = std::make_shared<Order_Info_Side>(self);
  oSideR->Clear("R");
  oSideL = std::make_shared<Order_Info_Side>(self);
  oSideL->Clear("L");
  return *this;
}

Order_Info& Order_Info::getTypeGroupMat(const LensPageView& page) {
  // Stands in when there are no lens settings, so that ini can be a reference in either case. The
  // local copy lens keeps the real file alive while ini refers to it.
  static const config::TIniFile kNoSettings("");
  const config::Settings lens = config::lensSettings();
  const config::TIniFile& ini = lens ? *lens.file() : kNoSettings;
  const std::string panel = page.selectionCode();
  const bool configurable = platform::equalsExact(panel, "VAR");
  const PanelFilter main = configurable ? page.filter() : PanelFilter{};
  const PanelFilter second = configurable ? page.secondFilter() : PanelFilter{};

  // Material, index and photochromic flags from the panel.
  if (configurable) {
    takeMaterialKey(*this, main[2]);
    lPhoto = has(main[3], 'T');
    lPolar = has(main[3], 'P');
    lTinted = has(main[3], 'F');
  } else if (platform::equalsExact(panel, "UWA")) {
    takeMaterialKey(*this, page.comboKey("cMaterial"));
    const std::string photo = page.comboKey("cPhoto");
    lPhoto = has(photo, 'T');
    lPolar = has(photo, 'P');
  } else {
    static const std::pair<const char*, const char*> kMaterialBoxes[] = {
        {"lGlass", "1"}, {"lPlastic", "2"}, {"lPolycarb", "3"}};
    // The first ticked box wins, in the order glass, plastic, polycarb. With none ticked cMaterial
    // keeps the value it had before the call.
    for (const auto& [box, code] : kMaterialBoxes)
      if (page.panelBox(box)) {
        cMaterial = code;
        break;
      }
  }

  // Whether the sides test the prescription against the ranges.
  bool refCheck;
  if (configurable) {
    refCheck = page.rangeFilter();
  } else if (platform::containsText(panel, "SQL", platform::EmptyNeedle::NotContained)) {
    refCheck = page.panelBox("lRange");
    // Replaces the "2" that the box loop above has just set. The key is stored whole here, not
    // split, so cMaterial can hold two characters and cIndex is not touched.
    if (page.panelBox("lPlastic")) cMaterial = "24";
  } else {
    refCheck = ini.getLogical("PRODUCT", "REFCHECK", true);
  }
  // Written straight to the sides, since copyToSide does not carry this flag. Both sides must
  // exist by now.
  oSideR->lRefCheck = oSideL->lRefCheck = refCheck;

  rules::applyMaterialRules(*this, page);

  // The rules and the panel filters fill these anew, so a second call does not add to the groups
  // and types of the first.
  for (std::string* s : {&cGroup, &cTypeProg, &cTypeSport, &cTypeNear, &cType, &cProgLen}) s->clear();

  if (configurable) {
    lSecondType = !platform::isEmptyText(second[0]);
    cProgLen = main[4];
    // First and second choice are joined without a separator: "AB" and "C" give "ABC". An empty
    // second choice adds nothing and leaves lSecondType false.
    cGroup = main[0] + second[0];
    cTypeProg = main[1] + second[1];
    cType = main[5];
    cProdGroup = page.supplier();
  } else {
    lSecondType = !page.secondChoice().empty();
    cTypeRefr.clear();
    rules::applyGeneralGroupRules(*this, page);
    // Emptied after the general group rules and before the edition rules, so a value the general
    // rules put here does not survive. Moving this line changes the result.
    cTypeSingle.clear();
    rules::applyEditionRules(*this, page, ini);
    rules::applyBrandGroups(*this, page, ini);
  }

  if (hundredthStepsFromBox(cProductCheck)) l100Dpt = page.pageBox("lAchtel");

  // The sides hold copies, so this has to follow all the rules above. A field changed on the
  // filter later does not reach them until the next copy.
  copyToSide(*oSideR, page, "R");
  copyToSide(*oSideL, page, "L");
  cCustList = page.custList();
  return *this;
}

// Filter fields go to both eyes alike, but the balance, stock and RX boxes are read per eye by
// adding the letter to the box name: "lStock" with "R" reads "lStockR". The filter's own lStock is
// not used.
void Order_Info::copyToSide(Order_Info_Side& s, const LensPageView& page, const char* eye) const {
  s.cMaterial = cMaterial;
  s.cGroup = cGroup;
  s.cTypeProg = cTypeProg;
  s.cTypeSingle = cTypeSingle;
  s.cTypeSport = cTypeSport;
  s.cTypeNear = cTypeNear;
  s.cTypeRefr = cTypeRefr;
  s.cType = cType;
  s.cProdGroup = cProdGroup;
  const std::string e(eye);
  s.lBalance = page.pageBox("lBalance" + e);
  s.lStock = page.pageBox("lStock" + e);
  s.lStockRX = page.pageBox("lStockRX" + e);
  s.lRX = page.pageBox("lRX" + e);
  s.lPhoto = lPhoto;
  s.lPolar = lPolar;
  s.lTinted = lTinted;
  s.l100Dpt = l100Dpt;
  s.cHiIndex = cHiIndex;
  s.cIndex = cIndex;
  s.cColor = cColor;
  s.cProgLen = cProgLen;
  s.lSecondType = lSecondType;
}

Order_Info& Order_Info::getRefraction(const LensPageView* page, const order::Order_Header* order) {
  // The page decides whenever there is one, even if the order says otherwise. Without a page the
  // order side's lOrder counts, and a missing order or side means not ordered, so with neither
  // given both eyes are cleared.
  auto ordered = [&](const char* box, const std::shared_ptr<order::Order_Side>& side) {
    if (page) return page->pageBox(box);
    return side && side->lOrder;
  };
  struct Eye {
    std::shared_ptr<Order_Info_Side>& side;
    const char* box;
    const char* letter;
    std::shared_ptr<order::Order_Side> orderSide;
  };
  Eye eyes[] = {{oSideR, "lRight", "R", order ? order->oSideR : nullptr},
                {oSideL, "lLeft", "L", order ? order->oSideL : nullptr}};
  for (Eye& eye : eyes) {
    if (ordered(eye.box, eye.orderSide))
      eye.side->getRefraction(page, order);
    else
      eye.side->Clear(eye.letter);
  }
  return *this;
}

// ---- Access by name ---------------------------------------------------------

namespace {

template <class F>
std::function<Value(Order_Info&, CallArgs&)> fn(F f) {
  // Turns a lambda into the one function signature the class table takes.
  return f;
}
// Returning the filter itself lets calls by name be chained. It needs an object held by a shared
// pointer, as the factory delivers; otherwise shared_from_this throws.
Value self(Order_Info& o) { return Value(o.shared_from_this()); }

// Gives null for a value that is no object or an object of another class. getTypeGroupMat by name
// then leaves the filter unchanged, while getRefraction goes on with the order alone.
const LensPageView* pageOf(const Value& v) {
  return v.isObject() ? dynamic_cast<const LensPageView*>(v.object().get()) : nullptr;
}

}  // namespace

const platform::ClassInfo& Order_Info::staticClassInfo() {
  // Built once, on the first call, and shared by all filters afterwards. The names are plain
  // strings, so renaming a field in C++ does not change the name callers use.
  static const platform::ClassInfo info =
      platform::ClassBuilder<Order_Info>("Order_Info")
          .factory([] { return std::static_pointer_cast<platform::Object>(create()); })
          .member("cProductCheck", &Order_Info::cProductCheck)
          .member("cSupplier", &Order_Info::cSupplier)
          .member("cMaterial", &Order_Info::cMaterial)
          .member("cGroup", &Order_Info::cGroup)
          .member("cTypeProg", &Order_Info::cTypeProg)
          .member("cTypeSingle", &Order_Info::cTypeSingle)
          .member("cTypeSport", &Order_Info::cTypeSport)
          .member("cTypeNear", &Order_Info::cTypeNear)
          .member("cTypeRefr", &Order_Info::cTypeRefr)
          .member("cType", &Order_Info::cType)
          .member("cProdGroup", &Order_Info::cProdGroup)
          .member("lSecondType", &Order_Info::lSecondType)
          .member("cInfoType", &Order_Info::cInfoType)
          .member("lStock", &Order_Info::lStock)
          .member("lPhoto", &Order_Info::lPhoto)
          .member("lPolar", &Order_Info::lPolar)
          .member("lTinted", &Order_Info::lTinted)
          .member("l100Dpt", &Order_Info::l100Dpt)
          .member("cHiIndex", &Order_Info::cHiIndex)
          .member("cIndex", &Order_Info::cIndex)
          .member("cColor", &Order_Info::cColor)
          .member("cProgLen", &Order_Info::cProgLen)
          .member("lCustList", &Order_Info::lCustList)
          .member("cCustList", &Order_Info::cCustList)
          .member("lDiag", &Order_Info::lDiag)
          .member("oSideR", &Order_Info::oSideR)
          .member("oSideL", &Order_Info::oSideL)
          .method("init", fn([](Order_Info& o, CallArgs&) {
                    o.init();
                    return self(o);
                  }))
          .method("Clear", fn([](Order_Info& o, CallArgs&) {
                    o.Clear();
                    return self(o);
                  }))
          .method("getTypeGroupMat", fn([](Order_Info& o, CallArgs& a) {
                    if (const LensPageView* page = pageOf(a[0])) o.getTypeGroupMat(*page);
                    return self(o);
                  }))
          .method("getRefraction", fn([](Order_Info& o, CallArgs& a) {
                    const auto order = a[1].isObject()
                                           ? std::dynamic_pointer_cast<order::Order_Header>(a[1].object())
                                           : nullptr;
                    o.getRefraction(pageOf(a[0]), order.get());
                    return self(o);
                  }))
          .build();
  return info;
}

}  // namespace orv::catalogue::selection
