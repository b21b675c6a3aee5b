#pragma once
// What the b2bOptic document and its import do by edition, each decision
// named once. All follow CONFIGURATION TYPE unless said otherwise.
#include "config/Edition.h"

namespace orv::formats::b2boptic {

// ---- writing a document ------------------------------------------------------------------------
// customersOrderId is the host order number.
bool hostNumberAsCustomersOrderId(const config::Edition& edition);
// The CREATE stamp is written in the CREATEXMLDATETIME form.
bool fixedCreationStamp(const config::Edition& edition);
// multiplePair carries the order's remark and remark key.
bool multiplePairFromRemark(const config::Edition& edition);
// Nidek tracer data converted on the way out are padded to 2304 digits.
bool padsNidekTracerData(const config::Edition& edition);
// The frame tilt goes out as frame bow angle unless the section's XMLZTILT says.
bool writesFrameTilt(const config::Edition& edition);
// The own "JQX" format leaves out the individual lines of the experimental block.
bool ownFormatOmitsIndividualLines(const config::Edition& edition);
// The side's engraving text goes into the experimental block.
bool writesEngravingText(const config::Edition& edition);

// ---- reading a document ------------------------------------------------------------------------
// The customer number is the id's leading number, not the id right aligned.
bool customerNumberAsNumber(const config::Edition& edition);
// An order of that software takes the customer's number from its item party.
// Any part of "UWA#QAY" counts, as imports always matched it; the empty code none.
bool customerNumberFromItemParty(const config::Edition& edition);
// The distributor's order id is taken as outside number even over one set before.
bool distributorsOrderIdAlways(const config::Edition& edition);
// A KASTO frame is ordered from supplier QZT by model, width, bridge and colour.
bool kastoFramesByModel(const config::Edition& edition);
// A shape taken from the document drops the frame number and the shape id.
bool takenShapeDropsShapeId(const config::Edition& edition);
// A WFS lens in the first code place is ordered without cut to order.
bool wfsLensWithoutCutToOrder(const config::Edition& edition);
// The PRODUCT GLASANT and NYLOR coatings get the component types 66 and 67.
bool glasantAndNylorTypes(const config::Edition& edition);
// Coating 778 gets component type 61 (MEROVANT TYPE).
bool coating778AsType61(const config::Edition& edition);
// The centring reference (near or far) of the distances is kept.
bool keepsCentringReference(const config::Edition& edition);
// An elliptic diameter gives the side half its difference as decentration.
bool decentresEllipticDiameter(const config::Edition& edition);

// What a virtual lens does to the side; any other edition does not order it.
enum class VirtualLens { NotOrdered, IndividualMark, SideMark };
VirtualLens virtualLens(const config::Edition& edition);

}  // namespace orv::formats::b2boptic
