#include "acceptance/Road.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include "ui/Controls.h"
#include "ui/Events.h"
#include "ui/ModalLoop.h"

namespace orv::test {

void Road::walk(const std::function<void(Road&)>& walk, const std::function<void()>& run) {
  programEnded_ = false;
  std::atomic<bool> walked{false};
  std::thread driver([&] {
    try {
      walk(*this);
    } catch (const StepFailed& f) {
      ADD_FAILURE() << "step \"" << f.step << "\": " << f.why;
      if (!programEnded_)
        gui([this] {
          int n = 0;
          for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible())
              shoot(w, "failed-" + std::to_string(++n) + "-" + w->objectName().toStdString());
        });
    }
    // Whatever the walk left open ends with the program: every window is
    // closed (a modal one that ignores the exit flag too) until the run ends.
    for (int i = 0; i < 50 && !programEnded_; ++i) {
      QMetaObject::invokeMethod(
          qApp,
          [] {
            for (QWidget* w : QApplication::topLevelWidgets())
              if (w->isVisible()) ui::post(w, ui::ev::Close);
            ui::requestExit();
          },
          Qt::QueuedConnection);
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    walked = true;
  });
  run();
  programEnded_ = true;
  // The walk may still be waiting for an answer of this thread.
  while (!walked) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  driver.join();
}

void Road::step(const std::string& name) { step_ = name; }

void Road::fail(const std::string& why) const { throw StepFailed{step_, why}; }

void Road::onGui(const std::function<void()>& fn) {
  if (programEnded_) fail("the program ended");
  QMetaObject::invokeMethod(qApp, fn, Qt::BlockingQueuedConnection);
}

void Road::act(std::function<void()> fn) {
  if (programEnded_) fail("the program ended");
  QMetaObject::invokeMethod(qApp, std::move(fn), Qt::QueuedConnection);
}

void Road::settle(int ms) {
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
  gui([] { QCoreApplication::processEvents(); });
}

void Road::shoot(QWidget* window, const std::string& name) {
  if (!window) return;
  std::filesystem::create_directories(shots_);
  const std::filesystem::path file = shots_ / (name + ".png");
  if (window->grab().save(QString::fromStdString(file.string()), "PNG")) saved_.push_back(file);
}

QWidget* visibleWindow(const std::string& name) {
  const QString wanted = QString::fromStdString(name);
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && w->objectName().compare(wanted, Qt::CaseInsensitive) == 0) return w;
  return nullptr;
}

QWidget* windowHolding(const std::string& controlName) {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible())
      if (QWidget* c = ui::findControl(w, controlName); c && c->isVisibleTo(w)) return w;
  return nullptr;
}

QWidget* modalWindow() {
  QWidget* w = QApplication::activeModalWidget();
  return w && w->isVisible() ? w : nullptr;
}

QWidget* find(const QWidget* root, const std::string& name) {
  return root ? ui::findControl(root, name) : nullptr;
}

std::string shownText(const QWidget* c) {
  if (const auto* e = qobject_cast<const QLineEdit*>(c)) return e->text().trimmed().toStdString();
  if (const auto* b = qobject_cast<const QComboBox*>(c)) return b->currentText().trimmed().toStdString();
  if (const auto* l = qobject_cast<const QLabel*>(c)) return l->text().trimmed().toStdString();
  return {};
}

void click(QWidget* c) {
  if (!c) return;
  QTest::mouseClick(c, Qt::LeftButton, Qt::NoModifier, c->rect().center());
}

void typeInto(QWidget* field, const std::string& text) {
  if (!field) return;
  if (QWidget* window = field->window(); window && !window->isActiveWindow()) {
    window->activateWindow();
    QApplication::setActiveWindow(window);
  }
  field->setFocus(Qt::MouseFocusReason);
  QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(field, Qt::Key_Backspace);
  // A letter no key of a US keyboard gives ("ü") comes as the key event
  // of a keyboard that has it.
  for (const QChar c : QString::fromStdString(text)) {
    if (c.unicode() < 0x80) {
      QTest::keyClicks(field, QString(c));
      continue;
    }
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QApplication::sendEvent(field, &press);
    QApplication::sendEvent(field, &release);
  }
  QTest::keyClick(field, Qt::Key_Tab);
}

void openList(QWidget* comboBox) {
  if (auto* box = qobject_cast<QComboBox*>(comboBox)) box->showPopup();
}

bool listOpen(const QWidget* comboBox) {
  const auto* box = qobject_cast<const QComboBox*>(comboBox);
  return box && box->view()->isVisible();
}

bool pick(QWidget* comboBox, int index) {
  auto* box = qobject_cast<QComboBox*>(comboBox);
  if (!box || index < 0 || index >= box->count() || !box->view()->isVisible()) return false;
  QAbstractItemView* view = box->view();
  const QModelIndex item = view->model()->index(index, box->modelColumn());
  view->scrollTo(item);
  // As with the arrow keys: the entry becomes the list's current one, Enter takes it.
  view->setCurrentIndex(item);
  QTest::keyClick(view, Qt::Key_Return);
  return true;
}

std::vector<std::string> entries(const QWidget* comboBox) {
  std::vector<std::string> out;
  if (const auto* box = qobject_cast<const QComboBox*>(comboBox))
    for (int i = 0; i < box->count(); ++i) out.push_back(box->itemText(i).trimmed().toStdString());
  return out;
}

namespace {

QTableView* browse(QWidget* main) { return qobject_cast<QTableView*>(find(main, "oBrow")); }

}  // namespace

int listRowOf(QWidget* main, const std::string& text) {
  QTableView* b = browse(main);
  if (!b || !b->model()) return -1;
  const QAbstractItemModel* m = b->model();
  for (int r = 0; r < m->rowCount(); ++r)
    for (int c = 0; c < m->columnCount(); ++c)
      if (m->index(r, c).data().toString().trimmed().toStdString() == text) return r;
  return -1;
}

bool listHas(QWidget* main, const std::string& text) { return listRowOf(main, text) >= 0; }

std::vector<int> listRowsOf(QWidget* main, const std::string& text) {
  std::vector<int> rows;
  QTableView* b = browse(main);
  if (!b || !b->model()) return rows;
  const QAbstractItemModel* m = b->model();
  for (int r = 0; r < m->rowCount(); ++r)
    for (int c = 0; c < m->columnCount(); ++c)
      if (m->index(r, c).data().toString().trimmed().toStdString() == text) {
        rows.push_back(r);
        break;
      }
  return rows;
}

std::string listCell(QWidget* main, int row, const std::vector<std::string>& headings) {
  QTableView* b = browse(main);
  if (!b || !b->model()) return {};
  const QAbstractItemModel* m = b->model();
  for (int c = 0; c < m->columnCount(); ++c) {
    const std::string head = m->headerData(c, Qt::Horizontal).toString().trimmed().toStdString();
    for (const std::string& h : headings)
      if (!head.empty() && head.rfind(h, 0) == 0)
        return m->index(row, c).data().toString().trimmed().toStdString();
  }
  return {};
}

void clickRow(QWidget* main, int row) {
  QTableView* b = browse(main);
  if (!b || !b->model()) return;
  const QModelIndex cell = b->model()->index(row, 0);
  b->scrollTo(cell);
  QTest::mouseClick(b->viewport(), Qt::LeftButton, Qt::NoModifier, b->visualRect(cell).center());
}

bool takesClicks(QWidget* window) {
  return window && window->isVisible() && window->isEnabled() && !QApplication::activeModalWidget() &&
         !QWidget::mouseGrabber() && !QWidget::keyboardGrabber();
}

}  // namespace orv::test
