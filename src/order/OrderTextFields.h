#pragma once
// The order's fields that a store keeps at a width of its own and refuses a
// value of by name, in one table: for each its id, where the DBF and the
// SQL order tables keep it, and the caption the order window shows for it.
// A refusal names its field by the id, so a store's words and the window's
// caption come from one row.
#include <span>
#include <string>
#include <string_view>

namespace orv::order {

// The texts of an order that the order window's entry fields fill, each
// kept in a field of its own width (Reference to ConsumerPhone), then the
// other values a store refuses by name.
enum class OrderText {
  Reference,
  SecondReference,
  FirstOrderReference,  // the reference of the first pair
  CustomerNumber,
  ConsumerName,
  ConsumerFirstName,
  ConsumerStreet,
  ConsumerCity,
  ConsumerZip,
  ConsumerPhone,
  ThirdReference,
  ConsumerTitle,
  ConsumerLanguage,
  ConsumerReservation,
  TracerType,
  Remark,
  Code,  // a side's component code, plain or extended
  Diameter,
  SecondDiameter,
  ThirdDiameter,
  ComponentDiameter,
  Sphere,
  Cylinder,
  Axis,
  Addition,
  Prism1,
  Prism2,
  PrismBase1,
  PrismBase2,
  EdgeThickness,
  CentreThickness,
  PD,
  Height,
  BaseCurve,
  IndividualType,  // the order's, stored with each side
  Supplier,
  // The shape's codes a frame catalogue gives.
  EdgeType,
  FrameType,
  BevelPosition,
};

// The DBF order table that holds a field.
enum class DbfTable { Header, Side, Component, Shape };

// How the order window's caption of a field is made.
enum class CaptionRule {
  None,             // the window has no field of it
  Text,             // the language text captionText
  FirstReference,   // the reference, as the lens page labels it by edition
  SecondReference,  // the second reference, likewise
  ThirdReference,   // the reference text with " 2"
  SideOnly,         // only the side's caption, as for a lens code
};

struct OrderTextField {
  OrderText id;
  // What a store's writer calls a value it packs or formats itself, and
  // the SQL check's words: "the second reference". Empty where the DBF
  // tables name it by its field alone.
  std::string_view words;
  DbfTable dbfTable;
  // The DBF field; empty where the writer names it by its words alone.
  std::string_view dbfField;
  // The characters the DBF writer keeps of it packed into dbfField; 0: the
  // field's own width.
  int dbfPacked;
  // The SQL column and the characters the save keeps of it there (0: the
  // column takes the value as it is, a number).
  std::string_view sqlColumn;
  int sqlWidth;
  // The TABLE.INI key without which the SQL save writes no column of it.
  std::string_view iniSection;
  std::string_view iniKey;
  CaptionRule caption;
  long captionText;
};

// The characters of the remark the order window takes, its save keeps and
// a store's load gives back as the remark, from [CONFIGURATION] REMARK as
// written: its number as config::settingNumber reads it, else 50.
int remarkLength(std::string_view setting);
// Where a load reads the remark of a stored text that marks no internal
// remark: at the remark's length, and never before the 50 characters an
// earlier save kept of the remark in front of an internal one.
int storedRemarkEnd(std::string_view setting);

// Every row, in the order of the ids.
std::span<const OrderTextField> orderTextFields();
const OrderTextField& orderTextField(OrderText id);
// The row of the field a DBF writer refused a value of, as it named the
// field ("the field PRODPLAN", "the remark"); null for a field of the
// tables the order window fills no value of.
const OrderTextField* dbfNamedField(std::string_view named);
// Whether the SQL save writes a column of the field (its TABLE.INI key set
// where it has one).
bool sqlKeeps(const OrderTextField& field);

// The caption the order window gives the field, on the given side ("R",
// "L", none) in front; empty where the window shows none.
std::string captionOf(OrderText id, std::string_view side = {});
// The texts of the lens page's two reference captions: the first with a
// second reference shown, and the second's with its suffix (" 1").
struct ReferenceCaption {
  int text;
  std::string_view suffix;
};
ReferenceCaption firstReferenceCaption(std::string_view edition, bool secondShown);
// Whether the lens page shows the second reference: asked for by
// [CONFIGURATION] REFERENCE1 and kept by the installation's order store.
bool secondReferenceShown();
ReferenceCaption secondReferenceCaption(std::string_view edition);

}  // namespace orv::order
