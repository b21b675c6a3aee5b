#pragma once
// The selection panel's boxes as the page's side operations see them: a
// member the shown panel lacks (or no panel) is skipped, reads not ticked
// and is the same as no control. Panel boxes are designed check boxes or
// designed radio boxes.
#include <QWidget>
#include <string_view>

namespace orv::windows::order {
class Lens;
}

namespace orv::windows::order::lens {

// The panel's control of that name, or null.
QWidget* panelMember(const Lens& page, std::string_view name);
bool isTicked(const QWidget* box);
bool isBoxEnabled(const QWidget* box);
// Sets the state without running the box's action.
void tick(QWidget* box, bool on = true);
void enableBox(QWidget* box, bool on);
// The second-group mark: picture 111, the state unchanged.
void markSecond(QWidget* box);

}  // namespace orv::windows::order::lens
