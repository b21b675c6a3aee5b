// The lens page's base-curve document, opened through the launcher from the
// program's "Documentation" folder, and the fictive side's colours.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "LensFixture.h"
#include "catalogue/LensProduct.h"
#include "platform/MessageSink.h"
#include "platform/runtime/Value.h"
#include "support/RecordingLauncher.h"
#include "ui/Colors.h"
#include "ui/controls/XG_DesignCheckBox.h"
#include "ui/controls/XG_DesignComboBox.h"
#include "ui/controls/XG_DesignSLE.h"

namespace orv::windows::order {
namespace {

using platform::Value;
using test::editionIni;
using test::LensEnv;

// Keeps just the latest message text, copied out of the string_view so it can be read after the
// call has returned. An empty `shown` therefore stands for "no message". Questions are answered
// with None and leave no trace in `shown`.
struct Messages : platform::MessageSink {
  void showMessage(std::string_view text, std::string_view, platform::MessageIcon) override { shown = text; }
  platform::MessageAnswer confirm(std::string_view, std::string_view, platform::MessageButtons,
                                  platform::MessageIcon, int) override {
    return platform::MessageAnswer::None;
  }
  std::string shown;
};

TEST(LensBaseCurve, OpensTheDocumentOfTheSideWithBaseCurves) {
  struct Case {
    bool rightTicked;
    bool rightBases;
    const char* rightKey;
    const char* leftKey;
    const char* opened;   // "" none
    const char* message;  // "" none
  };
  // Row by row: " KEY " with the right side ticked and base curves present opens KEY.PDF, so the
  // blanks are trimmed. Without base curves, or with the right side unticked, the left key is used
  // instead. In the last four rows nothing is opened, and the message repeats the key as it
  // stands; an empty key gives "Documentation\.PDF".
  const Case cases[] = {
      {true, true, " KEY ", "LEFT", "KEY.PDF", ""},
      {true, false, "KEY", "LEFT", "LEFT.PDF", ""},
      {false, true, "KEY", "LEFT", "LEFT.PDF", ""},
      {true, true, "NONE", "", "", "File not found: Documentation\\NONE.PDF"},
      {true, true, "..\\..\\KEY", "", "", "File not found: Documentation\\..\\..\\KEY.PDF"},
      {true, true, "C:KEY", "", "", "File not found: Documentation\\C:KEY.PDF"},
      {true, true, "", "", "", "File not found: Documentation\\.PDF"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.rightKey) + "/" + c.leftKey);
    LensEnv env(editionIni("KIWCH"));
    std::filesystem::create_directories(env.fixture.dir.path() / "Documentation");
    // One file is stored in lower case although the key is "LEFT", so the lookup has to ignore
    // case and launch the name found on disk.
    for (const char* name : {"KEY.PDF", "left.pdf"})
      env.fixture.dir.write(std::string("Documentation/") + name, "%PDF");
    auto& p = env.page();
    // Both columns carry the same text, so it does not matter here which one the page reads as the
    // key.
    const auto row = [](const char* key) { return Value::newArray({Value(key), Value(key)}); };
    p.LensTypeR->FillArray(Value::newArray({row(c.rightKey)}), false, Value(c.rightKey));
    p.LensTypeL->FillArray(Value::newArray({row(c.leftKey)}), false, Value(c.leftKey));
    p.lRight->setData(c.rightTicked);
    auto product = std::make_shared<catalogue::LensProduct>();
    // The right product exists in either case. Without this line its aBase is simply not filled,
    // so the fallback to the left key comes from the missing curves and not from a missing
    // product.
    if (c.rightBases) product->aBase = std::make_shared<platform::Array>(platform::Array{Value("4")});
    env.order->oProductR = product;
    ::orv::test::LaunchRecorder launcher;
    auto sink = std::make_shared<Messages>();
    platform::ScopedMessageSink scoped(sink);
    p.showBaseCurveInfo();
    const auto launches = launcher->launches();
    if (*c.opened) {
      ASSERT_EQ(launches.size(), 1u);
      EXPECT_TRUE(launches[0].document);
      const std::string& path = launches[0].program;
      // Just the tail of the path is compared, 7 characters for "KEY.PDF", because the folder
      // before it belongs to the fixture. "left.pdf" is as long as "LEFT.PDF", so the same cut
      // fits both.
      EXPECT_EQ(path.substr(path.size() - std::string(c.opened).size()),
                c.opened == std::string("LEFT.PDF") ? "left.pdf" : c.opened)
          << path;
      EXPECT_EQ(path.front(), '\\');  // absolute
    } else {
      EXPECT_TRUE(launches.empty());
    }
    // Runs for both outcomes: a document that was opened must also leave the message empty.
    EXPECT_EQ(sink->shown, c.message);
  }
}

bool fictive(const ui::XG_DesignSLE* field, long colour) {
  return field->palette().color(QPalette::Base) == ui::toQColor(colour);
}

TEST(LensFictiveColour, MarksAndResetsTheSides) {
  LensEnv env(editionIni("", "CHECK=KIW\r\n"), "",
              "[COLOR]\r\nBACKGROUND=220;220;220\r\nFICTIV=255;255;192\r\n");
  auto& p = env.page();
  ASSERT_NE(p.nColFic, 0);
  // One call of setFictivColor with the state expected after it. Marking one side clears the
  // other: after "L" the call with "R" leaves just the right side marked. `off` clears the named
  // side, and `both` with an empty side clears the two together.
  struct Call {
    const char* side;
    bool off;
    bool both;
    bool right;  // fictive afterwards
    bool left;
  };
  // Each step on the state the step before left.
  const Call steps[] = {
      {"R", false, false, true, false},
      {"R", true, false, false, false},
      {"L", false, false, false, true},
      {"R", false, false, true, false},
      {"", false, true, false, false},
      // The pair with both add-on boxes ticked: the left side is the fictive one.
      {"R", false, false, true, false},
      {"L", false, false, false, true},
  };
  for (const Call& s : steps) {
    p.setFictivColor(s.side, s.off, s.both);
    // Three fields stand for each side, so a reset that reaches only some of them shows up.
    for (const ui::XG_DesignSLE* f : {p.SphereR, p.Base2R, p.PDR})
      EXPECT_EQ(fictive(f, p.nColFic), s.right)
          << s.side << s.off << s.both << " " << f->objectName().toStdString();
    for (const ui::XG_DesignSLE* f : {p.SphereL, p.Prism1L, p.HeightL})
      EXPECT_EQ(fictive(f, p.nColFic), s.left)
          << s.side << s.off << s.both << " " << f->objectName().toStdString();
  }
  // A disabled addition keeps its colour through a reset; a paint colours it.
  p.AdditionL->disable();
  // The last step left the left side marked. Moving the mark to the right clears SphereL, while
  // the disabled AdditionL is passed over.
  p.setFictivColor("R");
  EXPECT_TRUE(fictive(p.AdditionL, p.nColFic));
  EXPECT_FALSE(fictive(p.SphereL, p.nColFic));
  // Must come before the next reset, which would otherwise leave the colour in place again.
  p.AdditionL->enable();
  p.setFictivColor("", false, true);
  EXPECT_FALSE(fictive(p.AdditionL, p.nColFic));
}

}  // namespace
}  // namespace orv::windows::order
