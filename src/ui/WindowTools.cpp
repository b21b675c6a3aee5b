#include "ui/WindowTools.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QWidget>
#include <cmath>

#include "platform/Paths.h"
#include "ui/Resources.h"
#include "ui/Text.h"

namespace orv::ui {
namespace {

// The class name without namespace, in capitals, as the designed controls are recognised.
QString bareClassName(const QObject* o) {
  QString name = QString::fromLatin1(o->metaObject()->className());
  int colons = name.lastIndexOf("::");
  return (colons >= 0 ? name.mid(colons + 2) : name).toUpper();
}

int halfAwayFromZero(int twice) { return static_cast<int>(std::lround(twice / 2.0)); }

}  // namespace

void SHIFTFIELD(QWidget* element, Pos offset) {
  if (!element) return;
  Pos p = currentPos(element);
  setPos(element, Pos{p.x + offset.x, p.y + offset.y});
}

void CHANGEPOINTER(QWidget* window, bool wait) {
  if (!window) return;
  const QCursor hand = pointer(kPointerHand);
  for (QWidget* child : window->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
    if (wait) {
      child->setCursor(Qt::WaitCursor);
      CHANGEPOINTER(child, wait);
      continue;
    }
    const QString cls = bareClassName(child);
    const bool designed = cls == "XG_DESIGNBUTTON" || cls == "XG_DESIGNTHUMBNAIL";
    if (designed || cls == "XG_DESIGNTEXTBUTTON") {
      const bool disabled = child->property("lDisable").toBool();
      const QCursor c = disabled ? QCursor(Qt::ArrowCursor) : hand;
      child->setCursor(c);
      if (designed)
        if (auto* text = child->findChild<QWidget*>("oText")) text->setCursor(c);
      continue;
    }
    child->setCursor(Qt::ArrowCursor);
    CHANGEPOINTER(child, wait);
  }
}

Pos centredPosition(Size window, Size parent, Pos parentPosition, bool addParentPosition) {
  Pos p{halfAwayFromZero(parent.w - window.w), halfAwayFromZero(parent.h - window.h)};
  if (addParentPosition) {
    p.x += parentPosition.x;
    p.y += parentPosition.y;
  }
  return p;
}

Pos VQ_CENTERWINDOW(Size size, const QWidget* parent, bool addParentPosition) {
  Size ps = parent ? currentSize(parent) : desktopSize();
  Pos pp = parent ? currentPos(parent) : Pos{};
  if (ps.w < size.w || ps.h < size.h) {
    ps = desktopSize();
    pp = Pos{};
  }
  return centredPosition(size, ps, pp, addParentPosition);
}

QFileDialog* makeFileDialog(const FileDialogRequest& r, QWidget* parent) {
  auto* dialog = new QFileDialog(parent ? parent : QApplication::activeWindow());
  dialog->setWindowTitle(toQString(r.title));
  dialog->setDefaultSuffix(toQString(r.extension).toLower());
  if (r.filters.empty()) {
    dialog->setNameFilter("Alle Dateien (*.*)");
  } else {
    QStringList filters;
    for (const auto& [description, pattern] : r.filters)
      filters << toQString(description.find('(') == std::string::npos ? description + " (" + pattern + ")"
                                                                      : description);
    dialog->setNameFilters(filters);
  }
  QString folder =
      r.folder.empty() ? QDir::currentPath() : QString::fromStdString(platform::hostPath(r.folder).string());
  if (r.mode == "OPEN") {
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(r.multiple ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    dialog->setDirectory(folder);
  } else {
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setDirectory(folder);
    if (r.fileName.find_first_not_of(" \t\r\n") != std::string::npos)
      dialog->selectFile(toQString(r.fileName));
  }
  return dialog;
}

std::vector<std::string> VQ_GETFILE(const FileDialogRequest& request) {
  const QString working = QDir::currentPath();
  QFileDialog* dialog = makeFileDialog(request);
  std::vector<std::string> chosen;
  if (dialog->exec() == QDialog::Accepted)
    for (const QString& f : dialog->selectedFiles()) {
      std::string path = fromQString(f);
      for (char& c : path)
        if (c == '/') c = '\\';
      chosen.push_back(path);
    }
  delete dialog;
  QDir::setCurrent(working);  // the dialog may not move the working folder
  return chosen;
}

}  // namespace orv::ui
