/*
 * Shows the result of an import run and lets the user delete or print its orders. The run reports
 * through the ImportRunWindow calls, and takeLists() hands over the full list, the faulty lines
 * and the lines for printing. setLogText() shows aError or aLog, depending on ChbOnlyError.
 * DeleteOrder() finds the selected lines by their position in that same list, so box and list must
 * match when it is called. runLoop() keeps the window up until lExit or the program's own exit
 * flag is set.
 */
#include "windows/orderlist/ImportLog.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStyledItemDelegate>
#include <algorithm>
#include <memory>

#include "config/Settings.h"
#include "config/TIniFile.h"
#include "order/OrderStorage.h"
#include "order/Order_Header.h"
#include "platform/MessageSink.h"
#include "platform/Pub.h"
#include "platform/RuntimeLog.h"
#include "print/Printer.h"
#include "print/XG_Print.h"
#include "ui/Events.h"
#include "ui/ModalLoop.h"
#include "ui/VQ_Controlbar.h"

namespace orv::windows::orderlist {

using platform::Array;
using platform::Value;

namespace {

// Draws a list line's TAB-separated parts at the list's tab stops, given in
// dialog units (a quarter of the average character width).
class TabStopDelegate : public QStyledItemDelegate {
 public:
  TabStopDelegate(QObject* parent, std::vector<int> stops)
      : QStyledItemDelegate(parent), stops_(std::move(stops)) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QString text = opt.text;
    // With the text cleared, the style draws only the background and selection; the parts are
    // painted over it below.
    opt.text.clear();
    QStyle* style = opt.widget ? opt.widget->style() : nullptr;
    if (style) style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);
    const QFontMetrics fm(opt.font);
    const double unit = fm.averageCharWidth() / 4.0;
    const QStringList parts = text.split('\t');
    const int left = opt.rect.left() + 2;
    int x = 0;
    painter->save();
    painter->setFont(opt.font);
    painter->setPen(
        opt.palette.color(opt.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
    for (int i = 0; i < parts.size(); ++i) {
      // The first part has no TAB before it and starts at 0. Later parts look for a stop from the
      // end of the text before them, so a long part pushes the next one on instead of being
      // overdrawn.
      if (i > 0) x = nextStop(x, unit);
      const QRect cell(left + x, opt.rect.top(), opt.rect.right() - left - x, opt.rect.height());
      painter->drawText(cell, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, parts[i]);
      x += fm.horizontalAdvance(parts[i]);
    }
    painter->restore();
  }

 private:
  // The first stop right of x; beyond the last, the last spacing repeats.
  int nextStop(int x, double unit) const {
    // With stops 0, 10, 50, 90 and an average character width of 8, unit is 2 and the stops lie at
    // 0, 20, 100 and 180 pixels. An x of 45 goes to 100; an x of 180 is past the last stop and
    // goes to 260, one spacing of 40 units further.
    for (int stop : stops_)
      if (stop * unit > x) return static_cast<int>(stop * unit);
    const int last = stops_.empty() ? 32 : stops_.back();
    // The last two stops must ascend: with a step of 0 or less the loop below would not end.
    const int step = stops_.size() > 1 ? last - stops_[stops_.size() - 2] : 32;
    double at = last * unit;
    while (at <= x) at += step * unit;
    return static_cast<int>(at);
  }
  std::vector<int> stops_;
};

std::string numberOfLine(const Value& line) {
  // Skips the first character and takes up to ten after it, blanks included. A value that is not
  // text, or is shorter than two characters, gives an empty number.
  return line.isText() && line.text().size() > 1 ? line.text().substr(1, 10) : std::string();
}

// Removes the first line of the list whose order number is that one.
void removeLineOf(Array& list, const std::string& number) {
  const auto it =
      std::find_if(list.begin(), list.end(), [&](const Value& v) { return numberOfLine(v) == number; });
  if (it != list.end()) list.erase(it);
}

Value point(double x, double y) { return Value::newArray({Value(x), Value(y)}); }

}  // namespace

ImportLog::ImportLog(QWidget* owner, ui::Pos pos, ui::Size size, bool visible)
    : _IMPORTLOG(owner, pos, size, visible) {
  LogBox->setSelectionMode(QAbstractItemView::MultiSelection);
  const ui::Size area = ui::drawingArea(oWin);
  oControl = new ui::VQ_Controlbar(oWin, {area.w - 99, -1}, {100, area.h + 2}, "IMPORT");
  const QFont bold = pub().nPubCodePage > 0 ? ui::pubFont(ui::PubFont::Arial12Fett)
                                            : ui::fontFromCompoundName("12.Arial Fett");
  MessageImport->setFont(bold);
  MessageError->setFont(bold);
  ui::setForeground(MessageError, ui::clr::DarkRed);
  // The view does not take ownership of a delegate, so LogBox is also made its parent and deletes
  // it.
  LogBox->setItemDelegate(new TabStopDelegate(LogBox, {0, 10, 50, 90}));
  ui::onHelpRequest(ChbOnlyError, [this] { setLogText(); });
  ui::onClose(this, [this] { lExit = true; });
}

ImportLog& ImportLog::setLogText() {
  LogBox->clear();
  // A value that is not text still gets an empty row, which keeps box rows and list entries in
  // step for DeleteOrder().
  for (const Value& line : ChbOnlyError->getData() ? aError : aLog)
    LogBox->QListWidget::addItem(ui::toQString(line.isText() ? line.text() : std::string()));
  return *this;
}

void ImportLog::DeleteOrder() {
  std::vector<int> selected;
  for (int row = 0; row < LogBox->count(); ++row)
    if (LogBox->item(row)->isSelected()) selected.push_back(row + 1);
  const Array& shown = ChbOnlyError->getData() ? aError : aLog;
  auto order = order::Order_Header::create();
  order->clear();
  // Numbers are gathered first and lines removed afterwards: shown refers to aError or aLog
  // itself, and removing inside the loop would shift the positions still to come.
  std::vector<std::string> deleted;
  // p counts from 1: in a list of ten lines, positions 3 to 9 are taken as orders.
  for (int p : selected) {
    // Header and closing lines are no orders.
    if (p <= 2 || p >= static_cast<int>(shown.size())) continue;
    const std::string number = numberOfLine(shown[static_cast<std::size_t>(p - 1)]);
    // A refused order's line has a blank number: it was never stored.
    if (number.find_first_not_of(' ') != std::string::npos &&
        order::dbfOrderStorage().remove(*order, order::OrderKey::of(number)) == 0)
      deleted.push_back(number);
  }
  for (const std::string& number : deleted) {
    // Both lists are searched, whichever is shown; one without the number stays as it is.
    removeLineOf(aError, number);
    removeLineOf(aLog, number);
  }
  setLogText();
}

void ImportLog::PrintImport() {
  // A reversed copy, so aErrPri keeps its order and can be printed again.
  Array rows(aErrPri.rbegin(), aErrPri.rend());
  const std::string device = config::userSettings().text("PRINTER", "NAME");
  std::shared_ptr<print::PrintDevice> printer = print::Printer::forDevice(device);
  if (!printer) {
    platform::showMessage("No printer is available for the list of faulty orders.");
    return;
  }
  auto job = std::make_shared<print::XG_Print>(printer);
  // Stays armed until dismiss() after stopPrint(), covering an exception thrown while the page is
  // built.
  print::ScopedPrintJob guard(job);
  job->addText(ui::langText(10016), point(150, 2550), "FIX", "12.Arial Fett");
  job->addText("", point(1800, 2550), "DAT", "12.Arial", "R");
  job->addText(ui::langText(7097), point(925, 160), "FIX", "12.Arial Fett");
  job->addText("", point(1015, 160), "PAGE", "12.Arial Fett");
  const Value columns = Value::newArray({Value::newArray({Value(""), Value(200.0), Value("L")}),
                                         Value::newArray({Value(""), Value(540.0), Value("L")}),
                                         Value::newArray({Value(""), Value(950.0), Value("L")})});
  job->addList(1.0, point(150, 2450), columns, 40.0, 2050.0, "10.Arial");
  job->printPage(Value::newArray({Value::newArray(std::move(rows))}));
  job->stopPrint();
  guard.dismiss();
}

void ImportLog::setMessage(std::string_view text) { ui::setCaption(MessageImport, text); }

// The line goes into the box only, not into aLog; the next setLogText() clears it.
void ImportLog::addLine(std::string_view line) { LogBox->addItem(std::string(line)); }

void ImportLog::setErrorMessage(std::string_view text) { ui::setCaption(MessageError, text); }

// Replaces the lists without touching the box, which shows them after the next setLogText().
void ImportLog::takeLists(Array log, Array error, Array errPri) {
  aLog = std::move(log);
  aError = std::move(error);
  aErrPri = std::move(errPri);
}

void ImportLog::disableOnlyError() { ChbOnlyError->disable(); }

void ImportLog::runLoop() {
  // lExit is not reset here: once the window has been closed, a further call skips the loop and
  // hides it again.
  activateWindow();
  setFocus();
  while (!lExit && !pub().lPubExit) ui::runModalLoop(this);
  ui::setModal(this, false);
  hide();
}

}  // namespace orv::windows::orderlist
