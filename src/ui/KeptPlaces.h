#pragma once
// A designed page given another size keeps its controls where the runtime
// keeps them: each at its distance from the page's lower-left corner. A
// bar along the right edge moves with that edge and takes the page's
// height, and a panel that reached the top keeps reaching it, so a page
// dragged to a size lays itself out as one made at that size.
#include <QWidget>

namespace orv::ui {

// From now on each new size of page moves its direct controls so; the
// size it has now counts as laid out.
void keepPlacesOnResize(QWidget* page);

}  // namespace orv::ui
