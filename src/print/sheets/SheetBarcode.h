#pragma once
// The order number as a barcode with its digits under the bars, drawn onto
// the page of the standard order sheet. Section BARCODE of MEROVANT.INI
// gives the symbology (TYPE), the bar width (LEN times WIDTH, at most 85 mm),
// a shift to the right (OFFSET) and the check-digit flag (CHECKSUM).
#include <string>

#include "platform/runtime/Value.h"
#include "ui/PresentationSpace.h"

namespace orv::print {

class XG_Print;

// position: where the bars stand (their lower-left corner), moved right by
// OFFSET. The member encoded is the edition's (sheet::barcodeMember), cOrdNumbH
// unless it names another.
// An EAN-13 text longer than 12 characters prints nothing (one log line).
void PRINTBARCODE(XG_Print& job, const platform::Value& order, ui::PagePoint& position);

// The code text of the order and its plain text for under the bars; false
// (nothing to print) for an EAN-13 text over 12 characters.
bool barcodeTexts(const platform::Value& order, std::string& code, std::string& plain);

}  // namespace orv::print
