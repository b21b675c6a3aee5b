#pragma once
// Which option boxes of one side a lens product offers: hard, clean, UV,
// CTO, knife edge and the add-ons, and the fields that go with them.
#include <optional>

namespace orv::catalogue {
class LensProduct;
}

namespace orv::windows::order::lens::rules {

// How a box is set.
enum class BoxSet {
  Offer,          // enabled, tick kept
  OfferUnticked,  // enabled; a box that was disabled loses its tick
  Withdraw,       // disabled, unticked
  Preset,         // enabled, ticked
  LockTicked,     // disabled, ticked
  Show,           // disabled, showing `ticked`
};

struct BoxRule {
  BoxSet set = BoxSet::Withdraw;
  bool ticked = false;  // for Show

  bool operator==(const BoxRule&) const = default;
};

// The edition's part in the rules, decided by the page.
struct OptionEdition {
  bool ctoOffered = true;          // an edition may order no CTO at all
  bool knifeEdge = false;          // the knife-edge box is in use
  bool noCtoClearsEdge = false;    // without CTO the edge thickness goes
  bool noCtoClearsCentre = false;  // ... and with it the centre thickness
  bool includedLocked = false;     // options the lens type includes are locked ticked
};

struct SideOptions {
  BoxRule hard, clean, uv, cto;
  std::optional<BoxRule> knifeEdge;  // none: the box is left alone
  // The plain add-on rules, for the editions without their own.
  BoxRule addOn1, addOn2, addOn3;
  bool clearEdgeThickness = false, clearCentreThickness = false;
  // The free further options (field and button) are enabled.
  bool furtherOptions = false;
};

SideOptions sideOptions(const catalogue::LensProduct& product, const OptionEdition& edition);

}  // namespace orv::windows::order::lens::rules
