#pragma once
// The information pages made in a working folder with the shipped settings
// and a German language table, and what their tests share.
#include <QLabel>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "config/DefaultSettings.h"
#include "config/TIniFile.h"
#include "config/VQ_Language.h"
#include "platform/CodePage.h"
#include "platform/Pub.h"
#include "ui/LayoutTable.h"
#include "ui/UiFixture.h"
#include "windows/information/Information.h"
#include "windows/information/layouts/InformationPage.h"

namespace orv::windows::information {

struct InfoEnv {
  explicit InfoEnv(const std::string& shell = "[COLOR]\nBACKGROUND=220;220;220\n") : fixture(shell) {
    config::writeDefaultSettings(fixture.dir.path());
    pub().oLang = std::make_shared<config::VQ_Language>();
  }
  ~InfoEnv() { platform::setActiveCodePages(850, 1252); }
  test::UiFixture fixture;
};

struct Counts {
  int statics = 0, lists = 0, underscored = 0, multiLine = 0;
  ui::FamilyCounts families() const {
    ui::FamilyCounts c{};
    c[int(ui::Family::Static)] = statics;
    c[int(ui::Family::ComboBox)] = lists;
    c[int(ui::Family::UnderScoreButton)] = underscored;
    c[int(ui::Family::MultiLine)] = multiLine;
    return c;
  }
};

// One page class: how to make it, its table, its members from its member
// list, and what its layout is meant to hold.
struct InfoPageCase {
  const char* name;
  std::function<std::unique_ptr<InformationPage>(QWidget*, ui::Pos, ui::Size)>
      make;  // defaults without a parent
  ui::LayoutTable table;
  std::function<std::vector<QWidget*>(const InformationPage&)> members;
  Counts counts;
  ui::Pos pos;
  ui::Size size;
  const char* first;
  const char* last;
  ui::Size placed;  // the size the view gives it
};

#define ORV_PUSH_INFO_MEMBER(Type, name) out.push_back(page.name);
#define ORV_INFO_PAGE(Class, LIST) \
#Class,                                                                                          \
      [](QWidget* parent, ui::Pos pos, ui::Size size) -> std::unique_ptr<InformationPage> {        \
        if (!parent) return std::make_unique<Class>();                                             \
        return std::make_unique<Class>(parent, pos, size);                                         \
      },                                                                                           \
      Class::controlTable(), [](const InformationPage& base) {                                     \
        const auto& page = static_cast<const Class&>(base);                                        \
        std::vector<QWidget*> out;                                                                 \
        LIST(ORV_PUSH_INFO_MEMBER)                                                                 \
        return out;                                                                                \
      }

// The view in a host at 908 x 220 with the given MEROVANT.INI and FRAME.INI.
struct View {
  explicit View(const std::string& lens = "", const std::string& frame = "", const std::string& lang = "de") {
    env.fixture.dir.write("MEROVANT.INI", lens);
    pub().oLensIni = std::make_shared<config::TIniFile>("MEROVANT.INI");
    env.fixture.dir.write("FRAME.INI", frame);
    pub().oFrameIni = std::make_shared<config::TIniFile>("FRAME.INI");
    pub().oLang->cLang = lang;
    host.resize(908, 220);
  }
  Information& make() {
    info = std::make_unique<Information>(&host, ui::Pos{0, 0}, ui::Size{908, 220});
    info->create();
    info->show();
    host.show();
    return *info;
  }
  InfoEnv env;
  QWidget host;
  std::unique_ptr<Information> info;
};

}  // namespace orv::windows::information
