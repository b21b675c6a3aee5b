// The UZU panel: Italian captions and four language texts; 28 controls.
#include "windows/selection/PanelClass.h"
#include "windows/selection/PanelRows.h"

namespace orv::windows::selection {
namespace {

using namespace rows;

// clang-format off
constexpr ControlRow kRows[] = {
    label("ORDERINFO", kArea, 0, 0, 0, 0, "Auftragsart"),
    label("DUMMY", kArea, -2, 0, 0, 0, "Lager"),
    area("ORDER", kArea, 5, 454, 160, 88),
    box("LSTANDARD", "ORDER", 24, 28, 140, 24, "Standard"),
    box("LREMEDGE", "ORDER", 24, 4, 140, 24, "Con telesagomatura"),
    box("LGLAZING", "ORDER", 0, 0, 0, 0, 60),
    box("LSPECT", "ORDER", 0, 0, 0, 0, 7),
    label("STATIC1", "ORDER", 0, 0, 0, 0, "Text"),
    area("MATERIAL", kArea, 5, 355, 146, 92),
    box("LPLASTIC", "MATERIAL", 24, 64, 140, 20, "Organiche"),
    box("LGLASS", "MATERIAL", 24, 44, 140, 20, "Minerali"),
    box("LPOLYCARB", "MATERIAL", 24, 24, 140, 20, "Policarbonato"),
    box("LTRIVEX", "MATERIAL", 24, 4, 140, 20, "Trivex"),
    right(area("GROUP", kArea, 5, 47, 160, 300)),
    box("LSINGLE", "GROUP", 24, 270, 120, 20, "Monofocali"),
    box("LPROGRESSIV", "GROUP", 24, 224, 120, 20, "Progressive"),
    box("LSPORT", "GROUP", 34, 250, 120, 20, "Sportive monofocali"),
    box("LOTHER", "GROUP", 0, 0, 0, 0, "Convenzionale"),
    box("LDEGRESSIV", "GROUP", 24, 148, 130, 20, "Occupazionali"),
    box("LMULTI", "GROUP", 24, 178, 100, 20, 23),
    label("LCONVSI", "GROUP", 0, 0, 0, 0, "Convenzionale"),
    box("LINDIVIDUAL", "GROUP", 0, 0, 0, 0, "Individuale"),
    box("LINDSI", "GROUP", 0, 0, 0, 0, "Individuale"),
    box("LSPORTSI", "GROUP", 0, 0, 0, 0, "Monofocali"),
    box("LSPORTPR", "GROUP", 34, 204, 140, 18, "Sportive progressive"),
    area("TYPE", kArea, 5, 16, 160, 48),
    box("LMARKE", "TYPE", 28, 28, 120, 20, 7010),
    box("LNETTO", "TYPE", 28, 4, 100, 20, "Netto"),
};
// clang-format on

}  // namespace

// One shared object, made on the first call and kept until the program ends. Captions in the table
// are not unique: LINDIVIDUAL and LINDSI both read "Individuale", LOTHER and LCONVSI both
// "Convenzionale". The member name tells such controls apart, the caption does not.
const PanelClass& selectionUZU() {
  // The height of 589 has to hold the blocks stacked upward: GROUP ends at 47 + 300 = 347,
  // MATERIAL runs from 355 to 447 and ORDER from 454 to 542. The frame of TYPE reaches 64 and so
  // overlaps GROUP, but the lowest sized box of GROUP begins at 47 + 148 = 195.
  static const PanelClass kClass{"_SELECTIONUZU", {306, 91}, {221, 589}, kRows};
  return kClass;
}

}  // namespace orv::windows::selection
