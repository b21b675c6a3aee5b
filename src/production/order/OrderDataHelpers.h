#pragma once
// Helpers that bring an order's data up to date without a user: catalogue
// values of imported sides and the price components of a rebuilt component
// list, the translation of component codes to and from another system
// (system_translation), the supplier of an imported lens code, production
// values and import defaults, the automatic fitting height and the resizing
// of traced shapes.
//
// Reached by name as methods of Order_Header and Order_Side
// (registerOrderDataMethods), which also puts the order import's typed
// edges in (formats/exchange/ImportProduction.h); the order area links
// none of this.
#include <optional>
#include <string>
#include <vector>

#include "data/RecordValue.h"
#include "platform/runtime/Value.h"

namespace orv::order {
class Order_Header;
class Order_Side;
}  // namespace orv::order

namespace orv::production {

class Production_Header;
class Production_Side;

// ---- Catalogue values and price components

// Material, group and stock values of the lens from the catalogue, and each
// option's component type (below 20) as the catalogue gives it; edition
// "KIWCH" keeps an option's type where the catalogue says tint ("02"). A
// look-up the DBF catalogue's index cut short stops there: its words go to
// error and to the order's cError, the entries after it are not looked up.
order::Order_Side& addProductInfo(order::Order_Side& side, const std::string& edition = {},
                                  std::string* error = nullptr);

// The price components of the old list move to the entries of the current
// list: an old entry goes first to an entry of its type and code, else to
// one of its type alone, and serves one entry at most. Entries without an
// old one get blank components {"", 0, 0, 0, 0}.
order::Order_Side& mergePriceComp(order::Order_Side& side, const platform::Array& oldCode,
                                  const platform::Array& oldPriceComp);

// ---- Component code translation

// Fills the extended codes from the supplier codes (forward: "S2H", "L2E",
// "S2C") or the other way (backward: "H2S", "E2L", "C2S"). A missing
// direction is "L2E"; an empty one returns false at once. An empty list means
// the side's own aCode (changed in place). False when a failed translation
// was recorded in the order's error fields.
bool TranslateComponents(order::Order_Side& side, const std::optional<std::string>& direction = std::nullopt,
                         platform::ArrayPtr codes = nullptr, const std::string& system = "VQR",
                         bool diameter = true, bool optionOnly = false);
// The 1-based record of a lookup result to take; 0 when none fits.
int checkTranslationValue(order::Order_Side& side, const data::RecordRows& rows);
// Addition, degression or progression length of a record of kind "I";
// false when the record carries no individual value.
bool addTranslationValue(order::Order_Side& side, const data::RecordRow& row, bool deg2add);
// Writes the failure of one entry into the order's error fields; false.
bool checkTranslationError(order::Order_Side& side, const platform::Array& entry);

// ---- Supplier of an imported lens code

// The first supplier of the list whose catalogue (DBF or SQL, as the
// installation keeps it) holds the ordered lens code becomes the order's
// supplier. False when a look-up its index or server could not answer stops
// the search: the supplier stays as it was, and error (when given) has the
// user's words; else true and error cleared.
bool getSupplier(order::Order_Header& order, const std::vector<std::string>& suppliers,
                 std::string* error = nullptr);

// ---- Production values and import defaults

bool setProduction(order::Order_Header& order, const Production_Header& production, bool masks,
                   bool baseCurve);
bool setProduction(order::Order_Side& side, const Production_Side& production, bool masks, bool baseCurve);
bool set_Add_Data(order::Order_Header& order, const std::string& ordNumb = {},
                  const std::string& custNumb = {}, const std::string& supplier = {},
                  const std::string& user = {}, const std::string& entryFile = {});
void set_Add_Data(order::Order_Side& side);

// ---- Fitting height and shape resizing

bool setHeightAuto(order::Order_Header& order);
bool setHeightAuto(order::Order_Side& side);
// Target boxes {width, height}; an empty one means the box stored with that
// side's shape. False without a shape or with tracer data that cannot be
// decoded.
bool resizeShape(order::Order_Header& order, const platform::Array& boxR = {},
                 const platform::Array& boxL = {});

// Binds the methods above (and the duplicate check) to the order classes.
void registerOrderDataMethods();

}  // namespace orv::production
