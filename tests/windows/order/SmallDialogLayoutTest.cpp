// The control tables of the four small dialogs: sound tables with their
// family counts, and every text number in both language files.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <string_view>

#include "config/DefaultSettings.h"
#include "ui/LayoutTable.h"
#include "windows/order/_AddOption.h"
#include "windows/order/_AdressData.h"
#include "windows/order/_Consumer.h"
#include "windows/order/_Consumer_2.h"

namespace orv::windows::order {
namespace {

using ui::Family;
using ui::FamilyCounts;

// Each count is stored under its family's enum value, so the parameter order here need not follow
// the enum. The empty braces leave a family without a parameter at zero.
constexpr FamilyCounts counts(int statics, int entries, int checks, int lists, int textButtons,
                              int listBoxes) {
  FamilyCounts c{};
  c[static_cast<int>(Family::Static)] = statics;
  c[static_cast<int>(Family::Entry)] = entries;
  c[static_cast<int>(Family::CheckBox)] = checks;
  c[static_cast<int>(Family::ComboBox)] = lists;
  c[static_cast<int>(Family::TextButton)] = textButtons;
  c[static_cast<int>(Family::ListBox)] = listBoxes;
  return c;
}

// A default file as the program carries it.
std::string defaultFile(std::string_view name) {
  // The added newline lets a key on the file's very first line match the same search as the
  // others. A file that is found therefore yields at least that newline.
  for (const auto& f : config::defaults::files())
    if (f.name == name) return "\n" + std::string(f.bytes);
  // An empty result means that no default file has this name. The test asserts on it before it
  // looks for keys.
  return {};
}

TEST(SmallDialogLayouts, TablesAreSoundAndTheirTextsAreInBothLanguages) {
  const struct {
    const char* name;
    ui::LayoutTable table;
    FamilyCounts expected;
  } layouts[] = {
      {"_AdressData", _AdressData::controlTable(), counts(22, 20, 0, 0, 0, 0)},
      {"_AddOption", _AddOption::controlTable(), counts(1, 0, 0, 0, 2, 2)},
      {"_Consumer_2", _Consumer_2::controlTable(), counts(11, 8, 1, 2, 0, 0)},
      {"_Consumer", _Consumer::controlTable(), counts(5, 5, 0, 0, 0, 0)},
  };
  const std::string de = defaultFile("LANG_de.INI");
  const std::string en = defaultFile("LANG_en.INI");
  ASSERT_FALSE(de.empty());
  ASSERT_FALSE(en.empty());
  for (const auto& l : layouts) {
    SCOPED_TRACE(l.name);
    // Comparing with an empty list, instead of testing for emptiness, makes a failure print what
    // the check found.
    EXPECT_EQ(ui::checkLayoutTable(l.table, l.expected), std::vector<std::string>{});
    for (const ui::ControlRow& row : l.table) {
      for (int n : row.caption.numbers()) {
        // Number 7011 becomes a newline followed by "0007011=". The newline and the equals sign
        // keep it from matching digits inside a text or a longer number.
        char key[16];
        std::snprintf(key, sizeof key, "\n%07d=", n);
        EXPECT_NE(de.find(key), std::string::npos) << n;
        EXPECT_NE(en.find(key), std::string::npos) << n;
      }
    }
  }
}

}  // namespace
}  // namespace orv::windows::order
