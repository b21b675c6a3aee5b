#pragma once
// What production does with an order by edition: the automatic control,
// the automatic components, the translation and the order read from a VCA
// job. All follow CONFIGURATION TYPE.
#include <string_view>

#include "config/Edition.h"

namespace orv::production {

// ---- the automatic order control ---------------------------------------------------------------
// What a remark of the order does to the control.
enum class RemarkRule {
  BySetting,            // as CONTROL NOREMARK says
  ExemptWhenReference,  // none when the remark is the reference (and no "DUPLICATE")
  Exempt,               // never holds the order
  Holds,                // always holds the order
};
struct ControlRule {
  std::string_view edition;
  bool checksShape = false;              // whatever CONTROL CHECKSHAPE says
  bool shapeFaultsAreErrors = false;     // whatever CONTROL NOSHAPEERROR says
  bool missingShapeKeepsStatus = false;  // a missing shape is an error number only
  RemarkRule remark = RemarkRule::BySetting;
  bool defaultCustomer = false;   // an order without customer takes SALES CUSTOMER
  bool guwUsers = false;          // a GUW user's order: customer group 1/0 when unknown, side remarks hold it
  bool individualLimits = false;  // the individual and frame limits of LDS.INI
  bool holdsForOutsideInterface = false;  // an order for an outside interface is held
  bool alwaysEdiControl = false;          // every order is held for EDI control
};
ControlRule controlRule(const config::Edition& edition);
// Prices are not checked, whatever CONTROL CHECKPRICE says. Any part of the
// list counts, as the control always matched it; the empty code none.
bool skipsPriceCheck(const config::Edition& edition);

// ---- automatic components ----------------------------------------------------------------------
// Edging takes its option variant from the frame and edge types and the entry.
bool edgingVariantByFrame(const config::Edition& edition);
// Mounting, prism and further components follow the laboratory's frame type
// in the order's memo instead of the option positions.
bool componentsByLabFrameType(const config::Edition& edition);
// An order of type "W" gets no automatic components.
bool noComponentsForOrderTypeW(const config::Edition& edition);
// An option the catalogue calls a tint (02) keeps the entry's own type.
bool keepsEntryTypeOfTints(const config::Edition& edition);

// ---- translation -------------------------------------------------------------------------------
// A component the translation does not know (-2250) is no error.
bool untranslatedComponentIsNoError(const config::Edition& edition);

// ---- the order read from a VCA job -------------------------------------------------------------
// The job's CLIENT is also the outside order number.
bool outsideNumberFromClient(const config::Edition& edition);
// A frame not found by FRAM is looked up by its item number (sales_frame);
// the edition's variants (a longer code of the same beginning) too.
bool framesByItemNumber(const config::Edition& edition);
// A frame not found by FRAM takes the host's shape of that number; the
// edition's variants too.
bool hostShapeByFrameNumber(const config::Edition& edition);

}  // namespace orv::production
