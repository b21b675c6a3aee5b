// What the order list does with its chosen orders: open and calculate them
// under the edit lock, delete them, print and export them, change their
// status, and read the frame catalogue.
#include <QApplication>
#include <algorithm>
#include <filesystem>

#include "config/IniObject.h"
#include "config/LanguageText.h"
#include "config/Settings.h"
#include "config/TIniFile.h"
#include "config/VQ_Language.h"
#include "data/dbf/DBF_Table.h"
#include "order/OrderStorage.h"
#include "order/Order_Header.h"
#include "order/flow/RefusalText.h"
#include "platform/MessageSink.h"
#include "platform/Number.h"
#include "platform/Paths.h"
#include "platform/PlainFile.h"
#include "platform/Pub.h"
#include "platform/RuntimeLog.h"
#include "platform/Text.h"
#include "platform/WritableFolder.h"
#include "platform/runtime/FunctionRegistry.h"
#include "platform/runtime/Object.h"
#include "shape/records/FrameLists.h"
#include "tables/DbfRegistry.h"
#include "tables/DbfTables.h"
#include "ui/Actions.h"
#include "ui/Controls.h"
#include "ui/Events.h"
#include "ui/MessageBoxes.h"
#include "ui/ModalLoop.h"
#include "ui/Settings.h"
#include "ui/Text.h"
#include "ui/browse/XG_ArrBrowse.h"
#include "ui/controls/XG_DesignButton.h"
#include "windows/orderlist/ChangeStatus.h"
#include "windows/orderlist/EntryWindows.h"
#include "windows/orderlist/ExportNames.h"
#include "windows/orderlist/List.h"

namespace orv::windows::orderlist {

using platform::Value;

namespace {

bool singleMode() { return ui::shellString("CONFIGURATION", "WINDOWMODE") == "SINGLE"; }

// Stamps this workstation's session so the other lists reload.
void stampUpdate() {
  if (!config::userSettings().logical("USER", "MULTIUSER", false) || !pub().oPubUser.isObject()) return;
  const platform::EvalResult r = platform::callMethod(pub().oPubUser, "setUpdate");
  if (!r.ok()) ui::logLine("Order list: setUpdate: " + r.error);
}

// While a list operation runs, the background refresh leaves the rows alone.
struct Busy {
  explicit Busy(int& n) : n_(n) { ++n_; }
  ~Busy() { --n_; }
  int& n_;
};

void lockMessage(const order::Order_Header& o) {
  ui::VQ_MSGBOX(config::text(o.nError == -2 ? 10098 : 10099), config::text(7045));
}

}  // namespace

EntryWindowAccess& entryWindowAccess() {
  static EntryWindowAccess access;
  return access;
}

long List::HeldLock::record() const { return value ? value->current().record() : 0; }

void List::HeldLock::hold(orv::order::OrderLock lock) {
  release();
  value = std::make_shared<orv::order::OrderLockValue>(std::move(lock));
}

void List::HeldLock::release() {
  if (watch) QObject::disconnect(watch);
  watch = {};
  window = nullptr;
  // Gone with the value; a lock a window took is the window's to give back.
  if (value) value->release();
  value.reset();
}

void List::HeldLock::keepFor(QWidget* w) {
  window = w;
  // The lock goes with the window that holds the order.
  watch = QObject::connect(w, &QObject::destroyed, [this] {
    watch = {};
    window = nullptr;
    release();
  });
}

std::vector<List::Chosen> List::chosenRows(bool sorted) const {
  std::vector<Chosen> out;
  if (lEmpty) return out;
  std::vector<int> picked;
  if (oBrow && !oBrow->aMark.empty())
    picked = oBrow->aMark;
  else
    picked = {oBrow ? oBrow->nPointer : 1};
  if (sorted) std::sort(picked.begin(), picked.end());
  for (const int r : picked) {
    if (r < 1 || r > static_cast<int>(rowCount())) continue;
    out.push_back({r, rows()[r - 1][3].text(), recordOf(static_cast<size_t>(r) - 1)});
  }
  return out;
}

orv::order::OrderKey List::keyOf(const Chosen& c) const {
  // The list's DBF rows name their header record, its SQL rows the number.
  orv::order::OrderKey key =
      c.record > 0 ? orv::order::OrderKey::atRecord(c.record) : orv::order::OrderKey::of(c.number);
  key.archive = lArchMode;
  return key;
}

bool List::stillThere(const Chosen& c) const {
  if (platform::allTrim(c.number).empty()) return false;
  orv::order::OrderKey key = keyOf(c);
  key.number = c.number;
  return storage_.exists(key);
}

std::string List::windowNumber() const {
  const int row = oBrow ? oBrow->nPointer : 1;
  if (row < 1 || row > static_cast<int>(rowCount())) return {};
  return platform::numberToText(platform::leadingNumber(platform::allTrim(rows()[row - 1][3].text())), 10, 0);
}

bool List::loadOrder(const std::string& mode, const Value& given) {
  Busy busy(busy_);
  auto held = std::make_shared<order::Order_Header>();
  order::Order_Header& order = *held;
  const bool single = singleMode();
  const EntryWindowAccess& access = entryWindowAccess();
  if (oOrderDlg && !single && access.unsavedChanges && access.unsavedChanges(oOrderDlg)) {
    const int answer =
        ui::VQ_CONFIRMBOX(nullptr, config::text(10004) + "\r\n" + config::text(10005), config::text(7018),
                          ui::kMbYesNo, ui::kMbIconExclamation, ui::kMbDefButton2);
    // A question closed without an answer keeps the changes, as No does.
    if (answer != ui::kIdYes) return false;
  }
  if (lEmpty && mode != "N") return true;
  std::string number = given.isText() ? given.text() : std::string();
  if (given.isNumber()) number = platform::numberToText(given.number(), 10, 0);
  order.clear();
  // The open window gets its next order: the lock of its last one goes.
  if (mode != "N") editLock_.release();
  if (mode == "U") {
    // An explicit number is the order that opens, so it is the one locked.
    const std::string lockNumber =
        !number.empty()
            ? number
            : rows()[std::clamp(oBrow ? oBrow->nPointer : 1, 1, static_cast<int>(rowCount())) - 1][3].text();
    int rc = 0;
    orv::order::OrderLock claimed =
        storage_.claimForWindow(order, orv::order::OrderKey::of(lockNumber, lArchMode), rc);
    if (rc != 0) {
      lockMessage(order);
      return false;
    }
    editLock_.hold(std::move(claimed));
  }
  showWait(true);
  if (oOrderDlg && tables::tableFileExists("PRODFRAME") && access.frameTab)
    if (QWidget* tab = access.frameTab(oOrderDlg)) {
      data::DBF_Table* frames = tables::dbfTable("prodframe");
      const bool none = !frames || !tables::dbfTableOpen("prodframe") || frames->countRecords() <= 0;
      none ? tab->hide() : tab->show();
    }
  const auto open = [&](const std::string& m, const std::string& n) {
    if (!oOrderDlg || single || !access.loadOrder) {
      platform::ArgList args;
      args.add(asValue()).add(Value(m));
      if (m != "N") args.add(Value(n)).add(Value()).add(Value(lArchMode));
      // The lock goes with the call; the window takes it.
      if (m == "U" && editLock_.value) args.add(Value(editLock_.value));
      const platform::EvalResult r = platform::functions().call("OrderEntry", args);
      if (!r.ok()) ui::logLine("Order list: OrderEntry: " + r.error);
    } else if (m == "U" && editLock_.value && access.loadForUpdate) {
      orv::order::OrderLock lock = editLock_.value->take();
      access.loadForUpdate(oOrderDlg, n, lArchMode, lock);
      // What the window left is still the list's.
      if (lock.held()) editLock_.hold(std::move(lock));
    } else {
      access.loadOrder(oOrderDlg, n, m, lArchMode);
    }
  };
  if (mode == "N") {
    if (!oOrderDlg || single) {
      open("N", {});
    } else {
      oOrderDlg->activateWindow();
      oOrderDlg->setFocus();
    }
    showWait(false);
    return true;
  }
  if (number.empty()) {
    const int row = std::clamp(oBrow ? oBrow->nPointer : 1, 1, static_cast<int>(rowCount()));
    const std::string stat = statusOf(static_cast<size_t>(row) - 1);
    if (mode == "U" && (stat == "DELV" || stat == "ORDR" || stat == "ORDM")) {
      showWait(false);
      ui::VQ_MSGBOX(config::text(10006));
      editLock_.release();
      return true;
    }
    open(mode, windowNumber());
  } else {
    open(mode, number);
  }
  showWait(false);
  // The lock stays with a window that holds the order; a closed one gives it back.
  if (mode == "U") {
    if (oOrderDlg && !single)
      editLock_.keepFor(oOrderDlg);
    else
      editLock_.release();
  }
  return true;
}

bool List::CalcOrder(const std::string&) {
  Busy busy(busy_);
  if (lEmpty) return true;
  auto held = std::make_shared<order::Order_Header>();
  order::Order_Header& order = *held;
  order.clear();
  calcLock_.release();
  const int row = std::clamp(oBrow ? oBrow->nPointer : 1, 1, static_cast<int>(rowCount()));
  // Always the current table: the calculation does not read the archive.
  int rc = 0;
  orv::order::OrderLock claimed =
      storage_.claimForWindow(order, orv::order::OrderKey::of(rows()[row - 1][3].text()), rc);
  if (rc != 0) {
    lockMessage(order);
    return false;
  }
  calcLock_.hold(std::move(claimed));
  const EntryWindowAccess& access = entryWindowAccess();
  if (oCalcDlg && access.loadCalculation) {
    access.loadCalculation(oCalcDlg, windowNumber());
  } else {
    platform::ArgList args;
    args.add(asValue()).add(Value(windowNumber()));
    const platform::EvalResult r = platform::functions().call("CalcEntry", args);
    if (!r.ok()) ui::logLine("Order list: CalcEntry: " + r.error);
  }
  if (oCalcDlg && !singleMode())
    calcLock_.keepFor(oCalcDlg);
  else
    calcLock_.release();
  return true;
}

void List::deleteOrder(const std::string&) {
  Busy busy(busy_);
  if (lEmpty) return;
  auto held = std::make_shared<order::Order_Header>();
  order::Order_Header& order = *held;
  const std::string direct = config::userSettings().text("ORDER", "DELETE");
  order.clear();
  // Taken before the question: a refresh meanwhile cannot change what is meant.
  const std::vector<Chosen> chosen = chosenRows(true);
  if (chosen.empty()) return;
  if (direct != "DIRECT" && ui::VQ_CONFIRMBOX(nullptr, config::text(10001), config::text(7044), ui::kMbYesNo,
                                              ui::kMbIconQuestion, 0) != ui::kIdYes)
    return;
  bool failed = false;
  std::string why;  // of a refusal the storage could name (an index another workstation holds)
  for (auto it = chosen.rbegin(); it != chosen.rend(); ++it) {
    const Chosen& c = *it;
    const size_t n = static_cast<size_t>(c.row) - 1;
    if (n >= rowCount() || !stillThere(c)) {
      order.nError = -1;
      failed = true;
      continue;
    }
    if (storage_.remove(order, keyOf(c)) != 0) {
      failed = true;
      if (const std::string cause = orv::order::flow::refusalText(storage_.refusalCause(order));
          !cause.empty())
        why = cause;
      continue;
    }
    Rows& all = store();
    if (n < all.size()) all.erase(all.begin() + static_cast<std::ptrdiff_t>(n));
  }
  if (oBrow) {
    oBrow->aMark.clear();
    oBrow->lMark = false;
  }
  if (rows().empty()) {
    lEmpty = true;
    store() = {blankRow()};
  }
  stampUpdate();
  if (oBrow) {
    oBrow->lEmpty = lEmpty;
    oBrow->nPointer = std::clamp(oBrow->nPointer, 1, static_cast<int>(rowCount()));
    oBrow->model()->reset();
    oBrow->refreshAll();
    // The view below never keeps an order that is gone.
    const int row = std::clamp(oBrow->nPointer, 1, static_cast<int>(rowCount()));
    oInfo.showOrder(lEmpty ? std::string() : rows()[row - 1][3].text(), lArchMode);
  }
  if (!failed) return;
  if (chosen.size() > 1)
    ui::VQ_MSGBOX(config::text(10090) + ",\r\n" + config::text(10091) + (why.empty() ? "" : "\r\n" + why));
  else if (!why.empty())
    ui::VQ_MSGBOX(config::text(10092) + ".\r\n" + why);
  else
    ui::VQ_MSGBOX(config::text(10092) + "." + config::text(order.nError == -2 ? 10093 : 10094) + ".");
}

bool List::PrintOrder(const std::string&) {
  Busy busy(busy_);
  if (lEmpty) return true;
  const std::vector<Chosen> chosen = chosenRows(false);
  bool missing = false;
  std::string why;  // of the first order that did not load, when it says
  // Loaded first, so the first and last flags fall on orders that print.
  std::vector<std::shared_ptr<order::Order_Header>> orders;
  for (const Chosen& c : chosen) {
    auto o = std::make_shared<order::Order_Header>();
    o->clear();
    if (storage_.load(*o, orv::order::OrderKey::of(c.number, lArchMode)) == 0) {
      orders.push_back(o);
    } else {
      missing = true;
      if (why.empty()) why = o->cError;
    }
  }
  if (missing) ui::VQ_MSGBOX(config::text(10099) + (why.empty() ? "" : "\r\n" + why));
  Value holder;
  for (size_t i = 0; i < orders.size(); ++i) {
    platform::ArgList args;
    // The sheet's argument order: order, mode, products, page object, first, last.
    args.add(Value(orders[i]))
        .add(Value("O"))
        .add(Value())
        .ref(holder)
        .add(Value(i == 0))
        .add(Value(i + 1 == orders.size()));
    const platform::EvalResult r = platform::functions().call("PRINTORDER", args);
    if (!r.ok() || !r.value.isLogical() || !r.value.logical()) {
      if (!r.ok()) ui::logLine("Order list: PRINTORDER: " + r.error);
      // A job begun is ended, so the printer is free again.
      if (holder.isObject()) platform::callMethod(holder, "stopPrint");
      return false;
    }
  }
  if (oBrow) {
    oBrow->aMark.clear();
    oBrow->lMark = false;
    oBrow->refreshAll();
  }
  return true;
}

void List::ExportOrder(const std::string& format) {
  Busy busy(busy_);
  if (lEmpty) return;
  auto order = std::make_shared<order::Order_Header>();
  const Value orderValue(order);
  std::vector<std::string> notLoaded;
  std::string why;  // of the first order that did not load, when it says
  // The recipient's partner code of the UNB segment: a setting, never logged.
  const std::string partner = config::lensSettings().text("EDIFACT", "PARTNER", "PASSWORD");
  // The export folder of the settings; without one the working folder.
  std::string folder = config::lensSettings().text("PATH", "EXPORT", "", config::Read::Trim);
  if (!folder.empty() && folder.back() != '\\' && folder.back() != '/') folder += '\\';
  const platform::WritableFolder target = platform::writableFolder(folder);
  if (!target.ok()) {
    ui::VQ_MSGBOX(config::text(12402, {platform::programText(target.folder),
                                       config::folderProblemText(target.code, target.error)}) +
                  ".\r\n" + config::text(12407));
    return;
  }
  std::vector<std::string> written, used;
  for (const Chosen& c : chosenRows(false)) {
    order->clear();
    // The archive view exports its orders from the archive tables.
    if (storage_.load(*order, orv::order::OrderKey::of(c.number, lArchMode)) != 0) {
      notLoaded.push_back(platform::allTrim(c.number));
      if (why.empty()) why = order->cError;
      continue;
    }
    // Orders of one run that would share a name (no reference, the same
    // reference) each keep a file of their own.
    std::string name = exportFileName(format, order->cReference);
    for (int n = 2; std::find(used.begin(), used.end(), name) != used.end(); ++n)
      name = numberedFileName(exportFileName(format, order->cReference), n);
    used.push_back(name);
    const std::string file = folder + name;
    // The writers add to what is there: each export starts a file anew.
    platform::removeName(platform::hostPath(file));
    platform::EvalResult r;
    if (format == "FRAL") {
      r = platform::callMethod(orderValue, "write_Fral", {Value(file)});
    } else if (format == "XML" || format == "XMLB2B") {
      platform::ArgList args;
      args.add(Value(file))
          .add(pub().oInterfaceIni ? Value(std::make_shared<config::IniObject>(pub().oInterfaceIni))
                                   : Value())
          .add(Value("B2BOPTIC"));
      r = platform::callMethod(orderValue, "write_XML_B2B", args);
    } else {
      platform::ArgList args;
      args.add(Value(file))
          .add(Value(true))
          .add(Value(true))
          .add(Value())
          .add(Value())
          .add(Value("V1.0"))
          .add(Value(partner));
      r = platform::callMethod(orderValue, "write_Edi", args);
    }
    if (!r.ok()) ui::logLine("Order list: export " + format + ": " + r.error);
    // The box is program text: the folder as the disk names it, back in the program's code page.
    const std::string shown = platform::programText(target.folder) + "/" + name;
    if (r.ok() && platform::fileExists(file) &&
        std::find(written.begin(), written.end(), shown) == written.end())
      written.push_back(shown);
  }
  std::string files;
  for (const std::string& f : written) files += "\r\n" + f;
  std::string message = written.empty() ? config::text(12407) : config::text(12405, {files});
  if (!notLoaded.empty()) {
    std::string list;
    for (const std::string& n : notLoaded) list += (list.empty() ? "" : ", ") + n;
    message += "\r\n" + config::text(10099) + " " + list;
    if (!why.empty()) message += "\r\n" + why;
  }
  platform::showMessage(message, {},
                        !written.empty() && notLoaded.empty() ? platform::MessageIcon::Asterisk
                                                              : platform::MessageIcon::Exclamation);
}

bool List::FillFrameData() {
  const config::Settings lens = config::lensSettings();
  if (!(lens.logical("CONFIGURATION", "SPECTACLE", false)) || !tables::tableFileExists("PRODFRAME"))
    return false;
  data::DBF_Table* t = tables::dbfTable("prodframe");
  if (!t || !tables::dbfTableOpen("prodframe") || t->countRecords() <= 0) return false;
  // Entry order of the table; one entry per record, however many.
  const data::RecordRows all = t->fetchArray(
      {}, {},
      {"FSUPPLIER", "MODELCODE", "PATLENGTH", "DBL", "ETYP", "FTYP", "COLORTEXT", "SUPPCODE", "FRAMENO"});
  const std::vector<long> recNos = t->aRecNo;
  aFrame.clear();
  aFrame.reserve(all.size());
  const auto field = [](const data::RecordRow& r, size_t i) {
    return i < r.size() ? r[i] : data::RecordValue();
  };
  const auto text = [](const data::RecordValue& v) { return v.isText() ? v.text() : std::string(); };
  const auto num = [](const data::RecordValue& v) {
    // Stored as text in the catalogue, as a number in older tables.
    const double n = v.isNumber() ? v.number()
                     : v.isText() ? platform::leadingNumber(platform::allTrim(v.text()))
                                  : 0.0;
    return platform::allTrim(platform::numberToText(n, 4, 1));
  };
  // The material lists of FRAME.INI, read for the first row and kept.
  platform::Array materialCodes, materialTexts;
  for (size_t i = 0; i < all.size(); ++i) {
    const data::RecordRow& r = all[i];
    const std::string eTyp = text(field(r, 4));
    const std::string fTyp = text(field(r, 5));
    const std::string material = shape::records::materialText(eTyp, fTyp, materialCodes, materialTexts);
    aFrame.push_back(Value::newArray({
        Value(text(field(r, 0))),
        Value(platform::allTrim(text(field(r, 1)))),
        Value(num(field(r, 2))),
        Value(num(field(r, 3))),
        Value(material),
        Value(platform::allTrim(text(field(r, 6)))),
        Value(text(field(r, 7))),
        Value(text(field(r, 8))),
        Value(platform::allTrim(fTyp) + ";" + platform::allTrim(eTyp)),
        Value(i < recNos.size() ? static_cast<double>(recNos[i]) : 0.0),
        Value(""),
    }));
  }
  return true;
}

void List::ChangeStatus() {
  QWidget* owner = QApplication::activeWindow();
  if (lEmpty || lArchMode) return;
  Busy busy(busy_);
  const std::vector<Chosen> chosen = chosenRows(false);
  if (chosen.empty()) return;
  orderlist::ChangeStatus dlg(owner, {386, 166}, {436, 372}, false);
  dlg.storage = &storage_;
  for (const Chosen& c : chosen) dlg.aMark.push_back(c.row);
  dlg.aRecNo = records();
  dlg.aStat = statuses();
  for (const Row& r : rows()) dlg.aNumber.push_back(r[3].text());
  ui::setCaption(&dlg, config::text(7050));
  dlg.create();
  ui::setModal(&dlg, true);
  QWidget* focus = QApplication::focusWidget();
  bool refresh = false;
  if (auto* ok = ui::publicControl<ui::XG_DesignButton>("oB_Status01"))
    ok->setCodeBlock([&dlg, &refresh] {
      refresh = dlg.setStatus();
      ui::post(&dlg, ui::ev::Close);
    });
  if (auto* cancel = ui::publicControl<ui::XG_DesignButton>("oB_Status02"))
    cancel->setCodeBlock([&dlg] { ui::post(&dlg, ui::ev::Close); });
  ui::onClose(&dlg, [&dlg] { dlg.hide(); });
  dlg.show();
  dlg.activateWindow();
  // The dialog's work is not dropped by a quit asked for meanwhile.
  ui::runModalLoop(&dlg, ui::PubExit::Ignored);
  ui::setModal(&dlg, false);
  dlg.hide();
  if (focus) focus->setFocus();
  if (!refresh) return;
  stampUpdate();
  refreshBrowser(false);
  if (oBrow) {
    oBrow->nPointer = std::clamp(oBrow->nPointer, 1, static_cast<int>(rowCount()));
    oBrow->aMark.clear();
    oBrow->lMark = false;
    oBrow->model()->reset();
    oBrow->refreshAll();
    const int row = std::clamp(oBrow->nPointer, 1, static_cast<int>(rowCount()));
    oInfo.showOrder(rows()[row - 1][3].text(), lArchMode);
  }
}

}  // namespace orv::windows::orderlist
