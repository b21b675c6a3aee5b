// The individual information page of the ZUW types, in three columns. Each
// control of a parameter row carries the row's key, so the view moves, shows
// and hides rows from this table; the third column lies beyond the page
// until the view moves its rows.
#include "windows/information/layouts/_INFOINDZUW.h"

#include "windows/information/layouts/InfoRows.h"

namespace orv::windows::information {
namespace {

using namespace rows;

// clang-format off
constexpr ControlRow kRows[] = {
    value("INITIAL", 160, 24, 44, 20).key("INITIAL"),
    value("PROGLENGTH", 160, 44, 44, 20).key("PROGRESSIONLENGTH"),
    label("CINITIAL", 16, 24, 132, 20, T(78)).key("INITIAL"),
    label("CPROGRESSION", 16, 44, 132, 20, T(77)).key("PROGRESSIONLENGTH"),
    label("CMM", 240, 44, 36, 20, T(7022)).key("PROGRESSIONLENGTH"),
    value("PANTO", 160, 64, 44, 20).key("PANTOSCOPIC"),
    value("READDIST", 160, 104, 44, 20).key("OBJECTDIST"),
    value("FACEFORM", 160, 84, 44, 20).key("FACEFORMANGLE"),
    label("CNOD", 16, 104, 132, 20, T(94)).key("OBJECTDIST"),
    label("CFASSUNGSSCHEIBENWINKEL", 16, 84, 132, 20, T(91)).key("FACEFORMANGLE"),
    label("CINKLINATION", 16, 64, 132, 20, T(92)).key("PANTOSCOPIC"),
    label("CGRAD", 240, 64, 36, 20, T(7110)).key("PANTOSCOPIC"),
    label("CMM6", 240, 104, 36, 20, T(7196)).key("OBJECTDIST"),
    label("CGRAD1", 240, 84, 36, 20, T(7110)).key("FACEFORMANGLE"),
    value("HSAR", 148, 144, 40, 20).key("CVD"),
    label("CHORNHAUTSCHEITELABSTAND", 16, 144, 132, 20, T(151)).key("CVD"),
    label("CMM2", 240, 144, 36, 20, T(7022)).key("CVD"),
    value("INSETR", 148, 124, 40, 20).key("INSET"),
    label("CINSET", 16, 124, 132, 20, T(155)).key("INSET"),
    label("CMM3", 240, 124, 36, 20, T(7022)).key("INSET"),
    label("CRECHTS", 140, 164, 48, 20, T(7002)),
    label("CLINKS", 192, 164, 44, 20, T(7003)),
    value("HSAL", 192, 144, 40, 20).key("CVD"),
    value("INSETL", 192, 124, 40, 20).key("INSET"),
    label("CDESIGNCODE", 348, 144, 132, 20, T(212)).key("DESIGNCODE"),
    value("DESIGNCODE", 492, 144, 116, 20).key("DESIGNCODE"),
    label("CCORRCODE", 348, 124, 132, 20, T(211)).key("CORRIDORCODE"),
    value("CORRIDORCODE", 492, 124, 116, 20).key("CORRIDORCODE"),
    label("CDERC", 16, 4, 132, 20, T(202)).key("DERC"),
    value("DERCR", 148, 4, 40, 20).key("DERC"),
    value("DERCL", 192, 4, 40, 20).key("DERC"),
    label("CMM4", 240, 4, 36, 20, T(7022)).key("DERC"),
    label("CCAP", 348, 104, 132, 20, T(201)).key("CAP"),
    value("CAP", 492, 104, 44, 20).key("CAP"),
    label("CGRAD2", 572, 104, 36, 20, T(7110)).key("CAP"),
    label("CNVB", 348, 84, 132, 20, L("NVB")).key("NVB"),
    value("NVB", 492, 84, 116, 20).key("NVB"),
    label("CDOMEYE", 348, 64, 132, 20, T(213)).key("DOMEYE"),
    value("DOMEYE", 492, 64, 116, 20).key("DOMEYE"),
    label("CPHORIA", 348, 44, 132, 20, L("Phoria")).key("PHORIA"),
    value("PHORIAR", 480, 44, 40, 20).key("PHORIA"),
    value("PHORIAL", 524, 44, 40, 20).key("PHORIA"),
    label("CDPT1", 572, 44, 36, 20, T(161)).key("PHORIA"),
    label("CDEGRESSION", 348, 24, 132, 20, T(139)).key("DEGRESSION"),
    value("DEGRESSIONR", 480, 24, 40, 20).key("DEGRESSION"),
    value("DEGRESSIONL", 524, 24, 40, 20).key("DEGRESSION"),
    label("CDPT2", 572, 24, 36, 20, T(161)).key("DEGRESSION"),
    label("CVMAP", 348, 4, 132, 20, L("VMAP")).key("VMAP"),
    value("VMAP", 492, 4, 116, 20).key("VMAP"),
    label("CDESIGNTYPE", 680, 144, 132, 20, L("Design type")).key("DESIGNTYPE"),
    value("DESIGNTYPE", 824, 144, 116, 20).key("DESIGNTYPE"),
    label("CNVS", 680, 104, 132, 20, L("Near vision sensitivity")).key("NVS"),
    value("NVS", 824, 104, 116, 20).key("NVS"),
    label("CFVS", 680, 124, 132, 20, L("Far vision sensitivity")).key("FVS"),
    value("FVS", 824, 124, 116, 20).key("FVS"),
    label("CEDGEBLEND", 680, 84, 132, 20, L("Edge blending")).key("EDGEBLEND"),
    value("EDGEBLEND", 812, 84, 40, 20).key("EDGEBLEND"),
    value("LENTIDIA", 856, 84, 40, 20).key("EDGEBLEND"),
    label("CMM5", 904, 84, 36, 20, L("mm")).key("EDGEBLEND"),
    label("CLENTIANG", 680, 64, 132, 20, T(218)).key("LENTIANG"),
    value("LENTIANG", 824, 64, 44, 20).key("LENTIANG"),
    label("CGRAD3", 904, 64, 36, 20, T(7110)).key("LENTIANG"),
    label("CFINEEDGE", 680, 44, 132, 20, L("FineEdge")).key("FINEEDGE"),
    value("FINEEDGE", 824, 44, 116, 20).key("FINEEDGE"),
};
// clang-format on

}  // namespace

// Binding uses the control's name, not its row key, and the two often differ: PROGLENGTH has the
// key PROGRESSIONLENGTH, READDIST has OBJECTDIST, and HSAR and HSAL share CVD. Code that works
// with a member needs the name, while code that handles a whole row needs the key. Mixing them up
// would miss the control or pick the wrong group.
_INFOINDZUW::_INFOINDZUW(QWidget* parent, ui::Pos pos, ui::Size size, bool visible)
    : InformationPage("_INFOINDZUW", controlTable(), parent, pos, size,
                      visible){ORV_INFOINDZUW_CONTROLS(ORV_LAYOUT_BIND)}

      // A key has to be on every control of its row, or the one without it would be left behind
      // when the row is moved or hidden. EDGEBLEND shows this: the caption, the values EDGEBLEND
      // and LENTIDIA and the unit CMM5 all carry it. Only CRECHTS and CLINKS have no key, since
      // they head the eye columns and belong to no single parameter.
      ui::LayoutTable _INFOINDZUW::controlTable() {
  // The three columns repeat one grid at a distance of 332: captions start at 16, 348 and 680,
  // wide values at 160, 492 and 824, units at 240, 572 and 904. A row thus keeps its inner spacing
  // when all its controls shift by the same amount: DESIGNTYPE, with caption 680 and value 824,
  // would land on 348 and 492. Rows are 20 apart from y 4 to 144. Values 116 wide also cover the
  // unit's place, 492 + 116 = 572 + 36 = 608, so such rows have no unit label.
  return kRows;
}

}  // namespace orv::windows::information
