// The main page of the order information view: refraction, thicknesses,
// centration, product lines, reference, remark, customer and the shape field.
#include "windows/information/layouts/_INFOMAIN.h"

#include "windows/information/layouts/InfoRows.h"

namespace orv::windows::information {
namespace {

using namespace rows;

// clang-format off
constexpr ControlRow kRows[] = {
    label("CSPH", 24, 160, 40, 20, T(54)).right(),
    label("CZYL", 68, 160, 36, 20, T(55)).right(),
    label("CAXE", 104, 160, 44, 20, T(2)).right(),
    label("CADD", 148, 160, 44, 20, T(51)).right(),
    label("CPRS1", 192, 160, 44, 20, T(53) + L(" 1")).right(),
    label("CBAS1", 236, 160, 44, 20, T(52) + L(" 1")).right(),
    label("CRECHTS", 12, 136, 12, 20, T(7004)),
    label("CL", 12, 116, 12, 20, T(7005)),
    value("SPHERER", 24, 136, 40, 20).right(),
    value("SPHEREL", 24, 116, 40, 20).right(),
    value("CYLINDERR", 64, 136, 40, 20).right(),
    value("CYLINDERL", 64, 116, 40, 20).right(),
    value("AXISR", 104, 136, 44, 20).right(),
    value("AXISL", 104, 116, 44, 20).right(),
    value("ADDITIONR", 148, 136, 44, 20).right(),
    value("ADDITIONL", 148, 116, 44, 20).right(),
    value("PRISM1R", 192, 136, 44, 20).right(),
    value("PRISM1L", 192, 116, 44, 20).right(),
    value("BASE1R", 236, 136, 44, 20).right(),
    value("BASE1L", 236, 116, 44, 20).right(),
    label("CRECHTS1", 12, 80, 12, 20, T(7004)),
    label("CL1", 12, 60, 12, 20, T(7005)),
    value("PRODR", 40, 80, 584, 20),
    value("PRODL", 40, 60, 584, 20),
    value("REFERENCE", 104, 28, 520, 20),
    label("CPRS2", 280, 160, 44, 20, T(53) + L(" 2")).right(),
    label("CBAS2", 324, 160, 44, 20, T(52) + L(" 2")).right(),
    value("PRISM2R", 280, 136, 44, 20).right(),
    value("PRISM2L", 280, 116, 44, 20).right(),
    value("BASE2R", 324, 136, 44, 20).right(),
    value("BASE2L", 324, 116, 44, 20).right(),
    value("FORM", 628, 52, 120, 120).right(),
    label("CPD", 520, 160, 44, 20, T(27)).right(),
    label("CHOEHE", 564, 160, 60, 20, T(20)).right(),
    value("PDR", 536, 136, 44, 20).right(),
    value("PDL", 536, 116, 44, 20).right(),
    value("HEIGHTR", 580, 136, 44, 20).right(),
    value("HEIGHTL", 580, 116, 44, 20).right(),
    value("REMARK", 104, 4, 520, 20),
    label("CMITTEND", 384, 160, 44, 20, T(57)).right(),
    label("CRANDD", 428, 160, 44, 20, T(58)).right(),
    value("MDR", 384, 136, 44, 20).right(),
    value("MDL", 384, 116, 44, 20).right(),
    value("RDR", 428, 136, 44, 20).right(),
    value("RDL", 428, 116, 44, 20).right(),
    label("CBASISK", 472, 160, 44, 20, T(56)).right(),
    value("BASECURR", 472, 136, 44, 20).right(),
    value("BASECURL", 472, 116, 44, 20).right(),
    label("CREFERENZ", 12, 28, 88, 20, T(7016)),
    label("CBEMERKUNG", 12, 4, 88, 20, T(7001)),
    label("CKUNDE", 300, 28, 56, 20, T(7007)).right(),
    value("CUSTNAME", 360, 28, 264, 20),
    ControlRow("EDITREMINT", Family::UnderScoreButton).at(628, 4).size(108, 20).text(T(11232)),
    value("SECONDPAIR", 628, 28, 120, 20),
};
// clang-format on

}  // namespace

_INFOMAIN::_INFOMAIN(QWidget* parent, ui::Pos pos, ui::Size size, bool visible)
    : InformationPage("_INFOMAIN", controlTable(), parent, pos, size,
                      visible){ORV_INFOMAIN_CONTROLS(ORV_LAYOUT_BIND)}

      ui::LayoutTable _INFOMAIN::controlTable() {
  return kRows;
}

}  // namespace orv::windows::information
