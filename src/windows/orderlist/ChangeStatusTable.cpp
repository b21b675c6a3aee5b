// The status change dialog's 18 controls: the one place where they are written.
#include "ui/LayoutTable.h"
#include "windows/orderlist/_ChangeStatus.h"

namespace orv::windows::orderlist {
namespace {

using ui::Caption;
using ui::ControlRow;
using ui::Family;

// The height of 24 matches radio(), so a button and its label given the same y line up. Labels
// start at x 28, clear of the button, which spans 4 to 20.
constexpr ControlRow label(std::string_view name, std::string_view parent, int x, int y, int w, Caption c) {
  return ControlRow(name, Family::Static).in(parent).at(x, y).size(w, 24).text(c);
}
// The button has no caption of its own; the label row after it carries the wording.
constexpr ControlRow radio(std::string_view name, std::string_view parent, int x, int y) {
  return ControlRow(name, Family::Radio).in(parent).at(x, y).size(16, 24).tab();
}
// A captionless frame that other rows name as their parent. Their positions count from its corner:
// RBMark at 4, 32 in TYPE at 52, 208 lands at 56, 240.
constexpr ControlRow area(std::string_view name, int x, int y, int w, int h) {
  return ControlRow(name, Family::Static).at(x, y).size(w, h);
}
// RBPrepRequ and RBRequPrep pass the same two numbers in opposite order, so both directions share
// their wording.
constexpr Caption arrow(int from, int to) {
  return Caption::text(from) + Caption::literal(" -> ") + Caption::text(to);
}

// clang-format off
constexpr ControlRow kRows[] = {
    ControlRow("cStatusaenderung", Family::Static).at(32, 272).size(228, 20).text(10059),
    area("TYPE", 52, 208, 208, 60),
    radio("RBMark", "TYPE", 4, 32),
    label("CMARKIERTE", "TYPE", 28, 32, 176, Caption::text(7040)),
    radio("RBAll", "TYPE", 4, 4),
    label("CALLEAUFTRAEGE", "TYPE", 28, 4, 172, Caption::text(7039)),
    ControlRow("cStatusaendern", Family::Static).at(32, 168).size(228, 20).text(7038),
    area("STATIC1", 52, 12, 256, 148),
    radio("RBPrepRequ", "STATIC1", 4, 124),
    label("CVORBEREITETENTWURF", "STATIC1", 28, 124, 224, arrow(7033, 7024)),
    radio("RBRequPrep", "STATIC1", 4, 96),
    label("CENTWURFVORBEREITET", "STATIC1", 28, 96, 176, arrow(7024, 7033)),
    radio("RBOrdrDelv", "STATIC1", 4, 68),
    label("CBESTELLTGELIEFERT", "STATIC1", 28, 68, 180, arrow(7023, 7025)),
    radio("RBPrepOrdM", "STATIC1", 4, 36),
    label("CBESTELLTGELIEFERT1", "STATIC1", 28, 36, 224, arrow(7033, 7047)),
    radio("RBArchive", "STATIC1", 4, 4),
    label("cArchivierung", "STATIC1", 28, 4, 224, Caption::text(10240)),
};
// clang-format on

}  // namespace

// kRows has static storage, so its rows stay valid however long the table is used.
ui::LayoutTable _ChangeStatus::controlTable() { return kRows; }

}  // namespace orv::windows::orderlist
