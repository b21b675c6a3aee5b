/*
 * Holds one constexpr row per order text id and answers from it where a store keeps the value,
 * whether the SQL save writes it and what caption the order window shows. A refusal passes in two
 * steps: dbfNamedField turns the DBF writer's wording into a row, and captionOf turns that row's
 * id into a caption. Lookups by id index the array directly, so they rest on the compile-time
 * check that the rows stand in enum order. Reference captions are chosen by edition when asked
 * for, not fixed in the table.
 */
#include "order/OrderTextFields.h"

#include <algorithm>
#include <array>

#include "config/Edition.h"
#include "config/EditionTable.h"
#include "config/LanguageText.h"
#include "config/Settings.h"
#include "order/OrderStorage.h"
#include "order/sql/OrderSqlWidths.h"
#include "platform/Number.h"

namespace orv::order {

namespace {

using T = OrderText;
using D = DbfTable;
using C = CaptionRule;
namespace w = ordersql;

// Language text numbers of the reference captions. The three reference rows carry 0 as their text
// because captionOf picks one of these by the caption rule.
constexpr int kReference = 7016;
constexpr int kCommission = 7341;

// Exists only for the nested braces of kFields, one group per store and one for the caption; row()
// unfolds the groups into the flat OrderTextField.
struct Dbf {
  DbfTable table;
  std::string_view field;
  std::size_t packed;
};
struct Sql {
  std::string_view column;
  std::size_t width;
  std::string_view section;
  std::string_view key;
};
struct Caption {
  CaptionRule rule;
  long text;
};

// The returned braces fill OrderTextField by position, so their order must follow its members. The
// casts are needed because braces refuse to narrow a size_t parameter to int.
constexpr OrderTextField row(OrderText id, std::string_view words, Dbf dbf, Sql sql, Caption caption) {
  return {id,
          words,
          dbf.table,
          dbf.field,
          static_cast<int>(dbf.packed),
          sql.column,
          static_cast<int>(sql.width),
          sql.section,
          sql.key,
          caption.rule,
          caption.text};
}

// One row per id, in the order of the ids (checked below): the id, the
// words; DBF: the table, the field, the characters packed into it; SQL:
// the column, its width, the TABLE.INI key; the caption rule and text.
// clang-format off
constexpr std::array kFields{
    row(T::Reference, "the reference",
        {D::Header, "REFERENCE", 0}, {"Reference", w::kReferenceWidth, {}, {}}, {C::FirstReference, 0}),
    row(T::SecondReference, "the second reference",
        {D::Header, "PRODPLAN", 0}, {"Reference1", w::kReferenceNWidth, "ORDER_HEADER", "REFERENCE1"}, {C::SecondReference, 0}),
    // CONSRES keeps the end customer's reservation where it keeps no first
    // pair's reference, so a refusal of the field cannot say which it was.
    row(T::FirstOrderReference, {},
        {D::Header, "CONSRES", 0}, {"ConsRes", w::kConsResColumnWidth, {}, {}}, {C::None, 0}),
    row(T::CustomerNumber, {},
        {D::Header, "CUSTNUMB", 0}, {"CustNumb", w::kCustNumbWidth, {}, {}}, {C::Text, 7007}),
    row(T::ConsumerName, "the end customer's name",
        {D::Header, "CONSNAME", 0}, {"ConsName", w::kConsNameWidth, {}, {}}, {C::Text, 7011}),
    row(T::ConsumerFirstName, "the end customer's first name",
        {D::Header, "CONSAREA", 0}, {"ConsArea", w::kConsAreaWidth, {}, {}}, {C::Text, 7226}),
    row(T::ConsumerStreet, "the end customer's street",
        {D::Header, "CONSSTREET", 0}, {"ConsStreet", w::kConsStreetWidth, {}, {}}, {C::Text, 7067}),
    row(T::ConsumerCity, "the end customer's city",
        {D::Header, "CONSCITY", 0}, {"ConsCity", w::kConsCityWidth, {}, {}}, {C::Text, 7065}),
    row(T::ConsumerZip, "the end customer's postcode",
        {D::Header, "CONSZIPC", 0}, {"ConsZIPC", w::kConsZipWidth, {}, {}}, {C::Text, 7066}),
    // Title, language, birthday and phone side by side in one field.
    row(T::ConsumerPhone, "the end customer's phone",
        {D::Header, "CONSREF", w::kConsPhoneWidth}, {"ConsRef", w::kConsPhoneWidth, {}, {}}, {C::Text, 7191}),
    row(T::ThirdReference, "the third reference",
        {D::Header, {}, 0}, {"Reference2", w::kReferenceNWidth, "ORDER_HEADER", "REFERENCE1"}, {C::ThirdReference, 0}),
    row(T::ConsumerTitle, "the end customer's title",
        {D::Header, "CONSREF", w::kConsTitleWidth}, {"ConsRef", w::kConsTitleWidth, {}, {}}, {C::Text, 7305}),
    row(T::ConsumerLanguage, "the end customer's language",
        {D::Header, "CONSREF", w::kConsLangWidth}, {"ConsRef", w::kConsLangWidth, {}, {}}, {C::Text, 7248}),
    row(T::ConsumerReservation, "the end customer's reservation",
        {D::Header, {}, 0}, {"ConsRes", w::kConsResWidth, {}, {}}, {C::None, 0}),
    row(T::TracerType, "the tracer type",
        {D::Shape, "TRCTYPE", 0}, {"TrcType", w::kTracerTypeWidth, {}, {}}, {C::None, 0}),
    // Packed with the profiler text or the special values by edition.
    row(T::Remark, "the remark",
        {D::Header, {}, 0}, {{}, 0, {}, {}}, {C::Text, 7001}),
    row(T::Code, "the code",
        {D::Component, "COMPCODE", 0}, {"CompCode", w::kCompCodeWidth, {}, {}}, {C::SideOnly, 0}),
    // The diameters are written in two digits before the record is checked.
    row(T::Diameter, "the diameter",
        {D::Side, {}, 0}, {{}, 0, {}, {}}, {C::Text, 9}),
    row(T::SecondDiameter, "the second diameter",
        {D::Side, {}, 0}, {{}, 0, {}, {}}, {C::Text, 9}),
    row(T::ThirdDiameter, "the third diameter",
        {D::Side, {}, 0}, {{}, 0, {}, {}}, {C::Text, 9}),
    row(T::ComponentDiameter, "the component's diameter",
        {D::Component, {}, 0}, {{}, 0, {}, {}}, {C::Text, 9}),
    // The side's numbers: only the DBF fields refuse one by its width.
    row(T::Sphere, {},
        {D::Side, "SPHERE", 0}, {{}, 0, {}, {}}, {C::Text, 32}),
    row(T::Cylinder, {},
        {D::Side, "CYLINDER", 0}, {{}, 0, {}, {}}, {C::Text, 35}),
    row(T::Axis, {},
        {D::Side, "AXIS", 0}, {{}, 0, {}, {}}, {C::Text, 2}),
    row(T::Addition, {},
        {D::Side, "ADDITION", 0}, {{}, 0, {}, {}}, {C::Text, 3}),
    row(T::Prism1, {},
        {D::Side, "PRISM1", 0}, {{}, 0, {}, {}}, {C::Text, 29}),
    row(T::Prism2, {},
        {D::Side, "PRISM2", 0}, {{}, 0, {}, {}}, {C::Text, 29}),
    row(T::PrismBase1, {},
        {D::Side, "PRBASE1", 0}, {{}, 0, {}, {}}, {C::Text, 5}),
    row(T::PrismBase2, {},
        {D::Side, "PRBASE2", 0}, {{}, 0, {}, {}}, {C::Text, 5}),
    row(T::EdgeThickness, {},
        {D::Side, "EDGETHICK", 0}, {{}, 0, {}, {}}, {C::Text, 24}),
    row(T::CentreThickness, {},
        {D::Side, "CENTTHICK", 0}, {{}, 0, {}, {}}, {C::Text, 1}),
    row(T::PD, {},
        {D::Side, "PD", 0}, {{}, 0, {}, {}}, {C::Text, 27}),
    row(T::Height, {},
        {D::Side, "HEIGHT", 0}, {{}, 0, {}, {}}, {C::Text, 20}),
    row(T::BaseCurve, {},
        {D::Side, "BASECURVE", 0}, {{}, 0, {}, {}}, {C::Text, 6}),
    // Cut, the type would pick another layout and parameter list.
    row(T::IndividualType, "the individual type",
        {D::Side, "INDTYPE", 0}, {"Indtype", w::kIndTypeWidth, {}, {}}, {C::Text, 98171}),
    row(T::Supplier, "the supplier",
        {D::Header, "SUPPCODE", 0}, {"SuppCode", w::kSuppCodeWidth, {}, {}}, {C::Text, 12087}),
    row(T::EdgeType, "the edge type",
        {D::Shape, "ETYP", 0}, {"ETyp", w::kShapeCodeWidth, {}, {}}, {C::Text, 136}),
    row(T::FrameType, "the frame type",
        {D::Shape, "FTYP", 0}, {"FTyp", w::kShapeCodeWidth, {}, {}}, {C::Text, 42}),
    row(T::BevelPosition, "the bevel position",
        {D::Shape, "BEVP", 0}, {"BevP", w::kShapeCodeWidth, {}, {}}, {C::Text, 36}),
};
// clang-format on

constexpr bool inIdOrder() {
  // Each id must equal its index, so a skipped, doubled or swapped row stops the build.
  for (std::size_t i = 0; i < kFields.size(); ++i)
    if (static_cast<std::size_t>(kFields[i].id) != i) return false;
  // Catches rows missing at the end, which the loop cannot see: the array would just be shorter
  // and orderTextField would index past it. An id added after BevelPosition has to replace it
  // here.
  return kFields.back().id == T::BevelPosition;
}
static_assert(inIdOrder(), "one row per id, in the order of the ids");

// The trailing blank belongs to the prefix: taking these 10 characters off "the field PRODPLAN"
// leaves the bare "PRODPLAN".
constexpr std::string_view kFieldPrefix = "the field ";

// Editions whose first reference is the commission once a second is shown,
// and whose second is then the plain reference.
constexpr std::string_view kFirstReferenceIsCommission[] = {"OXU"};
// Editions whose second reference is the commission.
constexpr std::string_view kSecondReferenceIsCommission[] = {"UWA", "QAY"};

// Anything but exactly "R" or "L" gives an empty text, which captionOf takes as "no side in
// front".
std::string sideCaption(std::string_view side) {
  if (side == "R") return config::text(11046);
  if (side == "L") return config::text(11047);
  return {};
}

// The suffix is made a string first because it is a string_view, which cannot be appended to a
// string with + directly.
std::string captionText(ReferenceCaption c) { return config::text(c.text) + std::string(c.suffix); }

}  // namespace

std::span<const OrderTextField> orderTextFields() { return kFields; }

namespace {
// Serves twice: as the length when the setting gives no usable number, and as the lower bound of
// storedRemarkEnd.
constexpr int kEarlierRemark = 50;
}

// "120" gives 120, "0" or a text without a number gives 50, and "70000" gives 65535. The upper
// bound is applied before the cast, since a double beyond the range of int has no defined
// conversion.
int remarkLength(std::string_view setting) {
  const double n = config::settingNumber(setting).value_or(0);
  // No longer than an entry field of the window holds.
  return n >= 1 ? static_cast<int>(std::min(n, 65535.0)) : kEarlierRemark;
}

// With the setting at "30" the window takes 30 characters but a load still reads up to 50; with
// "120" both are 120.
int storedRemarkEnd(std::string_view setting) { return std::max(remarkLength(setting), kEarlierRemark); }

// There is no range check: id must be one of the enumerators, which the static_assert ties to the
// rows.
const OrderTextField& orderTextField(OrderText id) { return kFields[static_cast<std::size_t>(id)]; }

// "the field PRODPLAN" finds SecondReference by its DBF field and "the remark" finds Remark by its
// words. "the field CONSREF" gives null, because the phone, title and language rows that share it
// are all packed. Rows without words are passed over so that an empty name does not match them.
const OrderTextField* dbfNamedField(std::string_view named) {
  const bool byField = named.starts_with(kFieldPrefix);
  if (byField) named.remove_prefix(kFieldPrefix.size());
  for (const OrderTextField& f : kFields) {
    // A packed value is named by its words, never by the field it shares.
    if (byField ? f.dbfField == named && f.dbfPacked == 0 : !f.words.empty() && f.words == named) return &f;
  }
  return nullptr;
}

// A row without a column, such as Sphere, is false at once, and one with a column but no key is
// true without a look at the settings. The second and third references name the same key, so they
// are switched together, and an absent key counts as off.
bool sqlKeeps(const OrderTextField& field) {
  if (field.sqlColumn.empty()) return false;
  return field.iniKey.empty() ||
         config::tableSettings().logical(std::string(field.iniSection), std::string(field.iniKey), false);
}

// For "OXU" the result is 7341 while a second reference is shown and 7016 otherwise; other
// editions get 7016 either way.
ReferenceCaption firstReferenceCaption(std::string_view edition, bool secondShown) {
  return {secondShown && config::editionIn(kFirstReferenceIsCommission, edition) ? kCommission : kReference,
          {}};
}

// The store is asked only when the setting is on. A kept width of 0 means it has no place for the
// value, so the setting alone does not show the field.
bool secondReferenceShown() {
  return config::lensSettings().logical("CONFIGURATION", "REFERENCE1", false) &&
         orderStorage().keptWidth(OrderText::SecondReference) != 0;
}

// "OXU" gives 7016 without a suffix, as its first caption has become 7341; "UWA" and "QAY" give
// 7341. Elsewhere both captions use 7016, and the " 1" tells the second from the first.
ReferenceCaption secondReferenceCaption(std::string_view edition) {
  if (config::editionIn(kFirstReferenceIsCommission, edition)) return {kReference, {}};
  if (config::editionIn(kSecondReferenceIsCommission, edition)) return {kCommission, {}};
  return {kReference, " 1"};
}

// For SecondReference on side "R" in an edition of neither list, this yields text 11046, then ",
// ", then text 7016 with " 1". Without a side only the caption remains.
std::string captionOf(OrderText id, std::string_view side) {
  const OrderTextField& f = orderTextField(id);
  std::string caption;
  switch (f.caption) {
    case CaptionRule::None:
      return {};
    case CaptionRule::SideOnly:
      return sideCaption(side);
    case CaptionRule::Text:
      caption = config::text(f.captionText);
      break;
    case CaptionRule::FirstReference:
      caption = captionText(
          firstReferenceCaption(config::edition().configurationOrTypeIfMissing(), secondReferenceShown()));
      break;
    case CaptionRule::SecondReference:
      caption = captionText(secondReferenceCaption(config::edition().configurationOrTypeIfMissing()));
      break;
    case CaptionRule::ThirdReference:
      caption = config::text(kReference) + " 2";
      break;
  }
  // Checked before the side is added, so that a missing language text does not leave a side name
  // with a dangling comma.
  if (caption.empty()) return {};
  const std::string where = sideCaption(side);
  return where.empty() ? caption : where + ", " + caption;
}

}  // namespace orv::order
