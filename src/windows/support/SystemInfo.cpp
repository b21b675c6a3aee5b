/*
 * Shows the hotline window and sends a support archive from it in two ways. The constructor fills
 * the captions from the version resource, the settings and the system's name; create() then adds
 * the button bar, its handlers and the supplier picture. SendMail sets the choices itself, builds
 * the archive and opens a mail link naming it. The upload handlers run a choice dialog instead,
 * whose answers SaveSendInfo copies to the members before Send2Support builds, reads and sends the
 * archive. Both ways share those choice members and CreateSupportFile, so the members must be set
 * before it runs.
 */
#include "windows/support/SystemInfo.h"

#include <QApplication>
#include <QFontMetrics>
#include <filesystem>

#include "config/Edition.h"
#include "config/EditionTable.h"
#include "config/LanguageText.h"
#include "config/Settings.h"
#include "config/SplitText.h"
#include "config/TIniFile.h"
#include "config/VQ_Language.h"
#include "platform/Base64.h"
#include "platform/Paths.h"
#include "platform/PlainFile.h"
#include "platform/ProgramLauncher.h"
#include "platform/Pub.h"
#include "platform/Text.h"
#include "platform/VersionResource.h"
#include "platform/runtime/Value.h"
#include "transfer/Communication.h"
#include "transfer/SoapAnswer.h"
#include "transfer/update/UpdateText.h"
#include "ui/Actions.h"
#include "ui/Colors.h"
#include "ui/Controls.h"
#include "ui/Events.h"
#include "ui/Fonts.h"
#include "ui/MessageBoxes.h"
#include "ui/ModalLoop.h"
#include "ui/Resources.h"
#include "ui/SystemInfo.h"
#include "ui/Text.h"
#include "ui/WindowTools.h"
#include "ui/controls/XG_DesignButton.h"
#include "windows/support/SupportEditions.h"
#include "windows/support/SupportMail.h"
#include "windows/support/_SENDINFO.h"

namespace orv::windows::support {
namespace {

namespace fs = std::filesystem;

// The support mail could not be handed to a mail program: the user is told
// where to write instead, and the log keeps why.
void mailFailed(const std::string& address, const std::string& archive, const std::string& why) {
  ui::logLine("Hotline: no mail program opened the support mail to " + address + ": " + why);
  std::string message = config::text(12414, {address});
  if (!archive.empty()) message += "\r\n" + config::text(12415, {archive});
  ui::VQ_MSGBOX(message);
}

std::string lensKey(std::string_view section, std::string_view key, std::string_view fallback = "") {
  return config::lensSettings().text(section, key, fallback);
}

std::string langText(long number) { return config::text(number); }

// Used for the window and for a supplier panel with windowColour set, so such a panel has the same
// colour as the window around it.
long windowColour() { return ui::rgbColor(config::shellSettings().colour("COLOR", "BACKGROUND")); }

// yyyymmdd as dd.mm.yyyy; a short text gives what it has.
std::string shownDate(std::string_view d) {
  // substr throws for a start beyond the end, hence the test: a six-character "yyyymm" gives
  // ".mm.yyyy", and an empty text gives "..".
  auto part = [&](size_t from, size_t n) { return from < d.size() ? std::string(d.substr(from, n)) : ""; };
  return part(6, 2) + "." + part(4, 2) + "." + part(0, 4);
}

// Only a backslash separates: a path without one comes back whole, and one that ends in a
// backslash gives an empty name.
std::string bareFile(std::string_view path) {
  const size_t cut = path.rfind('\\');
  return std::string(cut == std::string_view::npos ? path : path.substr(cut + 1));
}

void setFonts(std::initializer_list<QLabel*> labels, std::string_view compound, ui::PubFont pubFont) {
  // The compound name counts only while no code page above zero is set; a caller therefore passes
  // both forms of the same font.
  const QFont font = pub().nPubCodePage > 0 ? ui::pubFont(pubFont) : ui::fontFromCompoundName(compound);
  for (QLabel* l : labels)
    if (l) l->setFont(font);
}

// The result can be null, so callers test it before they set a handler.
ui::XG_DesignButton* barButton(QWidget* bar, std::string_view window, int n) {
  return bar ? ui::findControl<ui::XG_DesignButton>(bar, ui::VQ_Controlbar::buttonName(window, n)) : nullptr;
}

using config::EditionMatch;

// The design rule each edition code (MEROVANT TYPE) takes, tried in order;
// rule 11 when none holds.
constexpr config::NumberedEditionRule kDesignEditions[] = {
    {1, EditionMatch::Within, "VQR KOJ K+W WYK QOD UVO WOX UKX ZEQ XOK KUY UZU JOQ ZOV"},
    {2, EditionMatch::Is, "WUB"},
    {3, EditionMatch::Is, "YUF"},
    {4, EditionMatch::Within, "KWE#UWA#QAY"},
    {5, EditionMatch::Is, "XUH"},
    {6, EditionMatch::Is, "XAJ"},
    {7, EditionMatch::Is, "JQX"},
    {8, EditionMatch::Holds, "KIW"},
    {9, EditionMatch::Within, "OFW"},
    {10, EditionMatch::Within, "KEJ"},
};

int designRule(std::string_view edition) { return config::firstEditionRule(kDesignEditions, edition, 11); }

}  // namespace

// Gives the places for SetSupplierDesign. With a panel the icon's position counts from the panel,
// without one from the window: in case 1 the panel stands at {15, 250} and the icon at {6, 4} in
// it, which is {21, 254} in the window, while case 9 names {20, 255} directly.
SupplierDesign supplierDesign(std::string_view e, std::string_view graphicType) {
  auto panel = [](int row, ui::Pos at, ui::Size size, bool windowColour, ui::Pos icon, ui::Size iconSize) {
    return SupplierDesign{row, true, windowColour, at, size, icon, iconSize};
  };
  auto bare = [](int row, ui::Pos icon, ui::Size iconSize) {
    return SupplierDesign{row, false, false, {}, {}, icon, iconSize};
  };
  switch (designRule(e)) {
    case 1:
      return panel(1, {15, 250}, {135, 70}, true, {6, 4}, {120, 60});
    case 2:
      // The one case where the graphic type matters: "ZUJ" sets the icon five units lower.
      return panel(2, {15, 250}, {135, 80}, true, graphicType == "ZUJ" ? ui::Pos{10, 5} : ui::Pos{10, 0},
                   {120, 80});
    case 3:
      return panel(3, {15, 250}, {135, 70}, false, {5, 4}, {240, 60});
    case 4:
      return panel(4, {15, 250}, {135, 70}, true, {1, 4}, {130, 60});
    case 5:
      return panel(5, {15, 250}, {135, 70}, true, {1, 15}, {130, 42});
    case 6:
      return panel(6, {55, 250}, {55, 70}, false, {2, 4}, {52, 65});
    case 7:
      return panel(7, {15, 250}, {135, 80}, false, {1, 4}, {130, 65});
    case 8:
      return panel(8, {15, 250}, {135, 70}, true, {25, 2}, {83, 60});
    case 9:
      return bare(9, {20, 255}, {120, 60});
    case 10:
      return bare(10, {20, 255}, {130, 60});
    default:
      return bare(11, {15, 255}, {130, 60});
  }
}

// Without a detail the fault code is not looked at and the text is "Error: " and the fault. With
// one, code "12" and fault "Busy" give "Error 12: Busy", and a missing code leaves the fault
// alone.
std::string supportFaultText(const transfer::SoapAnswer& answer) {
  const platform::Value detail = answer.GetVar("detail");
  // Nil and an empty text count as no detail; a value of another type does count.
  const bool hasDetail = !detail.isNil() && !(detail.isText() && detail.text().empty());
  const std::string fault = transfer::update::faultString(answer);
  if (!hasDetail) return "Error: " + fault;
  const std::string code = transfer::update::faultCode(answer);
  return code.empty() ? fault : "Error " + code + ": " + fault;
}

SystemInfo::SystemInfo(QWidget* /*parent: the desktop*/, QWidget* owner, std::optional<ui::Pos> pos,
                       ui::Size size)
    : _SYSTEMINFO(owner, pos ? *pos : ui::VQ_CENTERWINDOW(size), size) {
  cProgType = config::edition().configurationOrTypeIfMissing();
  setWindowTitle("Hotline");
  setWindowIcon(QIcon(ui::bitmap(1)));
  // The constructor's parameter hides the method size(), so this-> is needed to fix the window at
  // the size it really has.
  setFixedSize(this->size());
  setWindowFlag(Qt::WindowMaximizeButtonHint, false);

  setFonts({CPROGRAMNAME}, "12.Arial Fett", ui::PubFont::Arial12Fett);
  setFonts({CHOTLINE, CVERSION, CSYSTEM}, "9.Arial Fett Kursiv", ui::PubFont::Arial9FettKurs);
  setFonts({OORGA, OTEL, OOS, OVERSNO, OPRICELIST, OPRICELIST1, OPRICELIST2, OPRICELIST3, OPRICELISTNAME,
            OPRICELISTNAME2, OPRICELISTNAME3, ODATE},
           "8.Arial Fett", ui::PubFont::Arial8Fett);

  std::optional<std::string> name, version;
  if (const auto pairs = platform::versionResource())
    for (const auto& [k, v] : *pairs) {
      if (k == "ProductName" && !name) name = v;
      if (k == "ProductVersion" && !version) version = v;
    }
  ui::setCaption(CPROGRAMNAME, name.value_or("???"));
  if (!version) {
    ui::setCaption(OVERSNO, "???");
    ui::setCaption(ODATE, "???");
  } else {
    const std::vector<std::string> parts = config::SPLITTEXT(*version, " - ");
    if (parts.size() < 2) {
      // No date to split off: the whole text is the version.
      ui::setCaption(OVERSNO, *version);
      ui::setCaption(ODATE, "");
    } else {
      // The date comes first in the text: "D - V" shows V as the version and D as the date, "D - V
      // - W" shows "V - W", and a fourth part would be dropped.
      ui::setCaption(OVERSNO, parts.size() > 2 ? parts[1] + " - " + parts[2] : parts[1]);
      ui::setCaption(ODATE, parts[0]);
    }
  }

  if (pricelistsPerSupplier(config::edition())) {
    // There is no single price list here, so the common date stays empty and each supplier gets
    // its own name, date and file; OPRICELISTNAME serves the first supplier.
    ui::setCaption(OPRICELIST, "");
    ui::setCaption(OSUPP1, "Kembra");
    ui::setCaption(OPRICELIST1, shownDate(lensKey("UPDATE", "PRODUCT_QO")));
    ui::setCaption(OPRICELISTNAME, bareFile(lensKey("UPDATE", "PRODFILE_QO")));
    ui::setCaption(OSUPP2, "QZ");
    ui::setCaption(OPRICELIST2, shownDate(lensKey("UPDATE", "PRODUCT_QZ")));
    ui::setCaption(OPRICELISTNAME2, bareFile(lensKey("UPDATE", "PRODFILE_QZ")));
  } else if (const std::string date = lensKey("UPDATE", "PRODUCT"); !date.empty()) {
    // The test for an empty entry comes first because shownDate would turn it into two bare dots.
    ui::setCaption(OPRICELIST, shownDate(date));
    ui::setCaption(OPRICELISTNAME, bareFile(lensKey("UPDATE", "PRODFILE")));
  } else {
    ui::setCaption(OPRICELIST, "");
    ui::setCaption(OPRICELISTNAME, "");
  }

  cMailAdr = lensKey("HOTLINE", "MAIL", "support@merovant.example");
  // An installation without its hotline keys says where they go instead of showing nothing.
  const auto hotline = [](const char* key) {
    const std::string value = lensKey("HOTLINE", key);
    return value.empty() ? config::text(12416, {key}) : value;
  };
  ui::setCaption(OORGA, hotline("COMPANY"));
  ui::setCaption(OTEL, hotline("PHONE"));
  // A long kernel version would run under the bar: then the system's name alone.
  std::string system = ui::operatingSystemName();
  // Measured with the leading blank that the caption gets below, and in the label's font, so
  // setFonts must have run before. "Name (kernel)" is cut at the last " (" to "Name" only when it
  // is too wide; a name without that part stays whole.
  if (const auto kernel = system.rfind(" (");
      kernel != std::string::npos &&
      QFontMetrics(OOS->font()).horizontalAdvance(ui::toQString(" " + system)) > OOS->width())
    system.erase(kernel);
  ui::setCaption(OOS, " " + system);
}

SystemInfo& SystemInfo::create() {
  // Read for button 3 only, which depends on a server named in this file.
  const config::TIniFile comm("COMMUNICATION.INI");
  _SYSTEMINFO::create();
  setModalState(true);
  ui::setBackground(oWin, windowColour());
  const ui::Size area = ui::drawingArea(oWin);
  // The bar overlaps the area's edges by one pixel: with a width of 600 it starts at 501 and
  // covers up to 600, one past the last column 599, and it reaches one row above and one below.
  oControl = new ui::VQ_Controlbar(oWin, {area.w - 100 + 1, -1}, {100, area.h + 2}, "HOTLINE");
  oControl->setObjectName("oControl");
  oControl->createButtons();
  if (auto* b = barButton(oControl, "HOTLINE", 1)) b->setCodeBlock([this] { SendMail(); });
  if (auto* b = barButton(oControl, "HOTLINE", 2)) b->setCodeBlock([this] { ui::post(this, ui::ev::Close); });
  // Makes a handler that notes the kind of support before the dialog opens, because CreateSendInfo
  // returns only after a possible upload, which reads cSupportType. The handler keeps the bare
  // pointer, so type must be a string literal or live as long.
  auto upload = [this](const char* type) {
    return [this, type] {
      cSupportType = type;
      CreateSendInfo();
    };
  };
  if (auto* b = barButton(oControl, "HOTLINE", 3)) {
    if (std::string server = comm.GetString("COMM SUPPORT", "SERVER01"); !server.empty()) {
      // Kept beyond this button: Send2Support also looks at cServer when it chooses the service.
      cServer = std::move(server);
      b->setCodeBlock(upload("OLD"));
    } else {
      b->hide();
    }
  }
  if (auto* b = barButton(oControl, "HOTLINE", 4)) b->setCodeBlock(upload("VQR"));
  // A second way to the same upload as button 4; neither depends on the server entry tested above.
  ui::onRightClick(CSYSTEM, upload("VQR"));
  if (pricelistsPerSupplier(config::edition())) ui::SHIFTFIELD(CHOTLINE, {0, -12});
  SetSupplierDesign();
  show();
  activateWindow();
  return *this;
}

void SystemInfo::setModalState(bool modal) { ui::setModal(this, modal); }

// The window disappears at once, but the object is freed only later by the event loop, so a
// handler of its own that is still running can finish. Callers must not use the pointer
// afterwards.
void SystemInfo::destroy() {
  hide();
  deleteLater();
}

// Hides the layout's LOGO and puts the supplier's picture in the window. Each call makes new
// labels without removing earlier ones, so it belongs to create() and runs once per window.
void SystemInfo::SetSupplierDesign() {
  const std::string graphic = config::shellSettings().text("CONFIGURATION", "GRAPHICTYPE");
  const SupplierDesign d = supplierDesign(config::edition().type(), graphic);
  if (LOGO) LOGO->hide();
  QWidget* parent = oWin;
  if (d.panel) {
    SuppBack = ui::make<QLabel>(oWin, "SuppBack", d.panelPos, d.panelSize);
    ui::setBackground(SuppBack, d.windowColour ? windowColour() : 0);
    SuppBack->show();
    parent = SuppBack;
  }
  SupplierIcon = ui::make<QLabel>(parent, "SupplierIcon", d.iconPos, d.iconSize);
  SupplierIcon->setPixmap(ui::bitmap(2));
  SupplierIcon->show();
}

void SystemInfo::CreateSupportFile(bool lShowStatus) {
  // Filled by position, so the order must follow the fields of SupportChoices. The first seven are
  // all bool, and the compiler would not notice two of them exchanged.
  SupportChoices c{lIni, lArchive, lOrder, lSales, lOrderArchive, lSystem, lInterface, cRemark};
  SupportStatus status;
  // Without a status window the function stays empty, which buildSupportArchive accepts and then
  // reports nothing. Capturing this is enough, since the status is used only during the call
  // below.
  if (lShowStatus && oStatusDlg) status = [this](std::string_view text) { oStatusDlg->setStatus(text); };
  buildSupportArchive(c, status);
}

void SystemInfo::SendMail() {
  // No dialog comes before the mail, so the choices are set here: the INI files go in beside the
  // error logs, and the parts on the next line stay out.
  lIni = true;
  lArchive = lSystem = lOrder = lInterface = lSales = false;
  CreateSupportFile();
  std::string archive;
  // buildSupportArchive returns no result but removes an earlier archive before it starts, so the
  // file's presence tells whether this run made one. Without it the mail still opens, with no
  // body.
  if (platform::fileExists("Support.zip")) {
    const std::string folder = platform::programPath(fs::current_path());
    // "D:\Data" is split into 'D' and "\Data" and becomes "D:\Data\Support.zip"; a folder without
    // a drive is passed on whole and shown under 'C'.
    const bool drive = folder.size() >= 2 && folder[1] == ':';
    archive =
        supportArchiveName(drive ? folder[0] : 'C', drive ? std::string_view(folder).substr(2) : folder);
  }
  platform::LaunchOptions options;
  // The desktop's handler tells only by its end whether a mail program took the link.
  options.onEnd = [address = cMailAdr, archive](int code) {
    if (code == 0) return;
    // Queued to the application object, so the message box opens from the main thread's event loop
    // wherever this callback runs. It captures copies and not this, so it works even after the
    // window is gone.
    QMetaObject::invokeMethod(
        qApp, [address, archive, code] { mailFailed(address, archive, "exit code " + std::to_string(code)); },
        Qt::QueuedConnection);
  };
  const platform::LaunchResult r =
      platform::currentLauncher()->openDocument(supportMailLink(cMailAdr, archive), options);
  // A launch that fails straight away is reported here; one that starts and later ends with an
  // error code is reported by onEnd.
  if (r.status != platform::LaunchStatus::Started && r.status != platform::LaunchStatus::Finished)
    mailFailed(cMailAdr, archive, r.error);
}

// Needs the choice members, cSupportType and cServer set beforehand. The status window is opened
// first because CreateSupportFile(true) reports its steps through oStatusDlg.
void SystemInfo::Send2Support() {
  oStatusDlg = platform::openStatusWindow();
  oStatusDlg->setTitle(langText(10146));
  oStatusDlg->startLight();
  CreateSupportFile(true);
  oStatusDlg->setStatus("Send to server");
  const platform::PlainRead read = platform::readPlainFile(platform::hostPath("Support.zip"));
  if (!read.bytes) {
    // An archive not made or not read ends the window in words, never as an empty one sent.
    const std::string refused = config::readRefusalText("Support.zip", read.found);
    oStatusDlg->setError(config::text(99660, {"Support.zip"}) + (refused.empty() ? "" : " " + refused));
    return;
  }
  // Refers to the bytes held by read, which lives until the method ends, so the archive is not
  // copied again.
  const std::string& bytes = *read.bytes;

  // Each parameter of the service is an array of two values, the name and then its content.
  auto pair = [](std::string name, std::string value) {
    return platform::Value(std::make_shared<platform::Array>(
        platform::Array{platform::Value(std::move(name)), platform::Value(std::move(value))}));
  };
  auto vars = std::make_shared<platform::Array>();
  vars->push_back(pair("UID", config::userSettings().text("CUSTOMER", "NUMBER")));
  vars->push_back(
      pair("PWD", config::userSettings().text("CUSTOMER", "PASSWORD", "", config::Read::Deciphered)));
  vars->push_back(pair("PARTNER", config::edition().type()));
  // Base64 turns the archive into plain text for the request, at four characters for every three
  // bytes: 3000 bytes become 4000 characters.
  vars->push_back(pair("DATA", platform::base64Encode(bytes)));

  auto comm = transfer::Communication::create("SOAP");
  // Either one being "VQR" is enough: type "OLD" with server "VQR" still takes SUPPORTVQR, and
  // only when both differ is it SUPPORT.
  const std::string service = cSupportType == "VQR" || cServer == "VQR" ? "SUPPORTVQR" : "SUPPORT";
  const std::shared_ptr<transfer::SoapAnswer> answer = comm->ExecuteService(service, vars);
  // No answer gives an empty action, which matches neither search below. The fault branch may
  // therefore dereference answer, and a null one falls through to the last branch.
  const std::string action = answer ? platform::upper(answer->Action) : std::string();
  if (action.find("RESPONSE") != std::string::npos) {
    oStatusDlg->setError(langText(10147));
  } else if (action.find("FAULT") != std::string::npos) {
    oStatusDlg->setError(supportFaultText(*answer));
  } else if (!answer) {
    // No answer at all (no server configured, a stall, a refused request):
    // say so rather than leave the window at "Send to server".
    oStatusDlg->setError("Error: " +
                         (comm->cError.empty() ? std::string("no support server") : comm->cError));
  }
}

// Returns only after the dialog has been closed, with any upload already done by then.
void SystemInfo::CreateSendInfo() {
  const ui::Size size{600, 480};
  auto* dlg = new _SENDINFO(ui::mainWindow(), ui::VQ_CENTERWINDOW(size), size);
  // Becomes null when the dialog is destroyed, so the code after the loop can tell whether there
  // is still a dialog to hide and free.
  QPointer<_SENDINFO> alive(dlg);
  dlg->setWindowTitle(ui::toQString(langText(10148)));
  dlg->setWindowIcon(QIcon(ui::bitmap(1)));
  dlg->create();
  ui::setModal(dlg, true);
  ui::setCaption(dlg->CSUPPORT, langText(10148) + ":");
  setFonts({dlg->CSUPPORT, dlg->CBEMERKUNG}, "9.Arial Fett Kursiv", ui::PubFont::Arial9FettKurs);
  const ui::Size area = ui::drawingArea(dlg->oWin);
  auto* bar = new ui::VQ_Controlbar(dlg->oWin, {area.w - 99, -1}, {100, area.h + 2}, "SENDINFO");
  bar->setObjectName("oControl");
  bar->createButtons();
  if (auto* b = barButton(bar, "SENDINFO", 1))
    b->setCodeBlock([this, dlg] {
      // Runs the whole upload before the close is posted, so the dialog and the controls it reads
      // still exist meanwhile.
      SaveSendInfo(dlg);
      ui::post(dlg, ui::ev::Close);
    });
  if (auto* b = barButton(bar, "SENDINFO", 2)) b->setCodeBlock([dlg] { ui::post(dlg, ui::ev::Close); });
  // Nothing to do on closing itself: the lines after the loop do the tidying.
  ui::onClose(dlg, [] {});
  dlg->show();
  // Ends only on a close aimed at the dialog itself.
  ui::runModalLoop(dlg, ui::PubExit::Ignored);
  if (!alive) return;
  ui::setModal(dlg, false);
  dlg->hide();
  dlg->deleteLater();
}

// Overwrites all seven choice flags, so nothing set by an earlier SendMail remains, and then
// starts the upload in the same call.
void SystemInfo::SaveSendInfo(_SENDINFO* oDlg) {
  lIni = oDlg->CHBINI->getData();
  lInterface = oDlg->CHBINTERFACE->getData();
  lOrder = oDlg->CHBORDER->getData();
  lArchive = oDlg->CHBARCHIVE->getData();
  lSales = oDlg->CHBSALES->getData();
  lSystem = oDlg->CHBSYSTEM->getData();
  lOrderArchive = oDlg->CHBORDERARCHIVE->getData();
  // A remark of blanks only becomes empty, and the information log then leaves out its remark
  // line.
  cRemark = platform::allTrim(ui::fromQString(oDlg->REMARK->toPlainText()));
  // Must stay last, because the archive is built from the members set above.
  Send2Support();
}

}  // namespace orv::windows::support
