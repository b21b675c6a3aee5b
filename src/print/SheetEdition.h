#pragma once
// What the order sheets print by the edition, one function per decision,
// each saying which key it reads. "The sheet's code" is MEROVANT TYPE, or
// CONFIGURATION TYPE when that key is missing (editionCode()), as the
// sheets have always taken it.
#include <string>

namespace orv::config {
class Edition;
}

namespace orv::print::sheet {

// ---- which sheet ------------------------------------------------------------------------------
// The local sheet (PrintOrder_ZOX) is printed instead of the standard one
// (CONFIGURATION TYPE).
bool printsLocalSheet(const config::Edition& edition);

// ---- by the sheet's code --------------------------------------------------------------------
// The PD is followed by the centring letter, N for near vision, else F. A
// code that holds KWE anywhere counts.
bool marksCentring(const config::Edition& edition);
// An "E" record lists the atelier among the products; a code that holds KWE
// anywhere counts.
bool listsAtelier(const config::Edition& edition);
// Whether a sheet of the kind prints the frame table (with CONFIGURATION
// FRAME and a shape given): some editions print it on order sheets ("O") only.
bool printsFrameTable(const config::Edition& edition, const std::string& kind);
// The calculation sheet prints the drill hole tables.
bool calculationPrintsDrillHoles(const config::Edition& edition);
// The calculation sheet's results give the thickness along the contour and
// the last result column.
bool calculationPrintsThickness(const config::Edition& edition);
// The local sheet draws the shapes in the larger area, 1800 by 900.
bool drawsLargeShapes(const config::Edition& edition);
// The logo sits lower on the sheets of the edition's order-desk users.
bool lowersLogoForDeskUsers(const config::Edition& edition);
// The SQL header shows the outside order number, and the consumer for the
// order-desk users.
bool headerShowsConsumer(const config::Edition& edition);
// The sheet is printed for customer 999999 "Quillan Optical", the job number
// as its reference.
bool printsForQuillan(const config::Edition& edition);
// Slot 11, the PD and height of both sides, is printed.
bool printsPdHeightTable(const config::Edition& edition);
// The diameter of a CTO side is printed as "opt.".
bool optionalDiameterForCto(const config::Edition& edition);
// The lens values table has no base curve caption.
bool hidesBaseCurveCaption(const config::Edition& edition);
// The edging table's heading names only the material and the polish.
bool edgingHeadsMaterialAndPolishOnly(const config::Edition& edition);
// The shape drawing draws the design details' reference lines.
bool drawsReferenceLines(const config::Edition& edition);

// ---- by CONFIGURATION TYPE --------------------------------------------------------------------
// The customer is looked up whatever MEROVANT MODE and the store say.
bool looksUpCustomer(const config::Edition& edition);
// The shape table and the tables below it stand 200 higher.
bool raisesShapeTable(const config::Edition& edition);
// The sheet has the footer line and the logo.
bool printsFooterAndLogo(const config::Edition& edition);
// The footer names the program and its version.
bool footerNamesProgram(const config::Edition& edition);
// A job with no number and no reference is named "Print Job".
bool namesUnnumberedJobPrintJob(const config::Edition& edition);
// The logo stands further left and higher: 500 from the right, 200 from the top.
bool movesLogoUpLeft(const config::Edition& edition);
// The barcode is printed whatever CONFIGURATION PRINTBARCODE says.
bool alwaysPrintsBarcode(const config::Edition& edition);
// The order member the barcode encodes.
const char* barcodeMember(const config::Edition& edition);
// How the frame line describes the frame.
enum class FrameText {
  ByMaker,              // the maker of FRAME.INI FSUPPLIER, the model and the colour
  ByModelAndReference,  // the model, the colour and the frame's reference
  FromCatalogue,        // the edition's frame catalogue and the shape
};
FrameText frameText(const config::Edition& edition);
// For the order-desk users the frame block notices a balance lens and a base curve.
bool noticesBalanceLenses(const config::Edition& edition);
// The order's error text is printed in bold. A part of the list counts, as
// it always did.
bool printsOrderError(const config::Edition& edition);
// The edging table gives the bevel, the groove and the pins.
bool edgingShowsBevel(const config::Edition& edition);
// The QE2 individual table is printed in 8 point.
bool smallQe2Table(const config::Edition& edition);

// ---- by PRODUCT CHECK -------------------------------------------------------------------------
// The individual table stands at least 800 right of the lens values, not 980.
bool individualTableCloser(const config::Edition& edition);
// The remark line is captioned (text 7001) and keeps its blanks.
bool captionsRemark(const config::Edition& edition);

}  // namespace orv::print::sheet
