#pragma once
// The number fields of a retail page before one of its bar buttons acts.
#include <vector>

class QWidget;

namespace orv::ui {
class XG_DesignSLE;
}

namespace orv::windows::retail {

// A field's template runs when the field loses the focus, and the bar's
// buttons take none: so before a button stores or calculates anything, the
// field that still has the focus (or, from its own kill-focus handler, the
// field being left) is brought into the form its template writes, the value
// it then shows being the one stored. A text that is no number ("," counts
// as the decimal point) is refused in words with the field focused; false
// then, and nothing may be stored.
bool commitNumberFields(const std::vector<ui::XG_DesignSLE*>& fields, QWidget* owner,
                        const ui::XG_DesignSLE* leaving = nullptr);

}  // namespace orv::windows::retail
