#pragma once
// What the lens and option products read differently by edition, one named
// table each in LensProductEdition.cpp.
#include <string_view>

#include "config/Edition.h"

namespace orv::catalogue {

// The DBF catalogue's extra data of a product-check code (PRODUCT CHECK).
struct CatalogueExtras {
  std::string_view edition;
  // A lens code whose part from the fourth character is "020" is a stock RX lens.
  bool stockRxFromLensCode = false;
  // The lens's info rows are read; info type 80 says stock or stock RX.
  bool stockFromInfoRows = false;
  // Elliptic and knife edge are offered only by the exact option codes of
  // PRODUCT CODE_ELLIP and CODE_KNEDGE; info row 83001 lists further lens codes.
  bool edgeOptionsByExactCode = false;
  // A lens is made to order exactly when its ranges give a minimum diameter.
  bool madeToOrderByMinimumDiameter = false;
  // A reading lens (TYPE4 "R") without addition takes INDIVIDUAL.INI KYV ADDITION.
  bool readingAdditionFromSettings = false;
};
// The extras of the product check; none for a code without a row.
const CatalogueExtras& catalogueExtras(const config::Edition& edition);

// A lens is free-form exactly when its TYPE3 is "F" (PRODUCT CHECK, any part of "UWA#QAY").
bool freeFormByType3(const config::Edition& edition);
// A tint's filter group is its option's FILTER field, and its gradient comes
// from that field alone (PRODUCT CHECK or CONFIGURATION TYPE).
bool tintsByFilterField(const config::Edition& edition);
// A lens's tints are sorted by their texts (CONFIGURATION TYPE).
bool sortsTintsByText(const config::Edition& edition);
// A base curve list of 99 alone means no base curve is offered (CONFIGURATION TYPE).
bool baseCurve99MeansNone(const config::Edition& edition);
// Frames are described by the function JQX_GETFRAMEDESCR (CONFIGURATION TYPE).
bool describesFramesByFunction(const config::Edition& edition);

}  // namespace orv::catalogue
