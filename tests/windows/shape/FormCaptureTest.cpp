// The shape capture on the shape page: from a tracer thread (a stand-in the
// test feeds, the real thread over a pty and through a drop file) or from a
// shape file, against a fake order window.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QColor>
#include <QImage>
#include <QTimer>
#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "config/CipherKey.h"
#include "config/LanguageText.h"
#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "platform/ComPort.h"
#include "platform/FileChoice.h"
#include "platform/PlainFile.h"
#include "platform/SocatPty.h"
#include "shape/device/DeviceFixture.h"
#include "shape/device/TableauShape.h"
#include "shape/device/TracerDialogues.h"
#include "shape/device/VQ_TracerThread.h"
#include "shape/geometry/DrillHoleText.h"
#include "shape/geometry/DrillHoles.h"
#include "shape/geometry/PolarShape.h"
#include "shape/records/Form_Header.h"
#include "shape/records/Form_Side.h"
#include "support/RecordingMessageSink.h"
#include "ui/Controls.h"
#include "ui/Events.h"
#include "ui/ModalLoop.h"
#include "ui/dialogs/StatusDlg.h"
#include "ui/drawing/Graphic.h"
#include "uisupport/UiHarness.h"
#include "util/VcaTags.h"
#include "windows/shape/BoxShape.h"
#include "windows/shape/Form.h"
#include "windows/shape/FormFixture.h"

namespace orv::windows::shape {
namespace {

namespace geo = orv::shape::geometry;
using orv::shape::records::Form_Header;
using platform::Value;

// A thread that opens nothing: what the test hands it is delivered with the
// signal, at its start or when the test says so; starts and ends counted.
class FakeTracer : public VQ_TracerThread {
 public:
  explicit FakeTracer(std::string_view type, bool library = false) : VQ_TracerThread(nullptr, type) {
    lExtDll = library;
  }
  ~FakeTracer() override {
    terminate();
    synchronize(0);
  }
  void deliver(const std::string& data) {
    SetTracerString(data);
    oTraced()->signal();
  }
  // The tracer types the thread was started with, in order.
  std::vector<std::string> startedAs() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return types_;
  }
  // Waits (bounded) until the thread was started that often.
  size_t startsSeen(size_t count) const {
    for (int i = 0; i < 2000 && startedAs().size() < count; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return startedAs().size();
  }
  std::atomic<int> starts{0};
  std::atomic<int> ends{0};
  // Delivered once by the thread itself as soon as it runs.
  std::string atStartData;
  std::atomic<bool> deliversAtStart{false};
  // A thread hanging in its device: it does not see the stop request.
  std::atomic<bool> stuck{false};

 protected:
  void atStart() override {
    ++starts;
    std::lock_guard<std::mutex> lock(mutex_);
    types_.push_back(GetTracerTyp());
  }
  void execute() override {
    if (deliversAtStart.exchange(false)) deliver(atStartData);
    while (!lterminated || stuck) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    lterminated = false;
  }
  void atEnd() override { ++ends; }

 private:
  mutable std::mutex mutex_;
  std::vector<std::string> types_;
};

// Box shape tracer data with further VCA lines.
std::string boxWith(const std::string& lines, const char* width = "50", const char* height = "30") {
  std::string bytes;
  EXPECT_TRUE(config::hexToBytes(boxShapeHex(width, height), bytes));
  return config::bytesToHex(bytes + lines);
}

const std::string kBar = formBar({1, 2, 3, 4, 5, 6, 11, 13});

// Start and end point of each hole, which is what a side's frame changes.
using HoleEnds = std::vector<std::array<double, 4>>;
HoleEnds ends(const geo::DrillList& holes) {
  HoleEnds out;
  for (const geo::DrillHole& h : holes) out.push_back({h.startX, h.startY, h.endX, h.endY});
  return out;
}
HoleEnds ends(const platform::ArrayPtr& holes) {
  return ends(geo::drillListFrom(Value(holes)).value_or(geo::DrillList{}));
}

// The shipped drawing colours with the bar.
const std::string kShell =
    "SHAPE=0;0;160\r\nSHAPE_BACKGROUND=255;255;255\r\nSHAPE_GEOMETRY=128;128;128\r\n" + kBar;

struct CaptureEnv : PageEnv {
  explicit CaptureEnv(const std::string& lens = "", const std::string& user = "")
      : PageEnv(lens, user, kShell) {
    boxShapeHex();  // registers the VCA classes and the geometry
    host.record = Form_Header::create();
    host.order = orv::order::Order_Header::create();
    host.order->cControl = "ABCDEFGHIJ";
  }
  FakeTracer& tracer(std::string_view type, bool library = false) {
    auto t = std::make_unique<FakeTracer>(type, library);
    FakeTracer& kept = *t;
    host.thread = std::move(t);
    return kept;
  }
  // The status window answered: the data handed to the thread once it shows.
  void answer(FakeTracer& t, const std::string& data) {
    test::whenShown("StatusDlg", [&t, data](QWidget*) { t.deliver(data); });
  }
  // A shape in the record already, as a earlier capture left it.
  void storedShape() {
    host.record->cTracerHex = boxShapeHex("40", "20");
    host.record->cTracerTyp = "NDKVCA";
    host.record->oSideR->aTrc = roundTrace(20);
    host.record->oSideL->aTrc = roundTrace(20);
  }
  test::MessageRecorder messages;
};

TEST(ShapeCapture, TheTracerShapeReachesRecordFieldsAndButtons) {
  struct Case {
    const char* name;
    const char* type;
    bool library;
    const char* window;
    int starts;  // the per-capture thread is started and ended once
    bool deleteEnabled;
  };
  const Case cases[] = {
      {"polled", "NDKVCA", false, "ENTRY", 0, true},
      {"per capture", "XQ3NAT", false, "ENTRY", 1, true},
      {"through the library", "NDKVCA", true, "ENTRY", 1, true},
      {"read-only order", "NDKVCA", false, "VIEW", 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CaptureEnv env;
    QWidget lensPage;
    env.host.lensPage = &lensPage;
    FakeTracer& t = env.tracer(c.type, c.library);
    Form& f = env.make();
    env.host.type = c.window;
    PageEnv::button("oB_Form04")->disable();
    PageEnv::button("oB_Form11")->enable();
    const std::string data = boxShapeHex("50", "30", "17.5");
    if (c.starts) {
      t.deliversAtStart = true;
      t.atStartData = data;
      test::whenShown("StatusDlg", [](QWidget*) {});
    } else {
      env.answer(t, data);
    }
    f.GetShape();
    EXPECT_EQ(ui::modalLoopDepth(), 0);
    EXPECT_EQ(t.starts, c.starts);
    EXPECT_EQ(t.ends, c.starts);
    const Form_Header& r = *env.host.record;
    EXPECT_TRUE(r.lForm);
    EXPECT_EQ(r.cTracerHex, data);
    EXPECT_EQ(r.cTracerTyp, t.GetTracerTyp());
    EXPECT_EQ(env.host.order->cControl, "ABCDEF1HIJ");
    EXPECT_TRUE(f.lTraced);
    for (const auto& side : {r.oSideR, r.oSideL}) {
      ASSERT_TRUE(side->aTrc);
      EXPECT_EQ(side->aTrc->size(), 360u);
      EXPECT_NEAR((*side->aBox)[0].number(), 50, 0.1);
    }
    EXPECT_DOUBLE_EQ(r.nDbl, 17.5);
    EXPECT_EQ(f.oDBL->getData(), " 17.5");
    EXPECT_EQ(f.oBoxR->getData(), "50.0 / 30.0");
    EXPECT_EQ(PageEnv::button("oB_Form04")->lDisable, !c.deleteEnabled);
    EXPECT_TRUE(PageEnv::button("oB_Form11")->lDisable);
    ASSERT_FALSE(env.host.calls.empty());
    EXPECT_NE(std::find(env.host.calls.begin(), env.host.calls.end(), "CentEndis false"),
              env.host.calls.end());
  }
}

// Nothing to take: the record keeps its shape and the thread its regime.
TEST(ShapeCapture, AnEmptyAnswerOrTheCloseBoxKeepsTheShape) {
  struct Case {
    const char* name;
    bool answers;
  };
  for (const Case& c : {Case{"empty answer", true}, Case{"close box", false}}) {
    SCOPED_TRACE(c.name);
    CaptureEnv env;
    FakeTracer& t = env.tracer("NDKNAT");
    Form& f = env.make();
    env.storedShape();
    const std::string hex = env.host.record->cTracerHex;
    std::string shownError;
    test::whenShown("StatusDlg", [&](QWidget* w) {
      if (c.answers) t.deliver("");
      // The user reads the window, then closes it by its close box.
      QTimer::singleShot(100, w, [&shownError, w] {
        shownError = static_cast<ui::StatusDlg*>(w)->status();
        w->close();
      });
    });
    f.GetShape();
    EXPECT_EQ(ui::modalLoopDepth(), 0);
    EXPECT_EQ(shownError, c.answers ? config::text(7143) : config::text(7141) + "...");
    EXPECT_EQ(env.host.record->cTracerHex, hex);
    ASSERT_TRUE(env.host.record->oSideR->aTrc);
    EXPECT_EQ(env.host.record->oSideR->aTrc->size(), 360u);
    EXPECT_EQ(t.starts, 1);
    EXPECT_EQ(t.ends, 1);
    EXPECT_FALSE(t.active());
  }
}

TEST(ShapeCapture, DataNothingDecodesLeaveTheOrderAsItWas) {
  CaptureEnv env;
  FakeTracer& t = env.tracer("NDKVCA");
  Form& f = env.make();
  env.storedShape();
  const std::string hex = env.host.record->cTracerHex;
  env.answer(t, config::bytesToHex(std::string(120, 'x')));
  f.GetShape();
  EXPECT_EQ(env.host.record->cTracerHex, hex);
  EXPECT_EQ(env.host.record->cTracerTyp, "NDKVCA");
  EXPECT_EQ(env.host.order->cControl, "ABCDEFGHIJ");
  EXPECT_FALSE(f.lTraced);
  EXPECT_EQ(env.messages->texts(), std::vector<std::string>{config::text(12990)});
}

TEST(ShapeCapture, FrameCurveAndTiltOnlyInsideTheirRanges) {
  struct Case {
    const char* lines;
    const char* curve;
    const char* tilt;
  };
  const Case cases[] = {
      {"FCRV=24.9;24.9\r\nZTILT=49.9;49.9\r\n", " 24.9", " 49.9"},
      {"FCRV=25;25\r\nZTILT=50;50\r\n", "3", "4"},
      {"FCRV=0;0\r\nZTILT=0;0\r\n", "3", "4"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines);
    CaptureEnv env("[SHAPE]\r\nGETZTILT=YES\r\n");
    FakeTracer& t = env.tracer("NDKVCA");
    Form& f = env.make();
    f.oFCrv->setData("3");
    f.oFTilt->setData("4");
    env.answer(t, boxWith(c.lines));
    f.GetShape();
    EXPECT_EQ(f.oFCrv->getData(), c.curve);
    EXPECT_EQ(f.oFTilt->getData(), c.tilt);
    const double curve = std::string(c.curve) == "3" ? 0 : std::stod(c.curve);
    EXPECT_DOUBLE_EQ(env.host.record->oSideL->nFCrv, curve);
  }
}

TEST(ShapeCapture, DrillHolesBySourceWithTheMissingSideMirrored) {
  const geo::DrillList right{geo::makeHole(5, 2, 6, 3, 1.2, 0, 2)};
  const geo::DrillList left{geo::makeHole(-20, 1, -21, 1, 1.0, 0, 2)};
  struct Case {
    const char* name;
    const geo::DrillList* r;
    const geo::DrillList* l;
    geo::DrillList wantR, wantL;
  };
  const Case cases[] = {
      {"right only", &right, nullptr, right, geo::mirrored(right)},
      {"left only", nullptr, &left, geo::mirrored(left), left},
      {"both", &right, &left, right, left},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CaptureEnv env;
    FakeTracer& t = env.tracer("NDKVCA");
    Form& f = env.make();
    env.answer(t, boxWith(geo::encodeVcaDrill(c.r, c.l, 2)));
    f.GetShape();
    EXPECT_EQ(ends(env.host.record->oSideR->aDrillhole), ends(c.wantR));
    EXPECT_EQ(ends(env.host.record->oSideL->aDrillhole), ends(c.wantL));
  }
  // The first and third value change sign, the rest stays.
  const Value mirroredLeft = geo::drillListValue(geo::mirrored(right));
  const platform::Array& hole = *(*mirroredLeft.array())[0].array();
  EXPECT_EQ(hole[0].number(), -5);
  EXPECT_EQ(hole[1].number(), 2);
  EXPECT_EQ(hole[2].number(), -6);
  EXPECT_EQ(hole[3].number(), 3);
}

// A shape drawn on the tableau is drawn again there; a polled thread makes
// way for it and listens again afterwards.
TEST(ShapeCapture, TheTableauReEditRestoresTheListeningThread) {
  CaptureEnv env;
  FakeTracer& t = env.tracer("NDKLAN");
  Form& f = env.make();
  ASSERT_TRUE(t.start());
  const auto round = orv::shape::geometry::shapeFrom(Value(roundTrace(22)));
  ASSERT_TRUE(round);
  const auto drawn = orv::shape::device::tableauTracerText(*round, 360, false);
  ASSERT_TRUE(drawn);
  env.host.record->cTracerTyp = "TBLNAT";
  env.host.record->cTracerHex = *drawn;
  // The tableau window lives on the GUI thread: the wait must serve it.
  QTimer::singleShot(50, [&t, &drawn] { t.deliver(*drawn); });
  // The re-edit comes from the modify button.
  f.ModifyShape();
  EXPECT_EQ(t.startsSeen(3), 3u);
  EXPECT_EQ(t.startedAs(), (std::vector<std::string>{"NDKLAN", "TBLNAT", "NDKLAN"}));
  EXPECT_EQ(t.ends, 2);
  EXPECT_TRUE(t.active());
  EXPECT_EQ(t.GetTracerTyp(), "NDKLAN");
  EXPECT_EQ(t.GetTracerString(), "");
  EXPECT_EQ(env.host.record->cTracerTyp, "TBLNAT");
  EXPECT_EQ(env.host.order->cControl, "ABCDEF HIJ");
  ASSERT_TRUE(env.host.record->oSideR->aBox);
  EXPECT_NEAR((*env.host.record->oSideR->aBox)[0].number(), 44, 0.2);
}

TEST(ShapeCapture, NoTracerOrAModifiedShapeTypeCapturesNothing) {
  struct Case {
    const char* type;
    size_t messages;
  };
  for (const Case& c : {Case{"", 0}, Case{"MODVCA", 1}}) {
    SCOPED_TRACE(c.type);
    CaptureEnv env;
    FakeTracer& t = env.tracer(c.type);
    Form& f = env.make();
    env.host.record->cTracerTyp = "";
    f.GetShape();
    EXPECT_EQ(t.starts, 0);
    EXPECT_EQ(env.messages->texts().size(), c.messages);
    EXPECT_EQ(env.host.order->cControl, "ABCDEFGHIJ");
    EXPECT_FALSE(f.lTraced);
  }
}

// The tracer may hang in its device: the page waits a bounded time, says so
// in the log and keeps the thread object alive rather than block.
TEST(ShapeCapture, AThreadThatDoesNotStopIsWaitedForBoundedly) {
  CaptureEnv env;
  FakeTracer& t = env.tracer("XQ3NAT");
  Form& f = env.make();
  t.stuck = true;
  t.deliversAtStart = true;
  t.atStartData = boxShapeHex();
  test::whenShown("StatusDlg", [](QWidget*) {});
  f.GetShape();
  EXPECT_TRUE(env.host.record->lForm);
  EXPECT_EQ(env.logged("did not end"), 1);
  EXPECT_TRUE(t.active());
  t.stuck = false;
  EXPECT_TRUE(t.synchronize(500));
}

// The shape files a user picks.
struct FileEnv : CaptureEnv {
  explicit FileEnv(const std::string& options = "")
      : CaptureEnv("[FILEIMPORT]\r\nIMPORT=YES\r\n" + options) {}
  // The file dialog answers with the file, or is cancelled.
  void choose(const std::string& name) {
    const std::string path = name.empty() ? "" : (fixture.dir.path() / name).string();
    chooser.emplace([path](const platform::FileChoiceRequest&) {
      return path.empty() ? std::nullopt : std::optional<std::string>(path);
    });
  }
  std::optional<platform::ScopedFileChooser> chooser;
  std::string bytes(const std::string& hex) {
    std::string b;
    config::hexToBytes(hex, b);
    return b;
  }
};

TEST(ShapeCaptureFile, AShapeFileIsReadAndLeftAsItWas) {
  struct Case {
    const char* name;
    const char* options;
    const char* box;  // the file's box label
    double width;
  };
  const Case cases[] = {
      {"plain", "", "HBOX=50;50", 50},
      {"boxing labels taken", "", "HBOX=70;70", 70},
      {"boxing labels ignored", "VCA_IGNOREBOXING=YES\r\n", "HBOX=70;70", 50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FileEnv env(c.options);
    Form& f = env.make();
    std::string content = env.bytes(boxShapeHex("50", "30"));
    content.replace(content.find("HBOX=50;50"), 10, c.box);
    env.fixture.dir.write("frame.vca", content);
    env.choose("frame.vca");
    f.GetShape();
    const Form_Header& r = *env.host.record;
    EXPECT_TRUE(r.lForm);
    EXPECT_FALSE(r.cTracerHex.empty());
    ASSERT_TRUE(r.oSideR->aBox);
    EXPECT_NEAR((*r.oSideR->aBox)[0].number(), c.width, 0.2);
    EXPECT_EQ(env.host.order->cControl, "ABCDEF1HIJ");
    EXPECT_EQ(env.fixture.dir.read("frame.vca"), content);
  }
}

// The traced flag is position 7 of exactly ten characters.
TEST(ShapeCaptureFile, TheTracedFlagInTenCharacters) {
  struct Case {
    const char* before;
    const char* after;
  };
  const Case cases[] = {{"", "      1   "}, {"ABCD", "ABCD  1   "}, {"ABCDEFGHIJKL", "ABCDEF1HIJ"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.before);
    FileEnv env;
    Form& f = env.make();
    env.host.order->cControl = c.before;
    env.fixture.dir.write("frame.vca", env.bytes(boxShapeHex()));
    env.choose("frame.vca");
    f.GetShape();
    EXPECT_EQ(env.host.order->cControl, c.after);
  }
}

TEST(ShapeCaptureFile, TheFilesDrillHolesComeAlong) {
  FileEnv env;
  Form& f = env.make();
  const geo::DrillList right{geo::makeHole(5, 2, 6, 3, 1.2, 0, 2)};
  env.fixture.dir.write("drilled.vca", env.bytes(boxWith(geo::encodeVcaDrill(&right, nullptr, 2))));
  env.choose("drilled.vca");
  f.GetShape();
  EXPECT_EQ(ends(env.host.record->oSideL->aDrillhole), ends(geo::mirrored(right)));
}

TEST(ShapeCaptureFile, AFileThatCannotBeReadChangesNothingAndSaysWhy) {
  struct Case {
    const char* name;
    const char* file;     // null: not written
    const char* content;  // null: a pipe at the name
    long reason;
  };
  const Case cases[] = {
      {"unknown format", "notes.txt", "just some words, no shape in here at all", 12998},
      {"empty", "empty.vca", "", 12997},
      {"a pipe at the name", "pipe.vca", nullptr, 98775},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FileEnv env;
    Form& f = env.make();
    env.storedShape();
    const std::string hex = env.host.record->cTracerHex;
    const std::string path = (env.fixture.dir.path() / c.file).string();
    if (c.content) {
      env.fixture.dir.write(c.file, c.content);
    } else {
      ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    }
    env.choose(c.file);
    f.GetShape();
    EXPECT_EQ(env.host.record->cTracerHex, hex);
    EXPECT_EQ(env.host.record->cTracerTyp, "NDKVCA");
    ASSERT_EQ(env.messages->texts().size(), 1u);
    const std::string message = env.messages->texts()[0];
    EXPECT_NE(message.find(c.file), std::string::npos) << message;
    // What stands at the name is named, never passed off as a missing file.
    const std::string reason =
        c.content ? config::text(c.reason) : config::text(c.reason, {path, platform::userName(::getuid())});
    EXPECT_NE(message.find(reason), std::string::npos) << message;
    if (c.content) {
      EXPECT_EQ(env.fixture.dir.read(c.file), c.content);
    }
  }
}

TEST(ShapeCaptureFile, ACancelledDialogChangesNothing) {
  FileEnv env;
  Form& f = env.make();
  env.choose("");
  f.GetShape();
  EXPECT_TRUE(env.host.record->cTracerHex.empty());
  EXPECT_FALSE(env.host.record->lForm);
  EXPECT_EQ(env.host.order->cControl, "ABCDEFGHIJ");
  EXPECT_TRUE(env.messages->texts().empty());
}

// The real thread: a VCA tracer on a serial line, and a drop file.
const std::string kSerialVca =
    "[TRACER]\r\nTRACER=NDKVCA\r\nPORT=1\r\nSPEED=9600\r\nPARITY=N\r\nDATA=8\r\nSTOP=1\r\n"
    "VCA_CHECKCRC=NO\r\nVCA_SENDCRC=NO\r\n";

TEST(ShapeCaptureThread, AVcaTracerOnASerialLine) {
  CaptureEnv env("", kSerialVca);
  test::SocatPty pty(env.fixture.dir.path());
  if (!pty.ready()) GTEST_SKIP() << "socat is not installed";
  orv::shape::device::installTracerDialogues();
  orv::shape::device::TestClockWaits waits;
  env.host.thread = std::make_unique<VQ_TracerThread>(pub().oUserIni);
  ASSERT_TRUE(env.host.thread->start());
  Form& f = env.make();
  std::string shape;
  config::hexToBytes(boxShapeHex("48", "28"), shape);
  const std::string block =
      "\x1C"
      "ANS=TRC\r\nJOB=1\r\n" +
      shape +
      "\x1E"
      "CRC=\r\n\x1D";
  test::whenShown("StatusDlg", [&pty, block](QWidget*) { pty.send(block); });
  f.GetShape();
  const Form_Header& r = *env.host.record;
  EXPECT_TRUE(r.lForm);
  EXPECT_EQ(r.cTracerTyp, "NDKVCA");
  ASSERT_TRUE(r.oSideR->aBox);
  EXPECT_NEAR((*r.oSideR->aBox)[0].number(), 48, 0.1);
  EXPECT_EQ(env.host.order->cControl, "ABCDEF1HIJ");
  // The tracer was answered and the thread still listens.
  EXPECT_NE(pty.received().find('\x06'), std::string::npos);
  EXPECT_TRUE(env.host.thread->active());
  env.host.thread->terminate();
  env.host.thread->synchronize(0);
}

TEST(ShapeCaptureThread, AShapeDroppedIntoTheWorkingFolder) {
  CaptureEnv env("", kSerialVca);
  test::SocatPty pty(env.fixture.dir.path());
  if (!pty.ready()) GTEST_SKIP() << "socat is not installed";
  orv::shape::device::TestClockWaits waits;
  env.host.thread = std::make_unique<VQ_TracerThread>(pub().oUserIni);
  ASSERT_TRUE(env.host.thread->start());
  Form& f = env.make();
  std::string shape;
  config::hexToBytes(boxShapeHex("46", "26"), shape);
  test::whenShown("StatusDlg", [&env, shape](QWidget*) { env.fixture.dir.write("NDKVCA.vca", shape); });
  f.GetShape();
  ASSERT_TRUE(env.host.record->oSideR->aBox);
  EXPECT_NEAR((*env.host.record->oSideR->aBox)[0].number(), 46, 0.1);
  EXPECT_EQ(env.host.record->cTracerTyp, "NDKVCA");
  env.host.thread->terminate();
  env.host.thread->synchronize(0);
}

// The centration values are drawn anew without the outline ("D"); the
// areas' repaint must bring the retained outline back.
TEST(ShapeCaptureRoad, TheOutlineOutlivesTheCentrationRedraw) {
  CaptureEnv env;
  FakeTracer& t = env.tracer("NDKVCA");
  Form& f = env.make();
  ASSERT_TRUE(test::showActive(&f));
  env.answer(t, boxShapeHex("52", "32"));
  f.GetShape();
  // A centration field left: the values and their drawing come again.
  f.FillObjects();
  test::processEvents();
  for (QWidget* area : {static_cast<QWidget*>(f.cShapeR), static_cast<QWidget*>(f.cShapeL)}) {
    const QImage picture = area->grab().toImage();
    // Off the centre mark, inside the 52 x 32 mm box.
    const QColor inside = picture.pixelColor(picture.width() / 2 + 20, picture.height() / 2 + 20);
    EXPECT_EQ(inside.name().toStdString(), "#0000a0") << area->objectName().toStdString();
  }
}

// The user's road: the capture button, the shape on the page, the reset.
TEST(ShapeCaptureRoad, CaptureButtonThenDeleteButton) {
  CaptureEnv env("", "[TRACER]\r\nTRACER=NDKVCA\r\n");
  FakeTracer& t = env.tracer("NDKVCA");
  Form& f = env.make();
  env.answer(t, boxShapeHex("52", "32"));
  test::click(PageEnv::button("oB_Form02"));
  EXPECT_EQ(f.oBoxR->getData(), "52.0 / 32.0");
  EXPECT_TRUE(f.oGraphicR->CheckShape());
  EXPECT_TRUE(f.oGraphicL->CheckShape());
  EXPECT_FALSE(PageEnv::button("oB_Form04")->lDisable);
  test::click(PageEnv::button("oB_Form04"));
  EXPECT_EQ(f.oBoxR->getData(), "");
  EXPECT_TRUE(env.host.record->cTracerHex.empty());
  EXPECT_EQ(env.host.order->cControl, "ABCDEF HIJ");
  EXPECT_TRUE(PageEnv::button("oB_Form04")->lDisable);
}

}  // namespace
}  // namespace orv::windows::shape
