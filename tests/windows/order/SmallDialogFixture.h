#pragma once
// The small order dialogs on a working folder: the bars of the four
// dialogs in "SHELL.INI", an English language table with the texts the
// messages use, recorded message boxes, and the window whose focus the
// dialogs give back.
#include <QWidget>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "config/DefaultSettings.h"
#include "config/TIniFile.h"
#include "config/VQ_Language.h"
#include "platform/Pub.h"
#include "support/RecordingMessageSink.h"
#include "ui/Controls.h"
#include "ui/UiFixture.h"
#include "ui/controls/XG_DesignButton.h"
#include "uisupport/UiHarness.h"

namespace orv::windows::order::test {

inline constexpr const char* kDialogBars =
    "[COLOR]\r\nBACKGROUND=220;220;220\r\n"
    "[PRICEINFOBUTTON]\r\nBUTTON=1\r\nBUTTON01={52,53,54};Close;0;400;\r\n"
    "[ADDOPTIONBUTTON]\r\nBUTTON=3\r\nBUTTON01={49,50,51};OK;0;260;\r\nBUTTON02={52,53,54};Cancel;0;210;\r\n"
    "BUTTON03={40,41,42};Empty;0;160;\r\n"
    "[CONSUMER_2BUTTON]\r\nBUTTON=2\r\nBUTTON01={49,50,51};OK;0;290;\r\nBUTTON02={52,53,54};Cancel;0;240;\r\n"
    "[CONSUMERBUTTON]\r\nBUTTON=2\r\nBUTTON01={49,50,51};OK;0;120;\r\nBUTTON02={52,53,54};Cancel;0;70;\r\n";

struct DialogEnv {
  explicit DialogEnv(const std::string& lensIni = "") : fixture(kDialogBars) {
    fixture.dir.write("USER.INI", "[LANGUAGE]\r\nLANG_GUI=en\r\n");
    fixture.dir.write(
        "LANG_en.INI",
        "[LANG]\r\n0007011=Surname\r\n0008044=#TAG# is missing#SIDE#\r\n0010194=Birthday\r\n"
        "0093001=#TAG# is not a valid date#SIDE#\r\n0093002=#TAG# contains control characters#SIDE#\r\n"
        "0007226=First name\r\n");
    pub().oUserIni = std::make_shared<config::TIniFile>("USER.INI");
    writeLensIni(lensIni);
    pub().oLang = std::make_shared<config::VQ_Language>();
    owner.resize(300, 200);
  }

  // The program's own English texts and "SHELL.INI" (for the pictures).
  void useDefaultFiles() {
    const std::filesystem::path sub = std::filesystem::path(fixture.dir.path()) / "defaults";
    config::writeDefaultSettings(sub);
    std::ifstream lang(sub / "LANG_en.INI", std::ios::binary);
    fixture.dir.write("LANG_en.INI", std::string(std::istreambuf_iterator<char>(lang), {}));
    std::ifstream shell(sub / "SHELL.INI", std::ios::binary);
    fixture.writeShell(std::string(std::istreambuf_iterator<char>(shell), {}));
    pub().oLang = std::make_shared<config::VQ_Language>();
  }

  // "MEROVANT.INI": the given sections after the language of the texts.
  void writeLensIni(const std::string& text) {
    fixture.dir.write("MEROVANT.INI", "[LANGUAGE]\r\nLANG_GUI=en\r\n" + text);
    pub().oLensIni = std::make_shared<config::TIniFile>("MEROVANT.INI");
  }

  static ui::XG_DesignButton* button(const std::string& name) {
    return ui::publicControl<ui::XG_DesignButton>(name);
  }
  static void press(const std::string& name) {
    ui::XG_DesignButton* b = button(name);
    ASSERT_NE(b, nullptr) << name;
    ::orv::test::click(b);
  }

  ::orv::test::UiFixture fixture;
  ::orv::test::MessageRecorder boxes;
  QWidget owner;
};

}  // namespace orv::windows::order::test
