#pragma once
// The information pages made in a working folder with the shipped settings
// and a German language table, and what their tests share.
#include <QLabel>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "config/DefaultSettings.h"
#include "config/VQ_Language.h"
#include "platform/CodePage.h"
#include "platform/Pub.h"
#include "ui/LayoutTable.h"
#include "ui/UiFixture.h"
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
// list, and what its Part gives.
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

// Is a text number in both shipped language files, with a text.
inline std::vector<std::string> missingTexts(const std::vector<ui::LayoutTable>& tables) {
  std::vector<std::string> out;
  std::vector<int> numbers;
  for (const ui::LayoutTable& t : tables)
    for (const ui::ControlRow& r : t)
      for (int n : r.caption.numbers()) numbers.push_back(n);
  for (const char* file : {"LANG_de.INI", "LANG_en.INI"}) {
    std::string text;
    for (const auto& f : config::defaults::files())
      if (f.name == file) text = std::string(f.bytes);
    for (int n : numbers) {
      char key[16];
      std::snprintf(key, sizeof key, "\n%07d=", n);
      const size_t at = text.find(key);
      if (at == std::string::npos || text[at + 9] == '\r')
        out.push_back(std::string(file) + " " + std::to_string(n));
    }
  }
  return out;
}

}  // namespace orv::windows::information
