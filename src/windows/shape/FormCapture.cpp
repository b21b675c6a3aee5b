// The shape capture: a shape file the user picks, or the tracer thread of
// the order window, which runs all the time for a polled tracer and is
// started for each capture otherwise.
#include <QCoreApplication>
#include <QPointer>
#include <QTimer>
#include <cerrno>
#include <filesystem>
#include <memory>
#include <string>

#include "config/CipherKey.h"
#include "config/LanguageText.h"
#include "config/Settings.h"
#include "formats/vca/VCA_Header.h"
#include "order/ControlFlags.h"
#include "order/Order_Header.h"
#include "platform/FileChoice.h"
#include "platform/Number.h"
#include "platform/Paths.h"
#include "platform/PlainFile.h"
#include "platform/RuntimeLog.h"
#include "platform/RuntimeThread.h"
#include "platform/Text.h"
#include "platform/runtime/Object.h"
#include "shape/device/VQ_TracerThread.h"
#include "shape/geometry/DrillHoleText.h"
#include "shape/geometry/DrillHoles.h"
#include "shape/records/Form_Header.h"
#include "shape/records/Form_Side.h"
#include "shape/tracer/VQ_TracerConvert.h"
#include "ui/Controls.h"
#include "ui/Events.h"
#include "ui/MessageBoxes.h"
#include "ui/ModalLoop.h"
#include "ui/controls/XG_DesignButton.h"
#include "ui/dialogs/StatusDlg.h"
#include "windows/shape/Form.h"
#include "windows/shape/ShapeOrderHost.h"

namespace orv::windows::shape {
namespace {

using orv::shape::device::VQ_TracerThread;

constexpr long kShapeNotDecoded = 12990;
constexpr long kFileNotRead = 12995;
constexpr long kFileMissing = 12996;
constexpr long kFileEmpty = 12997;
constexpr long kFileUnknown = 12998;
// Shape files are a few kilobytes; anything this large is no shape.
constexpr std::uintmax_t kMaxShapeFile = std::uintmax_t{1024} * 1024;
// How long the status window shows that the shape arrived.
constexpr int kReceivedShownMs = 1000;

bool contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

double pairValue(const platform::Array& result, size_t element) {
  if (result.size() < element || !result[element - 1].isArray()) return 0;
  const platform::Array& pair = *result[element - 1].array();
  return pair.empty() ? 0 : pair[0].number();
}

// The shape text without its box and circumference labels, so that they
// are measured from the outline.
std::string withoutBoxing(const std::string& text) {
  auto vca = formats::vca::VCA_Header::create();
  vca->AnalyseVCA(text);
  const platform::Value header(vca);
  for (const char* side : {"oSideR", "oSideL"}) {
    const platform::Value s = platform::getMember(header, side).value;
    for (const char* label : {"HBOX", "VBOX", "CIRC"}) platform::setMember(s, label, platform::Value(""));
  }
  return vca->GenerateVCA(nullptr, "SHAPE_CORR", false,
                          std::make_shared<platform::Array>(
                              platform::Array{platform::Value(1), platform::Value(1000), platform::Value("B"),
                                              platform::Value("F"), platform::Value("E")}));
}

// A side's holes where the tracer data come from; null for none.
platform::ArrayPtr holesOf(const orv::shape::records::Form_Header& record, VQ_TracerThread* thread,
                           const char* side) {
  namespace geo = orv::shape::geometry;
  const std::string& type = record.cTracerTyp;
  for (const char* form : {"VCA", "NDK"}) {
    if (!contains(type, form)) continue;
    std::string bytes;
    if (!config::hexToBytes(record.cTracerHex, bytes)) return std::make_shared<platform::Array>();
    return geo::drillListValue(geo::DECODEDRILLHOLE(bytes, side, form).list).array();
  }
  if (contains(type, "TBL") && thread) return std::make_shared<platform::Array>(thread->getDrillhole(side));
  return std::make_shared<platform::Array>();
}

// The other side's holes seen from this side: x values negated.
platform::ArrayPtr mirroredHoles(const platform::ArrayPtr& holes) {
  namespace geo = orv::shape::geometry;
  const auto list = geo::drillListFrom(platform::Value(holes));
  return list ? geo::drillListValue(geo::mirrored(*list)).array() : std::make_shared<platform::Array>();
}

bool holds(const platform::ArrayPtr& holes) { return holes && !holes->empty(); }

}  // namespace

bool Form::importShapeFile(const std::string& mask, bool ignoreBoxing) {
  platform::FileChoiceRequest request;
  request.title = config::text(7162);
  if (!mask.empty()) request.filters = {{mask, mask}};
  const std::optional<std::string> chosen = platform::chooseFile(request);
  if (!chosen) return false;
  const std::string& name = *chosen;
  const std::filesystem::path path = platform::hostPath(name);

  const auto refuse = [&](long reason) {
    ui::VQ_MSGBOX(config::text(kFileNotRead, {name, config::text(reason)}), {}, this);
    return false;
  };
  platform::PlainRead read = platform::readPlainFile(path, kMaxShapeFile);
  if (read.found.error == EFBIG) return refuse(kFileUnknown);
  if (!read.bytes) {
    // A link, second name or pipe at the name is named as such, not as a missing file.
    if (const std::string refused = config::readRefusalText(name, read.found); !refused.empty()) {
      ui::VQ_MSGBOX(config::text(kFileNotRead, {name, refused}), {}, this);
      return false;
    }
    return refuse(kFileMissing);
  }
  std::string text = std::move(*read.bytes);
  if (text.empty()) return refuse(kFileEmpty);

  if (ignoreBoxing && contains(text, "TRCFMT")) text = withoutBoxing(text);
  orv::shape::tracer::VQ_TracerConvert converter;
  if (!converter.SetTracerString(platform::Value(text))) return refuse(kFileUnknown);
  const platform::Value hex = converter.GetTracerString();
  if (!hex.isText() || hex.text().empty()) return refuse(kFileUnknown);
  const auto record = oOrderDlg->shapeRecord();
  record->cTracerHex = hex.text();
  record->cTracerTyp = converter.GetTracerTyp();
  return true;
}

std::string Form::waitForShape(VQ_TracerThread& thread, bool tableau) {
  // Taken before the thread starts: its end renews the signal.
  const std::shared_ptr<platform::Signal> traced = thread.oTraced();
  if (tableau) {
    // The tableau window is served on this thread, so events go on; the
    // thread signals when the tableau closes, with or without a shape.
    while (!traced->wait(1)) {
      if (!thread.active()) return traced->wait(0) ? thread.GetTracerString() : std::string();
      QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return thread.GetTracerString();
  }

  const QPointer<ui::StatusDlg> status = new ui::StatusDlg(this);
  status->setAttribute(Qt::WA_DeleteOnClose, false);
  status->setWindowTitle(QString::fromStdString(config::text(7142)));
  status->create();
  status->SetStatus(config::text(7141) + "...");
  status->ProgressLED();
  std::string received;
  bool signalled = false;
  auto* poll = new QTimer(status);
  QObject::connect(poll, &QTimer::timeout, status, [&, poll] {
    if (!traced->wait(0)) return;
    // Later signals are not taken: the user sees what the first one gave.
    poll->stop();
    signalled = true;
    const std::string data = thread.GetTracerString();
    if (data.empty()) {
      status->SetError(config::text(7143));
      return;
    }
    received = data;
    status->SetMessage(config::text(7144));
    QTimer::singleShot(kReceivedShownMs, status, [status] { ui::post(status, ui::ev::Close); });
  });
  poll->start(10);
  // The window's button, its close box or its destruction ends the wait.
  ui::runModalLoop(status, ui::PubExit::Ignored);
  if (status) {
    poll->stop();
    status->CloseForm();
  }
  if (!signalled) platform::runtimeLog("Shape page: the capture was cancelled before the tracer answered");
  return received;
}

void Form::GetShape(bool lRetableau) {
  const auto record = oOrderDlg ? oOrderDlg->shapeRecord() : nullptr;
  if (!record || !record->oSideR || !record->oSideL) return;
  VQ_TracerThread* thread = oOrderDlg->tracer();
  const std::string configured = thread ? thread->GetTracerTyp() : std::string();
  std::string type = configured;
  const bool library = thread && thread->lExtDll;
  const config::Settings lens = config::lensSettings();
  const bool fileImport = lens.logical("FILEIMPORT", "IMPORT", false) && !lRetableau;
  const bool tilt = lens.logical("SHAPE", "GETZTILT", false);
  const bool curve = lens.logical("SHAPE", "GETFCRV", tilt);
  const auto& order = oOrderDlg->orderTree();
  // What a failed conversion gives back.
  const std::string previousHex = record->cTracerHex;
  const std::string previousType = record->cTracerTyp;
  const std::string previousControl = order ? order->cControl : std::string();
  const bool previousTraced = lTraced;

  if (fileImport) {
    importShapeFile(lens.text("FILEIMPORT", "EXTENSION"),
                    lens.logical("FILEIMPORT", "VCA_IGNOREBOXING", false));
  } else {
    if (!thread || (record->cTracerTyp.empty() && platform::allTrim(type).empty())) return;
    if (platform::allTrim(type) == "MODVCA") {
      ui::VQ_MSGBOX(config::text(11093) + "\r\n" + config::text(11152), config::text(8055), this);
      return;
    }
    // The tableau opens again with the stored shape.
    if (type != record->cTracerTyp && record->cTracerTyp == "TBLNAT") {
      if (threadPollsTracer(library, type) && !stopTracer(*thread)) return;
      thread->SetTracerTyp("TBLNAT");
      thread->SetTracerString(record->cTracerHex);
      type = "TBLNAT";
    }
    const bool perCapture = !threadPollsTracer(library, type);
    if (perCapture && !thread->start())
      platform::runtimeLog("Shape page: the tracer thread for the capture did not start");
    const std::string received = waitForShape(*thread, contains(type, "TBLNAT"));
    // An empty answer is no shape: the record keeps the one it has.
    if (!received.empty()) {
      record->cTracerHex = received;
      record->cTracerTyp = type;
    }
    if (perCapture) stopTracer(*thread);
  }

  if (!record->cTracerHex.empty()) {
    lTraced = true;
    if (order) {
      order->cControl = orv::order::fittedFlags(order->cControl, orv::order::kHeaderFlags);
      orv::order::setFlag(order->cControl, orv::order::kHeaderFlags, orv::order::kTracedFlag,
                          record->cTracerTyp == "TBLNAT" ? ' ' : '1');
    }
    platform::Array right, left;
    // A record the decoder refuses is no shape, whatever Convert would give.
    const platform::Array result =
        oTracerConvert->SetTracerString(platform::Value(record->cTracerHex), record->cTracerTyp)
            ? oTracerConvert->Convert("ARR", "0", 360, right, left)
            : platform::Array{};
    if (takeOverShape(result, right, left, true)) {
      const double frameCurve = pairValue(result, 5), frameTilt = pairValue(result, 6);
      if (curve && frameCurve > 0 && frameCurve < 25) {
        record->oSideR->nFCrv = record->oSideL->nFCrv = frameCurve;
        oFCrv->setData(platform::numberToText(frameCurve, 5, 1));
      }
      if (tilt && frameTilt > 0 && frameTilt < 50) {
        record->oSideR->nFTilt = record->oSideL->nFTilt = frameTilt;
        oFTilt->setData(platform::numberToText(frameTilt, 5, 1));
      }
      platform::ArrayPtr holesR = holesOf(*record, thread, "R");
      platform::ArrayPtr holesL = holesOf(*record, thread, "L");
      if (holds(holesR) && !holds(holesL)) holesL = mirroredHoles(holesR);
      if (!holds(holesR) && holds(holesL)) holesR = mirroredHoles(holesL);
      record->oSideR->aDrillhole = holesR;
      record->oSideL->aDrillhole = holesL;
      shapeTaken();
      HandleModButton();
      if (lens.logical("SHAPE", "LOADFRAMEPROP", false) && contains(record->cTracerTyp, "VCA"))
        LoadFrameProperties();
      else
        HandleEFTyp(false);
    } else {
      // Data nothing can decode are no shape: the order keeps what it had.
      record->cTracerHex = previousHex;
      record->cTracerTyp = previousType;
      if (order) order->cControl = previousControl;
      lTraced = previousTraced;
      ui::VQ_MSGBOX(config::text(kShapeNotDecoded), {}, this);
    }
  }
  if (auto* eleven = ui::publicControl<ui::XG_DesignButton>("oB_Form11")) eleven->disable();

  // A tableau re-edit gives the thread back its own tracer.
  if (thread && type != configured) {
    thread->SetTracerTyp(configured);
    thread->SetTracerString("");
    if (threadPollsTracer(library, configured) && !thread->start())
      platform::runtimeLog("Shape page: the tracer thread did not start again after the tableau");
  }
  oDBL->setFocus();
}

}  // namespace orv::windows::shape
