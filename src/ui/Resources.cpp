/*
 * Renders embedded SVG pictures, found by number, onto transparent pixmaps at their default size.
 * Numbered bitmaps are rendered once and then come from a cache, which icon shares.
 */
#include "ui/Resources.h"

#include <QFile>
#include <QHash>
#include <QPainter>
#include <QSvgRenderer>

namespace orv::ui {
namespace {

QString path(int number) { return QStringLiteral(":/orv/bmp/%1.svg").arg(number); }

// The pointers are files of their own, apart from the numbered bitmaps.
QPixmap pointerPicture(const QString& file) {
  QSvgRenderer renderer;
  if (!renderer.load(file)) return {};
  QPixmap pixmap(renderer.defaultSize());
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  renderer.render(&painter);
  return pixmap;
}

}  // namespace

bool hasBitmap(int number) { return QFile::exists(path(number)); }

// Call from the GUI thread, as QPixmap and the unguarded cache require. A missing or unreadable
// picture is cached too, as a null pixmap, and not looked for again.
QPixmap bitmap(int number) {
  static QHash<int, QPixmap> cache;
  if (auto it = cache.constFind(number); it != cache.constEnd()) return *it;
  QPixmap pixmap;
  QSvgRenderer renderer;
  if (hasBitmap(number) && renderer.load(path(number))) {
    pixmap = QPixmap(renderer.defaultSize());
    pixmap.fill(Qt::transparent);
    // Ends with this block, so painting is over before the pixmap is cached.
    QPainter painter(&pixmap);
    renderer.render(&painter);
  }
  cache.insert(number, pixmap);
  return pixmap;
}

QIcon icon(int number) {
  const QPixmap p = bitmap(number);
  return p.isNull() ? QIcon() : QIcon(p);
}

QCursor pointer(int number) {
  if (number == kPointerHand) {
    static const QPixmap p = pointerPicture(QStringLiteral(":/orv/bmp/pointer-hand.svg"));
    // The hot spot is column 5 of the top row.
    if (!p.isNull()) return QCursor(p, 5, 0);
  }
  return QCursor(Qt::ArrowCursor);
}

}  // namespace orv::ui
