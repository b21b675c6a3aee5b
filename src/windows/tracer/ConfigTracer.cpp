/*
 * Runs the tracer settings page: it offers the known tracers, adapts the connection fields to the
 * chosen type and mode, and loads and saves the values. The constructor fills the lookup tables,
 * create() copies them into the boxes in the same order, and positions are then used to get back
 * from a box to its table. A type change runs HandleTracerType, which sets the row's defaults and
 * goes through SetTracerMode to HandleTracerMode. Loading takes the same path before it puts the
 * stored values over the defaults; saving gathers the fields and leaves the outcome in saved_.
 */
#include "windows/tracer/ConfigTracer.h"

#include <QComboBox>

#include "config/Edition.h"
#include "config/Settings.h"
#include "config/TIniFile.h"
#include "config/UserTarget.h"
#include "platform/Pub.h"
#include "platform/RuntimeLog.h"
#include "platform/Text.h"
#include "shape/device/TracerSettings.h"
#include "shape/device/VQ_TracerThread.h"
#include "ui/Fonts.h"
#include "ui/MessageBoxes.h"
#include "ui/Settings.h"
#include "ui/Text.h"
#include "util/SideCodePorts.h"
#include "windows/tracer/TracerEditions.h"

namespace orv::windows::tracer {

namespace {

using platform::Value;
namespace device = shape::device;

bool has(std::string_view text, std::string_view part) {
  return platform::containsText(text, part, platform::EmptyNeedle::NotContained);
}

// FillArray gets the rows as an array of two-element arrays, key first and shown text second.
Value pairsValue(const ConfigTracer::Pairs& rows) {
  std::vector<Value> items;
  for (const auto& [key, text] : rows) items.push_back(Value::newArray({Value(key), Value(text)}));
  return Value::newArray(std::move(items));
}

// The nil is static so that the returned reference stays valid after the call when a row is too
// short.
const Value& column(const platform::Array& row, size_t i) {
  static const Value nil;
  return i < row.size() ? row[i] : nil;
}

// Columns are read by position, so their order must match the table of the tracer thread. Entries
// that are not arrays are skipped, and a table that is no array gives an empty list, with which
// selectedTracer() returns null.
std::vector<ConfigTracer::Tracer> tracerRows(const Value& table) {
  std::vector<ConfigTracer::Tracer> rows;
  if (!table.isArray() || !table.array()) return rows;
  for (const Value& r : *table.array()) {
    if (!r.isArray() || !r.array()) continue;
    const platform::Array& a = *r.array();
    ConfigTracer::Tracer t;
    t.code = column(a, 0).text();
    t.model = column(a, 1).text();
    t.vcaCapable = column(a, 2).logical();
    t.modes = column(a, 3).text();
    t.baud = static_cast<int>(column(a, 4).number());
    t.parity = column(a, 5).text();
    t.dataBits = static_cast<int>(column(a, 6).number());
    t.stopBits = static_cast<int>(column(a, 7).number());
    t.software = column(a, 8).logical();
    t.hardware = column(a, 9).logical();
    t.dtr = column(a, 10).logical();
    // A row of 11 columns or fewer keeps the default of sendCrc.
    if (a.size() >= 12) t.sendCrc = column(a, 11).logical();
    rows.push_back(std::move(t));
  }
  return rows;
}

// The edition code: CONFIGURATION, then two older sections of MEROVANT.INI.
std::string editionCode() {
  const config::Settings lens = config::lensSettings();
  if (const config::Edition edition = config::edition(lens); edition.hasConfigurationType())
    return edition.configuration();
  for (const char* section : {"VIRIRURODOZ", "PLIMBET"})
    if (lens.has(section, "TYPE")) return lens.text(section, "TYPE");
  return {};
}

// Qt counts from 0 and uses -1 for no selection; here rows count from 1 and 0 means none, which
// matches the numbers passed to setData.
int selected(const QComboBox* box) { return box->currentIndex() + 1; }

// The fold calls enable() or disable() on each control in turn, so controls of different types can
// share one call.
template <class... Control>
void able(bool on, Control*... controls) {
  ((on ? controls->enable() : controls->disable()), ...);
}

std::string trimmed(const std::string& s) { return platform::allTrim(s); }

}  // namespace

ConfigTracer::ConfigTracer(QWidget* parent, ui::Pos pos, ui::Size size, const PortLister& ports)
    : _ConfigTracer(parent, pos, size) {
  // Never started: it only hands out the tracer table.
  device::VQ_TracerThread thread;
  // Qt emits activated for a choice by the user, not for one made by code. SetTracerType and
  // SetTracerMode therefore call the handlers themselves.
  QObject::connect(oTrcTyp, QOverload<int>::of(&QComboBox::activated), this,
                   [this](int) { HandleTracerType(); });
  QObject::connect(oTrcMode, QOverload<int>::of(&QComboBox::activated), this,
                   [this](int) { HandleTracerMode(); });
  cProgType = editionCode();
  lPortSLE = config::lensSettings().logical("CONFIGURATION", "PORTSLE", false);
  aTracer = tracerRows(thread.GetAllTracer());
  const auto text = [](int n) { return ui::langText(n); };
  aMode = {{" ", ""}, {"S", text(7163)}, {"L", text(7164)}, {"U", text(7165)}};
  // The row with 0 is the blank entry and stands first, so setData(1) shows an empty box. The
  // setters rely on the row order: 19200 has index 2 and is selected with setData(3).
  aBaud = {{0, ""}, {9600, "9600"}, {19200, "19200"}, {38400, "38400"}, {57600, "57600"}, {115200, "115200"}};
  aParity = {{"", ""}, {"N", text(7057)}, {"E", text(7166)}};
  aDatabit = {{0, ""}, {8, "8"}};
  aStopbit = {{0, ""}, {1, "1"}, {2, "2"}};
  // A port lister given by the caller replaces the query of the machine's ports.
  aPort = ports ? ports() : util::GETCOMPORTS();
  aTblPort = {{"1", "1"}, {"2", "2"}};
  aHandshake = {{"NONE", text(7057)}, {"COMSOFT", "XON/XOFF"}, {"COMHARD", "RTS/CTS"}, {"COMDTR", "DSR/DTR"}};
  cMode = " ";
}

ConfigTracer& ConfigTracer::create() {
  _ConfigTracer::create();
  cTracer->setFont(pub().nPubCodePage > 0 ? ui::pubFont(ui::PubFont::Arial9FettKurs)
                                          : ui::fontFromCompoundName("9.Arial Fett Kursiv"));
  for (const Tracer& t : aTracer) oTrcTyp->addItem(t.model);
  oTrcTyp->setData(1);
  for (const auto& b : aBaud) oTrcBaud->addItem(b.text);
  oTrcBaud->setData(1);
  for (const auto& p : aParity) oTrcParity->addItem(p.second);
  oTrcParity->setData(1);
  for (const auto& d : aDatabit) oTrcDatabit->addItem(d.text);
  oTrcDatabit->setData(1);
  for (const auto& s : aStopbit) oTrcStopbit->addItem(s.text);
  oTrcStopbit->setData(1);
  CBHandshake->FillArray(pairsValue(aHandshake));
  CBHandshake->setData(1);
  fillPorts(aPort);
  // The handlers switch both port controls on and off together, so it is the hiding that leaves
  // one of them on the page.
  if (lPortSLE) {
    oTrcPort->disable();
    oTrcPort->hide();
  } else {
    oTrcPortSLE->disable();
    oTrcPortSLE->hide();
  }
  // Comes last because loading selects rows by position and needs the filled boxes.
  LoadConfiguration();
  return *this;
}

// Everything is switched on first, then HandleTracerType takes back what the selected tracer does
// not use. That call also sets the line values to the defaults of its row.
ConfigTracer& ConfigTracer::enable() {
  able(true, oTrcTyp);
  ableConnection(true);
  HandleTracerType();
  return *this;
}

ConfigTracer& ConfigTracer::disable() {
  able(false, oTrcTyp);
  ableConnection(false);
  return *this;
}

// oIP and oSN are left out; HandleTracerMode switches them by the mode.
void ConfigTracer::ableConnection(bool on) {
  able(on, oOMA, oTrcMode, oTrcPort, oTrcPortSLE, oTrcBaud, oTrcParity, oTrcDatabit, oTrcStopbit,
       CBHandshake);
}

// Null when nothing is selected. The pointer leads into aTracer and holds as long as that list is
// not changed.
const ConfigTracer::Tracer* ConfigTracer::selectedTracer() const {
  const int n = selected(oTrcTyp);
  return n >= 1 && n <= static_cast<int>(aTracer.size()) ? &aTracer[n - 1] : nullptr;
}

void ConfigTracer::fillPorts(const Pairs& rows) {
  oTrcPort->FillArray(pairsValue(rows), true);
  oTrcPort->setData(1);
}

// The keys and item texts go together with the shown list, since LoadConfiguration looks up a
// position in aItem.
void ConfigTracer::emptyPorts() {
  oTrcPort->clear();
  oTrcPort->aKey.clear();
  oTrcPort->aItem.clear();
  oTrcPortSLE->setData("");
}

// The argument is a stored code that replaces the row's own code in the port rules and can set the
// VCA mark; modes and line values still come from the row. Without it the row's code is used.
void ConfigTracer::HandleTracerType(const std::string& argument) {
  const Tracer* row = selectedTracer();
  if (!row) return;
  const std::string code = argument.empty() ? row->code : argument;
  if (!code.empty()) {
    ableConnection(true);
    HandleTracerMode();
  }
  oOMA->setData(has(row->code, "VCA") || row->code == "QAMTES");
  if (row->vcaCapable) {
    oOMA->enable();
    // A stored code with VCA checks the box even if the row's own code lacks it, provided the row
    // is capable of it.
    if (has(code, "VCA")) oOMA->setData(true);
  } else {
    oOMA->disable();
  }
  // Must follow the block above, which may just have enabled the box.
  if (qamtesWithoutOma(cProgType) && row->code == "QAMTES") oOMA->disable();
  SetTracerMode(row->modes);
  SetTracerBaud(row->baud);
  SetTracerParity(row->parity);
  SetTracerDatabit(row->dataBits);
  SetTracerStopbit(row->stopBits);
  // The order decides when several flags are set: software goes before DTR, DTR before hardware. A
  // row with dtr and hardware gets COMDTR.
  CBHandshake->setKey(Value(row->software   ? "COMSOFT"
                            : row->dtr      ? "COMDTR"
                            : row->hardware ? "COMHARD"
                                            : "NONE"));
  // Has to run after SetTracerMode, whose handler enables fields by mode and would undo the
  // disabling here. A code such as TBLNAT gets the ports 1 and 2 if the edition allows it,
  // otherwise no port field; a LAN code keeps the port state that the mode has set.
  if (code.empty() || has(code, "TBL") || has(code, "LAN") || code == "TRCIMP") {
    if (lPortSLE)
      oTrcPortSLE->setData("");
    else
      oTrcPort->setKey(Value("0"));
    able(false, oOMA, oTrcMode);
    if (has(code, "TBL") && tableauOnPort(cProgType)) {
      able(true, oTrcPort, oTrcPortSLE);
      fillPorts(aTblPort);
    } else if (!has(code, "LAN")) {
      able(false, oTrcPort, oTrcPortSLE);
    }
    able(false, oTrcBaud, oTrcParity, oTrcDatabit, oTrcStopbit, CBHandshake);
  } else {
    // Brings the port list back after a tableau type has replaced it or a mode change has emptied
    // it.
    fillPorts(aPort);
  }
}

// The box holds just the modes of the current tracer, so its index does not fit aMode and the text
// is compared instead. With the letters "LU", item 0 is L, but row 0 of aMode is the blank one.
// The flag tells a missing match from an empty letter.
std::string ConfigTracer::shownModeLetter(bool* found) const {
  const std::string shown = ui::fromQString(oTrcMode->currentText());
  for (const auto& [letter, text] : aMode)
    if (oTrcMode->currentIndex() >= 0 && text == shown) {
      if (found) *found = true;
      return letter;
    }
  if (found) *found = false;
  return {};
}

void ConfigTracer::HandleTracerMode() {
  bool found = false;
  const std::string mode = shownModeLetter(&found);
  if (!found) return;
  // The ports are emptied on a real change alone; choosing the same mode again keeps the port.
  if (mode != cMode) {
    emptyPorts();
    cMode = mode;
  }
  const bool serial = mode == "S", lan = mode == "L";
  ui::setCaption(cTrcPort, ui::langText(serial ? 7168 : lan ? 7169 : 7093));
  able(serial || lan, oTrcPort, oTrcPortSLE);
  able(serial, oTrcBaud, oTrcParity, oTrcDatabit, oTrcStopbit, CBHandshake);
  able(lan, oIP, oSN);
  // Outside serial and LAN, editions with tracer slots lock the type box while ACTTRC is "2".
  if (!serial && !lan && device::editionHasTracerSlots(cProgType)) {
    const bool tableauSlot = config::userSettings().text("TRACER", "ACTTRC") == "2";
    able(!tableauSlot, oTrcTyp);
  }
}

// The first row with this model wins; an unknown model leaves selection and fields as they are.
void ConfigTracer::SetTracerType(const std::string& model, const std::string& code) {
  for (size_t i = 0; i < aTracer.size(); ++i)
    if (aTracer[i].model == model) {
      oTrcTyp->setData(static_cast<int>(i) + 1);
      HandleTracerType(code);
      return;
    }
}

void ConfigTracer::SetTracerMode(const std::string& letters) {
  oTrcMode->clear();
  for (char letter : letters)
    for (const auto& [l, text] : aMode)
      if (l.size() == 1 && l[0] == letter) {
        oTrcMode->addItem(text);
        break;
      }
  oTrcMode->setData(1);
  // Set before the handler runs, so that the first mode does not count as a change: for "SL" both
  // sides are "S" and the ports stay. With no letters the box is empty and the handler returns at
  // once.
  cMode = letters.empty() ? std::string() : letters.substr(0, 1);
  HandleTracerMode();
}

namespace {

// Without a matching row the box keeps its current selection.
template <class Rows, class Key>
void selectRow(ui::XG_DesignComboBox* box, const Rows& rows, const Key& key, auto value) {
  for (size_t i = 0; i < rows.size(); ++i)
    if (value(rows[i]) == key) {
      box->setData(static_cast<int>(i) + 1);
      return;
    }
}

// No selection gives no value, while the blank first row gives "0".
template <class Rows>
std::optional<std::string> numberOf(const ui::XG_DesignComboBox* box, const Rows& rows) {
  const int n = selected(box);
  if (n < 1 || n > static_cast<int>(rows.size())) return std::nullopt;
  return std::to_string(rows[n - 1].value);
}

}  // namespace

void ConfigTracer::SetTracerBaud(int baud) {
  selectRow(oTrcBaud, aBaud, baud, [](const Numbered& r) { return r.value; });
}
void ConfigTracer::SetTracerParity(const std::string& parity) {
  selectRow(oTrcParity, aParity, parity, [](const auto& r) { return r.first; });
}
void ConfigTracer::SetTracerDatabit(int bits) {
  selectRow(oTrcDatabit, aDatabit, bits, [](const Numbered& r) { return r.value; });
}
void ConfigTracer::SetTracerStopbit(int bits) {
  selectRow(oTrcStopbit, aStopbit, bits, [](const Numbered& r) { return r.value; });
}
std::optional<std::string> ConfigTracer::GetTracerBaud() const { return numberOf(oTrcBaud, aBaud); }
// The blank row yields an empty string, which differs from no value at all.
std::optional<std::string> ConfigTracer::GetTracerParity() const {
  const int n = selected(oTrcParity);
  if (n < 1 || n > static_cast<int>(aParity.size())) return std::nullopt;
  return aParity[n - 1].first;
}
std::optional<std::string> ConfigTracer::GetTracerDatabit() const { return numberOf(oTrcDatabit, aDatabit); }
std::optional<std::string> ConfigTracer::GetTracerStopbit() const { return numberOf(oTrcStopbit, aStopbit); }

std::string ConfigTracer::portText() const {
  return trimmed(lPortSLE ? oTrcPortSLE->getData() : oTrcPort->getKey().text());
}

// The type goes first, because it resets the line values and refills the ports; stored values set
// before it would be lost.
void ConfigTracer::LoadConfiguration() {
  if (!pub().oUserIni) return;
  const device::StoredTracer s = device::loadTracerSettings(*pub().oUserIni);
  SetTracerType(s.model, s.code);
  if (lPortSLE)
    oTrcPortSLE->setData(s.port);
  else
    oTrcPort->setKey(Value(s.port));
  SetTracerBaud(s.speed);
  SetTracerParity(s.parity);
  SetTracerDatabit(s.dataBits);
  SetTracerStopbit(s.stopBits);
  oIP->setData(s.ip);
  oSN->setData(s.sn);
  CBHandshake->setKey(Value(s.handshakeKey()));
  if (tableauOnPort(cProgType) && s.code == "TBLNAT") {
    // setData, not setKey: the tableau modes are keyed and shown alike.
    if (lPortSLE) {
      oTrcPortSLE->setData(s.tableauMode);
    } else {
      // Positions passed to setData start at 1, so mode "2" at index 1 selects entry 2.
      for (size_t i = 0; i < oTrcPort->aItem.size(); ++i)
        if (oTrcPort->aItem[i] == s.tableauMode) oTrcPort->setData(static_cast<int>(i) + 1);
    }
  }
}

bool ConfigTracer::writeFields() {
  device::TracerEntries e;
  const Tracer* row = selectedTracer();
  e.typeSelected = row != nullptr;
  if (row) {
    e.code = row->code;
    e.model = row->model;
    e.sendCrc = row->sendCrc;
  }
  bool found = false;
  // Serial is the fallback, both for an empty selection and, in the next line, for a shown text
  // that matches no mode.
  e.mode = oTrcMode->currentIndex() < 0 ? "S" : shownModeLetter(&found);
  if (oTrcMode->currentIndex() >= 0 && !found) e.mode = "S";
  e.port = portText();
  e.vca = oOMA->getData();
  e.speed = GetTracerBaud();
  e.parity = GetTracerParity();
  e.dataBits = GetTracerDatabit();
  e.stopBits = GetTracerStopbit();
  e.handshake = CBHandshake->getKey().text();
  e.ip = oIP->getData();
  e.sn = oSN->getData();

  const std::shared_ptr<config::TIniFile> target = config::workstationSettings();
  const std::shared_ptr<config::TIniFile> userIni = pub().oUserIni;
  // Both settings files are needed; if one is absent nothing is written and the result is NoType.
  saved_ = target && userIni ? device::saveTracerSettings(e, cProgType, *target, *userIni, &fields_)
                             : device::TracerSave::NoType;
  return saved_ == device::TracerSave::Saved;
}

// The return value of writeFields() is not used, since saved_ also tells why saving failed. NoType
// returns false without a message; an invalid port puts the focus on the port control in use.
bool ConfigTracer::SaveConfiguration() {
  writeFields();
  switch (saved_) {
    case device::TracerSave::Saved:
      return true;
    case device::TracerSave::NoType:
      return false;
    case device::TracerSave::InvalidPort:
      ui::VQ_MSGBOX("Invalid port", "ERROR", window());
      if (lPortSLE)
        oTrcPortSLE->setFocus();
      else
        oTrcPort->setFocus();
      return false;
    case device::TracerSave::WriteFailed:
      platform::runtimeLog("Tracer page: the tracer settings were not saved completely");
      ui::VQ_MSGBOX("The tracer settings could not be written.", "ERROR", window());
      return false;
  }
  return false;
}

// The factory just constructs the page with the area as parent; the boxes stay empty until
// create() is called.
void installTracerPage() {
  settings::setConfigPageFactory("TRACER",
                                 [](QWidget* area, ui::Pos pos, ui::Size size) -> settings::ConfigPage* {
                                   return new ConfigTracer(area, pos, size);
                                 });
}

}  // namespace orv::windows::tracer
