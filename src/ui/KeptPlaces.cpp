#include "ui/KeptPlaces.h"

#include <QEvent>
#include <algorithm>
#include <cmath>

#include "ui/Geometry.h"
#include "ui/VQ_Controlbar.h"

namespace orv::ui {
namespace {

// Watches the page's size and moves its controls by what it changed since
// the last layout: a hidden page gets its resize only when shown, without
// the size it had.
class PlaceKeeper : public QObject {
 public:
  static constexpr const char* kName = "orvPlaceKeeper";
  explicit PlaceKeeper(QWidget* page) : QObject(page), page_(page), laidOut_(page->size()) {
    setObjectName(kName);
    page->installEventFilter(this);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == page_ && (event->type() == QEvent::Resize || event->type() == QEvent::Show)) fit();
    return false;
  }

 private:
  void fit() {
    const QSize now = page_->size();
    const QSize was = laidOut_;
    if (now == was) return;
    laidOut_ = now;
    const int dw = now.width() - was.width();
    const int dh = now.height() - was.height();
    // Each control placed by the layout keeps its lower-left place by
    // itself (ui::place); what follows an edge is moved or stretched here.
    for (QWidget* w : page_->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
      if (w->isWindow() || !isPlaced(w)) continue;
      Pos pos = currentPos(w);
      Size size = currentSize(w);
      const bool alongRight = pos.x > was.width() / 2 && pos.x + size.w >= was.width() - 2;
      const bool toTop = pos.y + size.h >= was.height() - 2;
      if (!alongRight && !toTop) continue;
      if (alongRight) pos.x += dw;
      if (toTop) size.h = std::max(0, size.h + dh);
      place(w, pos, size);
      if (auto* bar = dynamic_cast<VQ_Controlbar*>(w)) {
        bar->setSize(size);
        bar->fitButtons();
      } else if (toTop) {
        // What a panel up to the top holds (the supplier's logo) stays in its middle.
        for (QWidget* c : w->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
          if (!c->isWindow() && isPlaced(c)) {
            const Pos at = currentPos(c);
            setPos(c, {at.x, at.y + static_cast<int>(std::floor(dh / 2.0))});
          }
      }
    }
  }

  QWidget* page_;
  QSize laidOut_;
};

}  // namespace

void keepPlacesOnResize(QWidget* page) {
  if (page && !page->findChild<QObject*>(PlaceKeeper::kName, Qt::FindDirectChildrenOnly))
    new PlaceKeeper(page);
}

}  // namespace orv::ui
