// Where the focus goes: the first field when the window opens, by type,
// edition, shape and the right side; and the field of a failed individual
// check, by its error code and side.
#include <string>
#include <utility>
#include <vector>

#include "config/Settings.h"
#include "order/check/Order_Check.h"
#include "platform/Text.h"
#include "ui/AppFocus.h"
#include "ui/controls/XG_DesignSLE.h"
#include "windows/individual/Individual.h"
#include "windows/individual/IndividualEditions.h"

namespace orv::windows::individual {

namespace {

// A field name ending in "*" takes "R" or "L" by the side; "@page" is the
// page itself, "@entry" the first enabled field of the entry chain.
constexpr std::string_view kPage = "@page", kEntry = "@entry";

// The facts that the focus rows choose by, gathered once per call of setFocus(). It is filled by
// position there, so the order of the members matters. The two codes are views of the window's
// strings and must not outlive them.
struct Opening {
  std::string_view type, edition;
  bool shape = false, aravore = false, configured = false;
};

// test decides whether the row applies, field then names the target for the same opening. Plain
// function pointers suffice because the lambdas capture nothing.
struct FirstFocus {
  bool (*test)(const Opening&);
  std::string_view (*field)(const Opening&);  // by the shape flag of the opening
};

bool kwvPage(const Opening& o) { return byConfiguration(o.edition).individualTypesOnKwvPage(); }
bool is(const Opening& o, std::string_view code) { return platform::equalsExact(o.type, code); }
bool in(const Opening& o, std::string_view list) { return occursIn(o.type, list); }

// The first row whose test holds decides, so the special cases stand before the general ones. KY2
// without a shape goes to a PD field by either of its rows, but WU2 without a shape goes to PD on
// the KWV page and to HSAK in other editions, where it reaches its own row.
const std::vector<FirstFocus>& firstFocus() {
  using O = const Opening&;
  static const std::vector<FirstFocus> table = {
      {[](O o) { return in(o, "KY2 KYB QEV WU2") && kwvPage(o); },
       [](O o) -> std::string_view { return !o.shape       ? "PD*"
                                            : in(o, "WU2") ? "FACEFORM"
                                                           : "HSAK"; }},
      {[](O o) { return in(o, "WUF KY3") && kwvPage(o); }, [](O) -> std::string_view { return "READDIST"; }},
      {[](O o) {
         // The INITIALS setting, off by default, can bring in a type that is not listed. As this
         // row stands before those of KI2, KI4, KI5 and KI7, switching the setting on for KI2
         // sends the focus to INITIAL and its own row is not reached.
         return in(o, "KIW KI3 KI6") || config::individualSettings().logical(o.type, "INITIALS", false);
       },
       [](O) -> std::string_view { return "INITIAL"; }},
      {[](O o) { return in(o, "KI2 KI4"); },
       [](O o) -> std::string_view { return o.aravore      ? "CAP"
                                            : in(o, "KI2") ? "READDIST"
                                                           : "FACEFORM"; }},
      {[](O o) { return in(o, "KI5 KI7"); }, [](O) -> std::string_view { return "CAP"; }},
      {[](O o) { return is(o, "KYB"); }, [](O o) -> std::string_view { return o.shape ? "HSAK" : "PD*"; }},
      {[](O o) { return is(o, "KY2"); }, [](O o) -> std::string_view { return o.shape ? "HSAK" : "PD*"; }},
      {[](O o) { return is(o, "QEV"); }, [](O o) -> std::string_view { return o.shape ? "HSAK" : "PD*"; }},
      {[](O o) { return is(o, "WUF"); }, [](O) -> std::string_view { return "READDIST"; }},
      {[](O o) { return is(o, "WU2"); }, [](O) -> std::string_view { return "HSAK"; }},
      {[](O o) { return in(o, "DU0 VU0 ZIZ"); }, [](O) -> std::string_view { return kPage; }},
      {[](O o) {
         // A type accepted here but not named in the choices below still gets a target: with a
         // shape, QO8 or VOD puts the focus on the page itself.
         return in(o, "QOD QOS QOT QO1 QO2 QO3 QO4 QO5 QO6 QO7 QO8 ZU1 RU1 VOD DO5 ZU0 ZOD ZA6 ZO8");
       },
       [](O o) -> std::string_view {
         // Comes first because it holds for the whole group: without a shape the PD is the first
         // thing to enter, whatever the type.
         if (!o.shape) return "PD*";
         if (in(o, "QOD QO2 QO3 QO4 QO5 ZU0 ZOD ZA6 ZO8")) return "HSAK*";
         if (in(o, "QO1 QO7")) return "FACEFORM";
         if (in(o, "QO6")) return "FRAMEFIT";
         return kPage;
       }},
      {[](O o) { return is(o, "YUZ"); }, [](O) -> std::string_view { return "VMAP"; }},
      {[](O o) { return is(o, "XAJ"); },
       [](O o) -> std::string_view { return o.shape ? "BASECURVE" : "PD*"; }},
      {[](O o) { return is(o, "XIQ"); }, [](O o) -> std::string_view { return o.shape ? "INSET*" : "PD*"; }},
      {[](O o) { return is(o, "ZIT"); }, [](O o) -> std::string_view { return o.shape ? "HSAK*" : "PD*"; }},
      {[](O o) { return is(o, "JOW"); }, [](O o) -> std::string_view { return o.shape ? "DESIGN" : "PD*"; }},
      {[](O o) { return is(o, "ZUW") && !o.configured; },
       [](O o) -> std::string_view { return o.shape ? "HSAK*" : "PD*"; }},
      {[](O o) { return typeContains(o.type, "KWV"); }, [](O) -> std::string_view { return kEntry; }},
      {[](O o) { return typeContains(o.type, "ZUW"); }, [](O) -> std::string_view { return kEntry; }},
      {[](O o) { return is(o, "ZUV"); }, [](O) -> std::string_view { return "INITIAL"; }},
      {[](O o) { return typeContains(o.type, "ZOR"); },
       [](O o) -> std::string_view { return o.shape ? "FACEFORM" : "PD*"; }},
  };
  return table;
}

using Fields = std::vector<std::pair<int, std::string_view>>;

// One set of error codes for a group of types. The test also receives the edition and the
// configured flag because the same type code can belong to different pages.
struct CheckGroup {
  bool (*test)(std::string_view type, std::string_view edition, bool configured);
  Fields fields;  // error code -> field ("*": by the error side)
};

// The first group that accepts the type is the only one searched, even if it does not list the
// code. QEV on the KWV page sends -1708 to READDIST; in other editions it meets its own group,
// which lacks -1708, and the focus stays. The empty group of XAJ and XIQ has that effect for each
// code looked up here. The codes -1401 and -1402 are dealt with in HandleFocus() before this table
// is used.
const std::vector<CheckGroup>& checkGroups() {
  using T = std::string_view;
  static const std::vector<CheckGroup> table = {
      {[](T t, T, bool) { return occursIn(t, "QE2#QE3"); },
       {{-1703, "FACEFORM"}, {-1704, "HSAK"}, {-1706, "PANTO"}, {-1708, "OBJECTDIST"}, {-1713, "INSET*"}}},
      {[](T t, T e, bool) {
         // The same six types and the same page question as the first dispatch row of load and
         // save. The conditions have to change together, or an error would be looked up among the
         // fields of a page that is not open.
         return (occursIn(t, "QEV WUF WU2 KYB KY2 KY3") && byConfiguration(e).individualTypesOnKwvPage()) ||
                typeContains(t, "KWV");
       },
       {{-1703, "FACEFORM"},
        {-1704, "HSAK"},
        {-1705, "HEAD"},
        {-1706, "PANTO"},
        {-1708, "READDIST"},
        {-1709, "HEIGHTNULL*"},
        {-1715, "ROT*"}}},
      {[](T t, T, bool) { return occursIn(t, "KIW KI2 KI3 KI4 KI5 KI6 KI7"); },
       {{-1701, "HEADEYE"},
        {-1702, "COEFF"},
        {-1703, "FACEFORM"},
        {-1704, "HSA*"},
        {-1706, "PANTO"},
        {-1708, "READDIST"},
        {-1713, "INSET*"},
        {-1714, "CAP"},
        {-1715, "DERC*"}}},
      {[](T t, T, bool) { return platform::equalsExact(t, "QEV"); },
       {{-1703, "FACEFORM"}, {-1704, "HSAK"}, {-1706, "PANTO"}}},
      {[](T t, T, bool) { return occursIn(t, "WUF WU2"); },
       {{-1703, "FACEFORM"}, {-1704, "HSAK"}, {-1706, "PANTO"}, {-1708, "READDIST"}}},
      {[](T t, T, bool) { return platform::equalsExact(t, "KYB"); }, {{-1704, "HSAK"}, {-1705, "HEAD"}}},
      {[](T t, T, bool) { return platform::equalsExact(t, "KY2"); },
       {{-1704, "HSAK"}, {-1709, "HEIGHTNULL*"}}},
      {[](T t, T, bool) { return occursIn(t, "QOD QO1 QO2 QO3 QO4 QO5 QO6 QO7 QO8 DO5 ZU0 ZOD ZA6 ZO8"); },
       {{-1703, "FACEFORM"},
        {-1704, "HSAK*"},
        {-1706, "PANTO"},
        {-1707, "OBJECTDIST"},
        {-1712, "FRAMEFIT"},
        {-1719, "MID"}}},
      {[](T t, T, bool) { return occursIn(t, "ZIT"); },
       {{-1703, "FACEFORM"}, {-1704, "HSAK*"}, {-1706, "PANTO"}, {-1707, "OBJECTDIST"}}},
      {[](T t, T, bool) { return occursIn(t, "YUZ"); },
       {{-1704, "HSAK*"}, {-1706, "PANTO"}, {-1707, "OBJECTDIST"}}},
      // -1704 of the configured page is handled by the single-CVD rule.
      {[](T t, T, bool configured) { return typeContains(t, "ZUW") && configured; },
       {{-1701, "HEADEYE"},    {-1702, "STABLE"},     {-1703, "FACEFORM"}, {-1706, "PANTO"},
        {-1707, "OBJECTDIST"}, {-1710, "PROGLEN"},    {-1712, "FRAMEFIT"}, {-1713, "INSET*"},
        {-1714, "CAP"},        {-1715, "DERC*"},      {-1716, "INITIAL"},  {-1717, "LENTIDIA"},
        {-1723, "BL_DA"},      {-1724, "BL_ANG"},     {-1725, "BF_DIA"},   {-1726, "BF_UP"},
        {-1727, "ADD2*"},      {-1729, "FWD"},        {-1730, "VMAP"},     {-1732, "CLAGE"},
        {-1733, "BLEND"},      {-1734, "LTWIDTH"},    {-1735, "LTDIA"},    {-1736, "NVB"},
        {-1737, "PHORIA*"},    {-1738, "NPD*"},       {-1739, "ADJSPH*"},  {-1740, "ADJCYL*"},
        {-1741, "ADJADD*"},    {-1742, "DESIGNTYPE"}, {-1743, "FVS"},      {-1744, "NVS"}}},
      {[](T t, T, bool) { return platform::equalsExact(t, "XAJ") || platform::equalsExact(t, "XIQ"); }, {}},
      {[](T t, T, bool) { return typeContains(t, "ZOR"); }, {{-1703, "FACEFORM"}, {-1706, "PANTO"}}},
  };
  return table;
}

// "INSET*" becomes "INSETR" or "INSETL"; a name without the star, such as "PANTO", is returned
// unchanged. The test for an empty name must stand first, since back() on an empty view is
// undefined.
std::string sided(std::string_view field, bool right) {
  if (field.empty() || field.back() != '*') return std::string(field);
  return std::string(field.substr(0, field.size() - 1)) + (right ? "R" : "L");
}

}  // namespace

// True for a ZUW type whose settings section has a PARAMETER text. This separates two kinds of ZUW
// page: the plain type ZUW opens on a PD or HSAK field, while a configured one skips that row and
// opens on the first enabled field of the entry chain.
bool Individual::configuredPage() const {
  return typeContains(cIndType, "ZUW") && !config::individualSettings().text(cIndType, "PARAMETER").empty();
}

// Builds the opening from frame() and follows the first matching row. Starred names take the right
// side if it is ordered, otherwise the left: an order for the left eye alone turns "PD*" into
// "PDL". Without a window nothing happens.
Individual& Individual::setFocus(bool) {
  if (!oIndDlg) return *this;
  const Frame f = frame();
  const Opening o{cIndType, cProgType, f.shape, lSolvane, configuredPage()};
  for (const FirstFocus& row : firstFocus()) {
    if (!row.test(o)) continue;
    const std::string_view field = row.field(o);
    if (field == kPage) {
      ui::SETAPPFOCUS(oIndDlg.data());
    } else if (field == kEntry) {
      // Disabled fields are passed over because a disabled Qt widget takes no keyboard focus. With
      // no chain, or none of its fields enabled, the focus is not moved.
      if (aEntry)
        for (ui::XG_DesignSLE* entry : *aEntry)
          if (entry->isEnabled()) {
            ui::SETAPPFOCUS(entry);
            break;
          }
    } else if (QWidget* c = control(sided(field, f.right))) {
      ui::SETAPPFOCUS(c);
    }
    // The search ends with the matching row even when its field is not on the page; a later row is
    // not tried as a substitute.
    break;
  }
  return *this;
}

// Called by saveData() after the message of a failed check. It turns the error code and side into
// a field name, first by the two codes common to all types, then by the type's group, and moves
// the focus if the page has that field.
Individual& Individual::HandleFocus(const ::orv::order::Order_Check& check) {
  if (!oIndDlg) return *this;
  const int code = static_cast<int>(check.nError);
  // Anything other than "R", an empty side included, is treated as left.
  const bool right = check.cErrSide == "R";
  std::string field;
  if (code == -1401) {
    field = sided("PD*", right);
  } else if (code == -1402) {
    // Both conditions are needed: a KWV type in an edition outside that list has -1402 sent to
    // HEIGHTR or HEIGHTL, like the other types.
    const bool nullHeight =
        kwvHeightErrorOnNullHeight(byConfiguration(cProgType)) && typeContains(cIndType, "KWV");
    field = sided(nullHeight ? "HEIGHTNULL*" : "HEIGHT*", right);
  } else {
    const bool configured = configuredPage();
    for (const CheckGroup& g : checkGroups()) {
      if (!g.test(cIndType, cProgType, configured)) continue;
      // The configured page can have a single HSAK field for both eyes, HSAKR. With lCVDSingle
      // set, an error on the left therefore goes to HSAKR as well; without it, to HSAKL.
      if (configured && code == -1704) {
        field = right || lCVDSingle ? "HSAKR" : "HSAKL";
      } else {
        // The loop does not stop at a hit, so if a code were listed twice the later entry would
        // win. Each group lists a code once, and new entries should keep to that.
        for (const auto& [c, name] : g.fields)
          if (c == code) field = sided(name, right);
      }
      break;
    }
  }
  // A field the page does not have leaves the focus where it is.
  if (QWidget* c = field.empty() ? nullptr : control(field)) ui::SETAPPFOCUS(c);
  return *this;
}

}  // namespace orv::windows::individual
