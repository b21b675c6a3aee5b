// The buttons the order window expects on its pages' bars: the shipped
// SHELL.INI holds each of them under every edition, and a SHELL.INI that
// lacks one is told in words while the window still offers the action.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "config/DefaultSettings.h"
#include "platform/NoCase.h"
#include "ui/Text.h"
#include "windows/order/OrderWindowFixture.h"
#include "windows/shape/Frame.h"
#include "windows/shape/OrderPage.h"

namespace orv::windows::order {
namespace {

using test::OrderEnv;

std::string shippedShell() {
  for (const config::defaults::EmbeddedFile& f : config::defaults::files())
    if (platform::equalsNoCase(f.name, "SHELL.INI")) return std::string(f.bytes);
  ADD_FAILURE() << "no shipped SHELL.INI";
  return {};
}

// Every page made: the frame page with its lens-fit filter, the drill-hole
// page; the edition's code in the section named.
std::string allPages(const std::string& edition = "") {
  const bool own = edition.rfind("MEROVANT ", 0) == 0;
  const std::string code = edition.substr(edition.find(' ') + 1);
  return (own ? "[MEROVANT]\r\nTYPE=" + code + "\r\n" : std::string()) +
         "[CONFIGURATION]\r\nSPECTACLE=YES\r\nDRILLHOLE=YES\r\nFRAME=YES\r\n" +
         (!own && !edition.empty() ? "TYPE=" + code + "\r\n" : std::string()) +
         "[PRODUCT]\r\nCHECKFRAMECOMBI=YES\r\n";
}

const char* const kExpected[] = {"oB_Lens01",  "oB_Lens02",  "oB_Lens03",  "oB_Lens04",  "oB_Lens05",
                                 "oB_Form01",  "oB_Form06",  "oB_Drill01", "oB_Drill03", "oB_Frame01",
                                 "oB_Frame02", "oB_Frame03", "oB_Frame04", "oB_Frame05"};

TEST(OrderWindowExpectedButtons, TheShippedBarsHoldEveryExpectedButtonUnderEveryEdition) {
  const char* const editions[] = {"",
                                  "MEROVANT VQR",
                                  "MEROVANT XUH",
                                  "MEROVANT KIWCH",
                                  "MEROVANT QOD",
                                  "CONFIGURATION WUB",
                                  "CONFIGURATION JQX",
                                  "CONFIGURATION KWE",
                                  "CONFIGURATION OXU",
                                  "CONFIGURATION WAQ"};
  for (const char* edition : editions) {
    SCOPED_TRACE(edition);
    OrderEnv env(allPages(edition), "", shippedShell());
    env.fixture.dir.write("ZU6_FRAME.DBF", "");
    env.window();
    ASSERT_NE(env.frame(), nullptr);
    ASSERT_NE(env.drill(), nullptr);
    EXPECT_EQ(env.logged("expected button"), 0);
    EXPECT_TRUE(env.boxes->texts().empty());
    for (const char* name : kExpected) {
      SCOPED_TRACE(name);
      ASSERT_NE(OrderEnv::button(name), nullptr);
      EXPECT_TRUE(OrderEnv::button(name)->bBlock);
    }
  }
}

// The retail price window's pages bind their save and calculate buttons and
// one close button each without asking whether the bar has them.
TEST(OrderWindowExpectedButtons, TheRetailPriceWindowsExpectedButtonsAreShippedToo) {
  const std::pair<const char*, const char*> expected[] = {
      {"PRICCALCCHPARBUTTON", "BUTTON01"},    {"PRICCALCCHPARBUTTON", "BUTTON02"},
      {"PRICCALCCHPARBUTTON", "BUTTON03"},    {"PRICCALCEDITBUTTON", "BUTTON01"},
      {"PRICCALCCHAKTIONBUTTON", "BUTTON02"}, {"PRICCALCCHSAMPLEBUTTON", "BUTTON02"}};
  for (const auto& [section, key] : expected)
    EXPECT_TRUE(config::shippedValue("SHELL.INI", section, key).has_value()) << section << " " << key;
}

// The real frame page over a catalogue that holds no frame.
class EmptyCatalogueFrame : public shape::Frame {
 public:
  using Frame::Frame;
  void getFrameData() override {
    if (oOrderDlg) oOrderDlg->setFrameDataRead(true);
  }
};

// A SHELL.INI from before the filter button: the user reads which entry is
// missing, once a run; the window shows the program's own button in its
// place, and it switches the real frame page's filter on and off.
TEST(OrderWindowExpectedButtons, AMissingOneIsToldInWordsAndItsActionStaysOffered) {
  std::string shell = shippedShell();
  const std::string line = "BUTTON02={13,14,15};Fitting frames;6043;412;\n";
  const size_t at = shell.find(line, shell.find("[FRAMEBUTTON]"));
  ASSERT_NE(at, std::string::npos);
  shell.erase(at, line.size());
  for (const int run : {1, 2}) {
    SCOPED_TRACE(run);
    OrderEnv env(allPages(), "", shell);
    env.fixture.dir.write("ZU6_FRAME.DBF", "");
    shape::pageMaker() = [](const std::string& kind, QWidget* parent, ui::Pos pos,
                            ui::Size size) -> shape::PageOperations* {
      if (kind == "FRAME") return new EmptyCatalogueFrame(parent, nullptr, pos, size, false);
      return new test::RecordingPage(kind, parent, pos, size, false);
    };
    env.window();
    const std::vector<std::string> said = env.boxes->texts();
    if (run == 1) {
      ASSERT_EQ(said.size(), 1u);
      EXPECT_NE(said[0].find("[FRAMEBUTTON]"), std::string::npos) << said[0];
      EXPECT_NE(said[0].find("BUTTON02"), std::string::npos) << said[0];
      EXPECT_NE(said[0].find("SHELL.INI"), std::string::npos) << said[0];
    } else {
      EXPECT_TRUE(said.empty()) << "told once a run";
    }
    EXPECT_EQ(env.logged("expected button oB_Frame02"), 1);
    ui::XG_DesignButton* filter = OrderEnv::button("oB_Frame02");
    ASSERT_NE(filter, nullptr);
    EXPECT_FALSE(filter->isHidden());
    EXPECT_EQ(filter->cText, "Filter Glas ein");
    auto* page = dynamic_cast<shape::Frame*>(env.window().framePage());
    ASSERT_NE(page, nullptr);
    // The bar is the frame tab's: the user is there.
    for (ui::XG_DesignTabpage* p : env.window().aPages) p->enable();
    env.window().ChangeTabPage("FRAME");
    const auto shown = [&] {
      return ui::caption(page->InfoText) + " | " + ui::caption(filter->oText ? filter->oText : filter);
    };
    OrderEnv::press("oB_Frame02");
    EXPECT_EQ(shown(), OrderEnv::text(10195) + " | " + OrderEnv::text(6044));
    EXPECT_EQ(env.boxes->texts().size(), said.size()) << "the filter says nothing";
    OrderEnv::press("oB_Frame02");
    EXPECT_EQ(shown(), " | " + OrderEnv::text(6043));
  }
}

}  // namespace
}  // namespace orv::windows::order
