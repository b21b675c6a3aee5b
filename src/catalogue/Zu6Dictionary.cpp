/*
 * Describes the ZU6 catalogue files: the fields of each record with width, type and column, the
 * header entries, and for each data file its tables and key fields. zu6Dictionary fills the base
 * lists, adds the FRAME record for the configured layout and then, for 6.10, the extra fields and
 * records. zu6DataFiles pairs these lists with file names and gives keys as field positions
 * counted from 1, so the order of a list is part of its meaning. The frame settings come from the
 * installation's configuration. The toValue forms turn the results into nested arrays for
 * functions called by name.
 */
#include "catalogue/Zu6Dictionary.h"

#include <algorithm>
#include <initializer_list>

#include "config/Edition.h"
#include "config/EditionTable.h"
#include "config/Settings.h"
#include "platform/Number.h"
#include "platform/Text.h"

namespace orv::catalogue {

using platform::Value;

namespace {

// One field as the tables below write it. column: nullptr stores the field
// under its own name, kNotStored under none.
struct FieldDef {
  const char* name;
  // Characters the field takes in the line; zu6FixedWidth adds these up.
  int width;
  const char* column = nullptr;
  // 'C' unless given: 'D' marks a date, 'N' a number and 'M' a memo, which ends the fixed part of
  // a line.
  char type = 'C';
  // Passed on for type 'N' alone; other types get -1 whatever stands here.
  int decimals = -1;
};
// Not a null pointer, so fieldsOf hands it on as the column and does not fall back to the field's
// name. The field still takes its width in the line.
constexpr const char* kNotStored = "";

Zu6Fields fieldsOf(std::initializer_list<FieldDef> defs) {
  Zu6Fields out;
  out.reserve(defs.size());
  // {"FNAME", 30, "NAME"} is stored in column NAME, while {"LENSCODE", 6} has no column given and
  // is stored as LENSCODE.
  for (const FieldDef& s : defs)
    out.push_back({s.name, s.type, s.width, s.column ? s.column : s.name, s.type == 'N' ? s.decimals : -1});
  return out;
}

// New fields go to the end, so the positions of those already listed, and with them the key
// numbers, stay the same.
void append(Zu6Fields& list, std::initializer_list<FieldDef> defs) {
  Zu6Fields more = fieldsOf(defs);
  list.insert(list.end(), more.begin(), more.end());
}

// ---- Header fields ---------------------------------------------------------

struct HeaderSpec {
  const char* name;
  // Four characters each: the number right-aligned in three places, then a letter or a blank.
  const char* label;
};
// The dictionary lists the entries in this order.
constexpr HeaderSpec kHeader[] = {
    {"version", "  1 "},
    {"Software-id", "  1a"},
    {"comment", "  1b"},
    {"uid-manufacturer", "  1c"},
    {"uid-postedit", "  1d"},
    {"Valid-from", "  2 "},
    {"Valid-until", "  3 "},
    {"country", "  4 "},
    {"language", "  4a"},
    {"manufacturer-code", "  5 "},
    {"manufacturer-subcode", "  5a"},
    {"manufacturer-name", "  6 "},
    {"manufacturer-subname", "  6a"},
    {"manufacturer-name-1", "  7 "},
    {"manufacturer-name-2", "  8 "},
    {"street", "  9 "},
    {"zip-code", " 10 "},
    {"city", " 11 "},
    {"po-box-zip-code", " 12 "},
    {"po-box-text", " 13 "},
    {"phone", " 14 "},
    {"fax", " 15 "},
    {"phone-order", " 16 "},
    {"fax-order", " 17 "},
    {"mail", " 18 "},
    {"URL", " 19 "},
    {"pricedefinition-cylinder", " 20 "},
    {"cylindergroup-base", " 21 "},
    {"cylindergroup-1", " 22 "},
    {"cylindergroup-2", " 23 "},
    {"prismgroup-1", " 24 "},
    {"prismgroup-2", " 25 "},
    {"prismgroup-3", " 26 "},
    {"prismgroup-4", " 27 "},
    {"prismgroup-5", " 28 "},
    {"currencydescription", " 29 "},
    {"currencydescription-decimals", " 30 "},
    {"pricefield-01", " 31 "},
    {"pricefield-02", " 32 "},
    {"pricefield-03", " 33 "},
    {"pricefield-04", " 34 "},
    {"pricefield-05", " 35 "},
    {"pricefield-description-01", " 36 "},
    {"pricefield-description-02", " 37 "},
    {"pricefield-description-03", " 38 "},
    {"pricefield-description-04", " 39 "},
    {"pricefield-description-05", " 40 "},
    {"Characterset", " 41 "},
    {"printpricelist-filename-pdf", " 42 "},
    {"printpricelist-filename-xfdf", " 43 "},
    {"Pricefield-decimals", " 44 "},
};
// The same width as FNAME in the HEAD record. The longest names above have 28 characters, so each
// fits.
constexpr int kHeaderNameWidth = 30;

// ---- The FRAME record ------------------------------------------------------

// Widths per layout in the order new / WUB / other; 0 where the layout lacks
// the field, kSetting where the settings give the width.
constexpr int kSetting = -1;
struct FrameSpec {
  const char* name;
  char type;
  // frameFields uses the layout's numeric value as the index, so the enumerators must keep the
  // order new, WUB, other.
  int width[3];
  // Given for the numeric fields; the rest keep -1.
  int decimals = -1;
};
// FREFERENCE is 30 wide in the new layout and 20 in the others, NOMDBL and PICTURE are absent from
// the last one, and SPECIAL exists only in the new one. The first four fields are in all three
// layouts, so the file's key 1 to 4 means the same fields in each. The memo fields stand last,
// which keeps every other field inside the fixed width.
constexpr FrameSpec kFrame[] = {
    {"FRAMENO", 'C', {20, 20, 20}},
    {"FRAMENOX", 'C', {20, 20, 20}},
    {"ITEMNO", 'C', {20, 20, 20}},
    {"RECTYPE", 'C', {2, 2, 2}},
    {"ACTIVE", 'C', {1, 1, 1}},
    {"FTYPE", 'C', {2, 2, 2}},
    {"FTYPE1", 'C', {2, 2, 2}},
    {"FTYPE2", 'C', {2, 2, 2}},
    {"TRCTYPE", 'C', {10, 10, 10}},
    {"FSUPPLIER", 'C', {3, 3, 3}},
    {"FREFERENCE", 'C', {30, 20, 20}},
    {"FRAMECAT", 'C', {20, 0, 0}},
    {"MODELCODE", 'C', {kSetting, 16, 10}},
    {"MODELTEXT", 'C', {20, 0, 0}},
    {"FORMCODE", 'C', {4, 4, 4}},
    {"COLORCODE", 'C', {10, 10, 10}},
    {"COLORTEXT", 'C', {20, 20, 20}},
    {"TEMPLECODE", 'C', {10, 10, 10}},
    {"TEMPLELEN", 'N', {4, 4, 4}, 1},
    {"PATFORM", 'C', {4, 4, 4}},
    {"PATLENGTH", 'N', {5, 5, 5}, 2},
    {"PATHEIGHT", 'N', {5, 5, 5}, 2},
    {"PATDIA", 'C', {4, 4, 4}},
    {"NOMDBL", 'N', {5, 5, 0}, 2},
    {"DBL", 'N', {5, 5, 5}, 2},
    {"HBOXR", 'N', {5, 5, 5}, 2},
    {"VBOXR", 'N', {5, 5, 5}, 2},
    {"CIRCR", 'N', {6, 6, 6}, 2},
    {"HBOXL", 'N', {5, 5, 5}, 2},
    {"VBOXL", 'N', {5, 5, 5}, 2},
    {"CIRCL", 'N', {6, 6, 6}, 2},
    {"CORR1", 'N', {5, 5, 5}, 2},
    {"CORR2", 'N', {5, 5, 5}, 2},
    {"ETYP", 'C', {3, 3, 3}},
    {"FTYP", 'C', {3, 3, 3}},
    {"BEVP", 'C', {3, 3, 3}},
    {"BEVM", 'N', {6, 6, 6}, 2},
    {"GDEPTH", 'N', {5, 5, 5}, 2},
    {"GWIDTH", 'N', {5, 5, 5}, 2},
    {"FPINB", 'N', {5, 5, 5}, 2},
    {"PINB", 'N', {5, 5, 5}, 2},
    {"POLISH", 'C', {1, 1, 1}},
    {"FCRV", 'N', {5, 5, 5}, 2},
    {"FACEFORMA", 'N', {5, 5, 5}, 1},
    {"PANTO", 'N', {5, 5, 5}, 1},
    {"FBLOCKFLAG", 'C', {1, 1, 1}},
    {"DRILL", 'M', {10, 10, 10}},
    {"FORM", 'M', {10, 10, 10}},
    {"INFO", 'M', {10, 10, 10}},
    {"COMMERCIAL", 'M', {10, 10, 10}},
    {"PICTURE", 'M', {10, 10, 0}},
    {"SPECIAL", 'M', {10, 0, 0}},
};

// Picks one width column of kFrame and leaves out what that layout lacks, so later fields move up:
// SPECIAL is the last field of the new layout, PICTURE that of WUB.
Zu6Fields frameFields(const Zu6FrameSettings& settings) {
  const auto column = static_cast<std::size_t>(settings.layout);
  Zu6Fields out;
  for (const FrameSpec& f : kFrame) {
    int width = f.width[column];
    // Only MODELCODE in the new layout takes this path. A negative setting counts as 0, and the
    // field then stays in the list with no width.
    if (width == kSetting) width = std::max(0, settings.modelCodeWidth);
    // A field the layout lacks has width 0 in the other columns too, except
    // MODELCODE, whose new-layout width may legitimately be 0.
    if (width == 0 && f.width[column] != kSetting) continue;
    out.push_back({f.name, f.type, width, f.name, f.type == 'N' ? f.decimals : -1});
  }
  return out;
}

// ---- The other records -----------------------------------------------------

void fillBaseLists(Zu6Dictionary& d) {
  // Assigns each list whole, so anything appended earlier would be lost; the 6.10 additions must
  // come afterwards. FRAME is not among them because it depends on the settings. Here FNAME and
  // FVALUE go to columns named NAME and DESCR.
  d[Zu6Record::Head] = fieldsOf({{"FNAME", 30, "NAME"}, {"FVALUE", 200, "DESCR"}, {"INFOTYPE", 1}});
  // MINDIAM and GRADDIAM are read past but not stored. The fields before them take 132 characters
  // and these two take 4, so leaving them out of the list would move FILTERCAT from offset 136 to
  // 132. The whole base line comes to 138.
  d[Zu6Record::LensType] = fieldsOf({
      {"LENSCODE", 6},
      {"DESCR", 40},
      {"DELFROM", 8, nullptr, 'D'},
      {"DELTO", 8, nullptr, 'D'},
      {"LGROUP", 1},
      {"BALANCE", 1},
      {"BALCONDL", 3},
      {"BALCONDC", 3},
      {"TYPE", 1},
      {"MATERIAL", 1},
      {"LINDEX", 5},
      {"WEIGHT", 3},
      {"ABBE", 4},
      {"ASPHERE", 1},
      {"LENTI", 1},
      {"COAT", 1},
      {"TINT", 1},
      {"PHOTO", 1},
      {"HARD", 1},
      {"CLEAN", 1},
      {"UV", 1},
      {"MIRROR", 1},
      {"CTOINC", 1},
      {"DEVDMINC", 1},
      {"DEVTHINC", 1},
      {"INSURINC", 1},
      {"PRISMINC", 1},
      {"FILTER", 1},
      {"TRAFFIC", 1},
      {"UVBORD", 3},
      {"UVA", 4},
      {"UVB", 4},
      {"GUARANT", 1},
      {"SINGLE", 1},
      {"TRAVEL", 1},
      {"SORT1", 3},
      {"SHORTDES", 15},
      {"MINDIAM", 2, kNotStored},
      {"GRADDIAM", 2, kNotStored},
      {"FILTERCAT", 1},
      {"ADDDEG", 1},
  });
  // EXTDELIV has no column but still takes its one character between DELTIME and BONUS. MINDIAM is
  // stored here, unlike the field of that name in the lens list.
  d[Zu6Record::LensRange] = fieldsOf({
      {"LENSCODE", 6},
      {"DIAM", 4},
      {"ELLIPTIC", 1},
      {"POWERFR", 5},
      {"POWERTO", 5},
      {"CYLFR", 4},
      {"CYLTO", 4},
      {"CYLPFR", 3},
      {"CYLPTO", 3},
      {"PRSTO", 4},
      {"ADDFR", 4},
      {"ADDTO", 4},
      {"ADDGRAD", 1},
      {"OPTCODE1", 6},
      {"OPTCODE2", 6},
      {"OPTCODE3", 6},
      {"OPTCODE4", 6},
      {"OPTCODE5", 6},
      {"PRICEINC", 1},
      {"DELFROM", 8, nullptr, 'D'},
      {"DELTO", 8, nullptr, 'D'},
      {"STOCK", 1},
      {"DELTIME", 3},
      {"EXTDELIV", 1, kNotStored},
      {"BONUS", 1},
      {"EDIDISC", 1},
      {"ONLINE", 1},
      {"PRINDEX", 3},
      {"MINDIAM", 4},
      {"STMINDM", 2},
  });
  // The prices are character fields of seven, with no decimals declared. The list must keep its 11
  // fields: the 6.10 dates follow as 12 and 13, and the price key refers to them by those numbers.
  d[Zu6Record::LensPrice] = fieldsOf({
      {"LENSCODE", 6},
      {"DIAM", 4},
      {"ELLIPTIC", 1},
      {"PGSPH", 2},
      {"PGTOR", 2},
      {"PRINDEX", 3},
      {"PRICE1", 7},
      {"PRICE2", 7},
      {"PRICE3", 7},
      {"PRICE4", 7},
      {"PRICE5", 7},
  });
  // The first five fields are the key; a lens and diameter may therefore have several rows for
  // different power ranges.
  d[Zu6Record::LensGeo] = fieldsOf({
      {"LENSCODE", 6}, {"DIAM", 4},      {"ELLIPTIC", 1},  {"POWERFR", 5},   {"POWERTO", 5},
      {"DIAMVERT", 4}, {"DIAMHOR", 4},   {"SEGTYPE", 1},   {"FARY", 5},      {"FARX", 5},
      {"SEGNEARY", 5}, {"SEGNEARX", 5},  {"SEGCENTY", 5},  {"SEGLOWRAD", 4}, {"SEGUPPRAD", 4},
      {"SEGWIDTH", 4}, {"SEGHEIGHT", 4}, {"INTHEIGHT", 4}, {"FARYCROSS", 4}, {"CENTREFDIR", 1},
      {"NEARYMAX", 4}, {"NEARYMIN", 4},  {"NEARXMAX", 4},  {"NEARXMIN", 4},
  });
  // OPTCODE is six wide, the length to which the DBF look-ups pad an option code before they seek
  // it. A change here has to be made there too.
  d[Zu6Record::Options] = fieldsOf({
      {"OPTCODE", 6},
      {"DESCR", 40},
      {"DELFROM", 8, nullptr, 'D'},
      {"DELTO", 8, nullptr, 'D'},
      {"TYPE", 1},
      {"MINERAL", 1},
      {"PLASTIC", 1},
      {"POLYCARB", 1},
      {"TRIVEX", 1},
      {"COAT", 1},
      {"TINT", 1},
      {"PHOTO", 1},
      {"HARD", 1},
      {"CLEAN", 1},
      {"UV", 1},
      {"REFLEX", 1},
      {"REMEDGE", 1},
      {"DEVDIAM", 1},
      {"DEVTHICK", 1},
      {"DEVCURVE", 1},
      {"DEVADD", 1},
      {"ALTFORM", 1},
      {"OUTOFPOWER", 1},
      {"DECENT", 1},
      {"BALANCE", 1},
      {"FROSTEN", 1},
      {"REMCOAT", 1},
      {"BILENS", 1},
      {"TORIC", 1},
      {"BONUS", 1},
      {"INSURANCE", 1},
      {"TRAFFIC", 1},
      {"FILTER", 1},
      {"UVBORD", 3},
      {"UVA", 4},
      {"UVB", 4},
      {"POWERFR", 5},
      {"POWERTO", 5},
      {"DIAMFR", 2},
      {"DIAMTO", 2},
      {"SORT1", 3},
      {"SHORTDES", 15},
      {"CATFILTER", 1},
      {"ONLINE", 1},
  });
  // COLCODE is three wide, and the DBF look-ups pad colour codes to that length. OPTCODE leads
  // from the colour to its option.
  d[Zu6Record::OptionsColor] = fieldsOf({
      {"COLCODE", 3},   {"OPTCODE", 6}, {"DESCR", 40},  {"ABSOTOP", 2}, {"ABSOBOT", 2},
      {"RGBRTOP", 3},   {"RGBGTOP", 3}, {"RGBBTOP", 3}, {"RGBRMID", 3}, {"RGBGMID", 3},
      {"RGBBMID", 3},   {"RGBRBOT", 3}, {"RGBGBOT", 3}, {"RGBBBOT", 3}, {"TRAFFIC", 1},
      {"CATFILTER", 1}, {"UVBORD", 3},  {"UVA", 4},     {"UVB", 4},
  });
  // All six fields belong to the key, so a row says nothing beyond the combination itself.
  d[Zu6Record::Combination] = fieldsOf({
      {"LENSCODE", 6},
      {"DELIVER", 1},
      {"OPTCODE1", 6},
      {"OPTCODE2", 6},
      {"OPTCODE3", 6},
      {"COLCODE", 3},
  });
  // The fields before PRICE1 narrow down what the price applies to; a lens code, a lens group and
  // the four material flags are among them.
  d[Zu6Record::OptionsPrice] = fieldsOf({
      {"OPTCODE", 6},
      {"LENSCODE", 6},
      {"SPHTOR", 1},
      {"LGROUP", 1},
      {"MINERAL", 1},
      {"PLASTIC", 1},
      {"POLYCARB", 1},
      {"TRIVEX", 1},
      {"PRICE1", 7},
      {"PRICE2", 7},
      {"PRICE3", 7},
      {"PRICE4", 7},
      {"PRICE5", 7},
  });
  // ROWNUMB is the last of the four key fields, so one code can have several text rows of the same
  // INFOTYPE.
  d[Zu6Record::Information] = fieldsOf({
      {"CODETYPE", 1},
      {"CODE", 6},
      {"INFOTYPE", 2},
      {"ROWNUMB", 3},
      {"ROW", 250},
  });
  // The key is the two pairs of code type and code; VALUE and TEXT are what a row says about them.
  d[Zu6Record::Extension] = fieldsOf({
      {"CODETYPE", 3},
      {"CODE", 6},
      {"CODETYPE2", 3},
      {"CODE2", 6},
      {"VALUE", 9},
      {"TEXT", 100},
  });
  // No field has a column, and the file's entry names no alias, table or key. The list then
  // describes the line alone, as do those of OrderOptions and CodeSubstitution.
  d[Zu6Record::ProductGroup] = fieldsOf({
      {"TYPE", 1, kNotStored},
      {"CODE", 6, kNotStored},
      {"GROUPNAME", 30, kNotStored},
      {"GROUPCODE", 6, kNotStored},
  });
  d[Zu6Record::OrderOptions] = fieldsOf({
      {"TYPE", 1, kNotStored},
      {"CODE", 6, kNotStored},
      {"FTYPE", 4, kNotStored},
      {"PRIO", 1, kNotStored},
  });
  // POWERFR is the one field here whose column has another name, POWERFFR. The file's entry names
  // no table, although these fields have columns.
  d[Zu6Record::Translation] = fieldsOf({
      {"SYSTEM", 3},
      {"EXTTYPE", 1},
      {"EXTCODE", 15},
      {"STOCK", 1},
      {"LENSCODE", 6},
      {"OPTCODE1", 6},
      {"OPTCODE2", 6},
      {"OPTCODE3", 6},
      {"DIAM", 4},
      {"CYLFR", 4},
      {"CYLTO", 4},
      {"POWERFR", 5, "POWERFFR"},
      {"POWERFTO", 5},
      {"ADDFR", 3},
      {"ADDTO", 3},
      {"TEXT", 50},
  });
  d[Zu6Record::CodeSubstitution] = fieldsOf({
      {"TYPE1", 1, kNotStored},
      {"CODE1", 6, kNotStored},
      {"TYPE2", 1, kNotStored},
      {"CODE1N", 6, kNotStored},
      {"CODE2N", 6, kNotStored},
      {"CODE3N", 6, kNotStored},
  });
  // The fixed part is 149 characters; INFOTEXT is a memo, so its 10 is not counted by
  // zu6FixedWidth. Being the last field, it hides no other from that sum.
  d[Zu6Record::Package] = fieldsOf({
      {"RECTYPE", 2},    {"LENSCODE", 6},  {"DIAM1", 2},     {"DIAM2", 2},
      {"OPTCODE1", 6},   {"OPTCODE2", 6},  {"OPTCODE3", 6},  {"FRSUPPCODE", 3},
      {"FRAMENUMB", 20}, {"PACKNUMB", 10}, {"SSUPPCODE", 3}, {"SLENSCODE", 6},
      {"SDIAM1", 2},     {"SDIAM2", 2},    {"SOPTCODE1", 6}, {"SOPTCODE2", 6},
      {"SOPTCODE3", 6},  {"PRICE1", 7},    {"PRICE2", 7},    {"PRICE3", 7},
      {"PRICE4", 7},     {"PRICE5", 7},    {"ITEMNUMB", 20}, {"INFOTEXT", 10, nullptr, 'M'},
  });
}

// Extends the lists fillBaseLists has made and adds three records that 6.10 alone has. Call it
// once per dictionary, since a second call would append the same fields again.
void append610Fields(Zu6Dictionary& d) {
  append(d[Zu6Record::LensType], {{"POLARIZED", 1}, {"CONTRAST", 1}, {"RANGEADD", 1}, {"WAVEFRONT", 1}});
  append(d[Zu6Record::LensRange], {{"SPHSTEP", 1}, {"CYLSTEP", 1}, {"VARDEC", 2}});
  append(d[Zu6Record::LensGeo], {{"VARDEC", 2}, {"MINHORFAR", 5}, {"MINVERTFAR", 4}});
  // These become fields 12 and 13, the numbers zu6DataFiles puts into the price key.
  append(d[Zu6Record::LensPrice], {{"VALIDFROM", 8}, {"VALIDTO", 8}});
  append(d[Zu6Record::Options],
         {{"POLARIZED", 1}, {"CONTRAST", 1}, {"WAVEFRONT", 1}, {"GROUPDESC", 40}, {"SINGLE", 1}});
  // The first nine fields say for which lens and powers a row holds and form its key; the tenth is
  // the value.
  d[Zu6Record::BaseCurve] = fieldsOf({
      {"LENSCODE", 6},
      {"DIAM", 4},
      {"ELLIPTIC", 1},
      {"POWERFR", 5},
      {"POWERTO", 5},
      {"CYLFR", 4},
      {"CYLTO", 4},
      {"CYLPFR", 3},
      {"CYLPTO", 3},
      {"BASECURVE", 4},
  });
  // Like the names record below, described without columns, and its file entry has no table.
  d[Zu6Record::OrderOptionsRange] = fieldsOf({
      {"FTYPE", 1, kNotStored},
      {"CODE", 6, kNotStored},
      {"OOCODE", 4, kNotStored},
      {"VALMIN", 8, kNotStored},
      {"VALMAX", 8, kNotStored},
      {"VALSTEP", 8, kNotStored},
  });
  d[Zu6Record::OrderOptionsNames] = fieldsOf({
      {"OOCODE", 4, kNotStored},
      {"FDESCSHORT", 15, kNotStored},
      {"DESCLONG", 40, kNotStored},
  });
}

// ---- The data-file table ---------------------------------------------------

struct FileSpec {
  const char* fileName;
  Zu6Record record;
  // Empty, together with sqlTable and keys, for a file that is described but has no table here.
  const char* alias;
  const char* sqlTable;
  // Field positions counted from 1, so {1, 2} on LENSRANGE means LENSCODE and DIAM.
  std::initializer_list<int> keys;
};

// Both ends are included: range(1, 9) has nine numbers. A from above to gives an empty list.
std::vector<int> range(int from, int to) {
  std::vector<int> out;
  for (int i = from; i <= to; ++i) out.push_back(i);
  return out;
}

}  // namespace

// Compares the whole text, so "6.1" or an empty version gives the base layout just like any older
// number.
Zu6Layout zu6LayoutOf(std::string_view version) {
  return version == "6.10" ? Zu6Layout::V610 : Zu6Layout::Base;
}

// The sum stops at the first memo, and fields after one would not count. PACKAGE gives 149, and a
// MODELCODE of width 0 adds nothing.
std::size_t zu6FixedWidth(const Zu6Fields& fields) {
  std::size_t width = 0;
  for (const Zu6Field& f : fields) {
    if (f.type == 'M') break;
    width += static_cast<std::size_t>(std::max(0, f.width));
  }
  return width;
}

// Each value starts out empty. Names are padded to 30 characters, so a comparison by name must pad
// or trim its side.
Zu6Header zu6HeaderDictionary() {
  Zu6Header out;
  out.reserve(std::size(kHeader));
  for (const HeaderSpec& h : kHeader) out.push_back({platform::padR(h.name, kHeaderNameWidth), "", h.label});
  return out;
}

namespace {

// Editions whose old frame table has the layout of their own.
constexpr std::string_view kWubFrameLayout[] = {"WUB"};

}  // namespace

// Turns the raw setting texts into a layout and a model code width without reading any
// configuration itself. The table "NEW" decides first; the edition counts only for the old tables.
Zu6FrameSettings zu6FrameSettings(std::string_view frameTable, std::string_view modelCodeLen,
                                  std::string_view edition) {
  if (frameTable == "NEW") {
    // A width beyond any line the format could carry is a damaged setting.
    double width = platform::leadingNumber(modelCodeLen);
    // "12" gives 12, a negative number gives 0 and 5000 gives 999; a fraction is cut off. Clamping
    // before the cast keeps the value within what an int can hold.
    return {Zu6FrameLayout::New, static_cast<int>(std::clamp(width, 0.0, 999.0))};
  }
  // The 10 has no effect on the fields: both old layouts have a fixed MODELCODE width, 16 for WUB
  // and 10 for the other.
  return {config::editionIn(kWubFrameLayout, edition) ? Zu6FrameLayout::Wub : Zu6FrameLayout::Other, 10};
}

Zu6FrameSettings zu6FrameSettingsFromIni() {
  const config::Settings ini = config::lensSettings();
  // Without settings the structure's own defaults apply.
  if (!ini) return {};
  const std::string frameTable = ini.text("PRODUCT", "FRAMETABLE");
  // The edition is not needed for the new table, so it is passed empty. A missing length setting
  // counts as "10".
  if (frameTable == "NEW")
    return zu6FrameSettings(frameTable, ini.text("PRODUCT", "FRAME_MODELCODELEN", "10"), "");
  // The old tables have no width setting, and here the edition chooses between their two layouts.
  return zu6FrameSettings(frameTable, "", config::edition(ini).configuration());
}

// The order matters: the base lists are assigned first, and the 6.10 fields are appended to them
// last.
Zu6Dictionary zu6Dictionary(Zu6Layout layout, const Zu6FrameSettings& frame) {
  Zu6Dictionary d;
  d.header = zu6HeaderDictionary();
  fillBaseLists(d);
  d[Zu6Record::Frame] = frameFields(frame);
  if (layout == Zu6Layout::V610) append610Fields(d);
  return d;
}

// header, when given, receives the header entries of the same dictionary, which saves the caller
// from building a second one.
std::vector<Zu6FileEntry> zu6DataFiles(Zu6Layout layout, const Zu6FrameSettings& frame, Zu6Header* header) {
  Zu6Dictionary d = zu6Dictionary(layout, frame);
  if (header) *header = d.header;
  // The 17 entries have the indexes 0 to 16, and the code below reaches LENSPRICE as 2 and
  // BASECURVE as 17. A file added or moved here changes those numbers. Position 3 in the LENSRANGE
  // key is ELLIPTIC, which keeps the two rows of one diameter apart.
  static const FileSpec kBase[] = {
      {"LENSTYPE.DAT", Zu6Record::LensType, "LENSTYPE", "zu6_lenstype", {1}},
      // A range delivered round and elliptic is two rows of one diameter.
      {"LENSRANGE.DAT", Zu6Record::LensRange, "LENSRANGE", "zu6_lensrange", {1, 2, 3, 4, 5, 6, 7, 8, 12, 13}},
      {"LENSPRICE.DAT", Zu6Record::LensPrice, "LENSPRICE", "zu6_lensprice", {1, 2, 3, 4, 5, 6}},
      {"LENSGEO.DAT", Zu6Record::LensGeo, "LENSGEO", "zu6_lensgeo", {1, 2, 3, 4, 5}},
      {"OPTIONS.DAT", Zu6Record::Options, "OPTION", "zu6_option", {1}},
      {"OPTIONSCOLOR.DAT", Zu6Record::OptionsColor, "COLOR", "zu6_color", {1}},
      {"COMBINATION.DAT", Zu6Record::Combination, "COMBI", "zu6_combination", {1, 2, 3, 4, 5, 6}},
      {"INFORMATION.DAT", Zu6Record::Information, "INFO", "zu6_information", {1, 2, 3, 4}},
      {"PRODUCTGROUP.DAT", Zu6Record::ProductGroup, "", "", {}},
      {"ORDEROPTIONS.DAT", Zu6Record::OrderOptions, "", "", {}},
      {"TRANSLATION.DAT", Zu6Record::Translation, "", "", {}},
      {"OPTIONSPRICE.DAT", Zu6Record::OptionsPrice, "OPTPRICE", "zu6_optprice", {1, 2, 3, 4, 5, 6, 7}},
      {"CODESUBSTITUTION.DAT", Zu6Record::CodeSubstitution, "", "", {}},
      {"HEAD.DAT", Zu6Record::Head, "HEAD", "zu6_head", {1}},
      {"EXTENSION.DAT", Zu6Record::Extension, "EXT", "zu6_extension", {1, 2, 3, 4}},
      {"FRAME.DAT", Zu6Record::Frame, "PRODFRAME", "zu6_frame", {1, 2, 3, 4}},
      {"PACKAGE.DAT", Zu6Record::Package, "PACKAGE", "zu6_package", {1, 2, 3, 4}},
  };
  // BASECURVE has to stay first, because its key is set by index below.
  static const FileSpec k610[] = {
      {"BASECURVE.DAT", Zu6Record::BaseCurve, "BASECURVE", "zu6_basecurve", {}},
      {"ORDEROPTIONSRANGE.DAT", Zu6Record::OrderOptionsRange, "", "", {}},
      {"ORDEROPTIONSNAMES.DAT", Zu6Record::OrderOptionsNames, "", "", {}},
  };
  std::vector<Zu6FileEntry> out;
  // The keys are copied into a vector of the entry's own, so the replacements below do not touch
  // the static tables.
  auto add = [&](const FileSpec& s) {
    out.push_back({s.fileName, s.record, d[s.record], s.alias, s.sqlTable, std::vector<int>(s.keys)});
  };
  for (const FileSpec& s : kBase) add(s);
  if (layout == Zu6Layout::V610) {
    // The validity dates join the price key; they are fields 12 and 13 of the
    // 6.10 price line, so the key never points past the field list.
    out[2].keys = {1, 2, 3, 4, 5, 6, 12, 13};
    // Must run before the next line: index 17 does not exist until BASECURVE has been added.
    for (const FileSpec& s : k610) add(s);
    // Everything from LENSCODE to CYLPTO; BASECURVE, the tenth field, is the value looked up and
    // stays out of the key.
    out[17].keys = range(1, 9);
  }
  return out;
}

// ---- Forms for functions called by name ------------------------------------

Value toValue(const Zu6Fields& fields) {
  // A field becomes name, type, width, column and decimals: LENSCODE gives "LENSCODE", "C", 6,
  // "LENSCODE" and an empty value. The fifth place is kept for non-numeric fields too, so every
  // row has five entries.
  platform::Array out;
  out.reserve(fields.size());
  for (const Zu6Field& f : fields)
    out.push_back(Value::newArray({Value(f.name), Value(std::string(1, f.type)), Value(f.width),
                                   Value(f.column), f.type == 'N' ? Value(f.decimals) : Value()}));
  return Value::newArray(std::move(out));
}

Value toValue(const Zu6Header& header) {
  // Each entry becomes name, value and label, with the name still padded to 30.
  platform::Array out;
  out.reserve(header.size());
  for (const Zu6HeaderEntry& h : header)
    out.push_back(Value::newArray({Value(h.name), Value(h.value), Value(h.label)}));
  return Value::newArray(std::move(out));
}

Value toValue(const std::vector<Zu6FileEntry>& files) {
  // A file becomes name, field list, alias, SQL table and key list, with the fields nested as the
  // first form builds them. The record kind is left out, so a caller recognises a file by its
  // name.
  platform::Array out;
  out.reserve(files.size());
  for (const Zu6FileEntry& e : files) {
    // The positions stay counted from 1, and a file without a key gives an empty array, so the
    // fifth entry is an array for every file.
    platform::Array keys(e.keys.begin(), e.keys.end());
    out.push_back(Value::newArray({Value(e.fileName), toValue(e.fields), Value(e.alias), Value(e.sqlTable),
                                   Value::newArray(std::move(keys))}));
  }
  return Value::newArray(std::move(out));
}

}  // namespace orv::catalogue
