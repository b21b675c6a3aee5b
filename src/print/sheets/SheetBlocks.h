#pragma once
// The blocks of the standard order sheet: each turns the order and the sheet
// values into the rows of its tables, without a printer.
#include <string>
#include <vector>

#include "print/SheetParts.h"
#include "print/sheets/PrintOrderVqr.h"

namespace orv::print {

// Slot 1: customer, reference, order number and order kind.
SheetTable headerBlock(const SheetValues& v);
// Slots 2 and 4: refraction of both sides; diameters, thicknesses, base curve.
SheetTable refractionBlock(const SheetValues& v);
SheetTable lensValuesBlock(const SheetValues& v);
// Slot 5: the individual parameters in the layout of the order's type;
// sets v.tallIndividual for the six-row tables.
SheetTable individualBlock(SheetValues& v);
// Slot 3: lens products and options; remarkLine receives the remark the
// frame block prints (order sheets only). error, when given, has the words of
// a description its catalogue's index could not give (else it is cleared).
SheetTable productsBlock(const SheetValues& v, std::string& remarkLine, std::string* error = nullptr);
// Appends the frame, remark, notice, entry-file and error rows to the
// products table of an order sheet. Returns why the frame could not be
// described (its catalogue look-up cut short), in the user's words; else "".
std::string frameBlock(const SheetValues& v, SheetTable& products, const std::string& remarkLine);

// Slots 6 and 10: box, decentration, DBL, drill-hole thickness and the
// correction row; edge type, bevel (seen from the back), groove, pin bevel
// and polish.
SheetTable shapeBlock(const SheetValues& v);
SheetTable edgingBlock(const SheetValues& v);
// Slots 7 and 8 of a calculation sheet: the thickness at each drill hole,
// two holes a row; empty without holes and where the edition prints none
// (sheet::calculationPrintsDrillHoles).
void drillHoleBlock(const SheetValues& v, SheetTable& right, SheetTable& left);
// Slot 9 of a calculation sheet: the 7 x 11 result table.
SheetTable resultBlock(const SheetValues& v);
// Slot 11 where the edition prints it (sheet::printsPdHeightTable): PD and
// height of both sides; NIL rows elsewhere.
SheetTable pdHeightBlock(const SheetValues& v);

}  // namespace orv::print
