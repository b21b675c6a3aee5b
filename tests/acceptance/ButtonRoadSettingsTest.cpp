// The main window's settings and help menus and the settings window's
// buttons pressed as a shop presses them, on a data folder the program's
// first start made: each press is checked by what it stored or showed.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTreeWidget>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <utility>

#include "acceptance/Road.h"
#include "acceptance/RoadHands.h"
#include "app/startup/ProgramRun.h"
#include "app/startup/ProgramStart.h"
#include "config/TIniFile.h"
#include "platform/Pub.h"
#include "platform/Text.h"
#include "ui/controls/XG_DesignCheckBox.h"
#include "windows/settings/ConfigDlg.h"

namespace fs = std::filesystem;

namespace orv::acceptance {
namespace {

using test::Road;

// Edits settings through the windows and then looks at the files themselves: single keys through a
// TIniFile made for each question, whole files byte by byte. The stages run in a fixed order on
// one data folder, as the customer name saved early is the state later stages start from, and the
// workstation name typed late is followed into a stored order and on into the send file.
// MEROVANT.INI is altered for the stage that saves without changes and written back after it. The
// language is chosen near the end, and the remaining menus are still picked by their English
// texts.
std::string userSetting(const char* section, const char* key) {
  return config::TIniFile("USER.INI").GetString(section, key);
}

// Both ways of opening leave the settings window open and hand it, or its page, to the caller, who
// must close it with oB_Config01 to save or oB_Config02 to cancel before opening it again.
class SettingsHands : public Hands {
 public:
  using Hands::Hands;

  // The settings window from the menu, on its customer page picked in its tree.
  QWidget* openCustomerPage() { return openPage("CUSTOMER", "ConfigCustomer"); }
  // The settings window from the menu with the expert mode ticked and each
  // entry of its tree clicked, its page shown, as a user goes through them all.
  QWidget* openEveryPage() {
    chooseMenu("oM_LIST01", "Settings");
    QWidget* dlg =
        waitWindow("the menu opens no settings window", [] { return test::visibleWindow("ConfigDlg"); });
    auto* expert = qobject_cast<ui::XG_DesignCheckBox*>(control(dlg, "oExpertMode"));
    if (!expert) road_.fail("the settings window has no expert mode box");
    road_.gui([expert] { test::click(expert->oStat); });
    auto* tree = qobject_cast<QTreeWidget*>(control(dlg, "oConfigMenu"));
    // Counted after the click on the expert box, so that entries the expert mode adds are walked
    // too. Top-level entries alone are visited.
    const int entries = road_.gui([tree] { return tree->topLevelItemCount(); });
    for (int i = 0; i < entries; ++i) {
      // visualItemRect answers in the viewport's coordinates, so the click goes to the viewport
      // and not to the tree widget. The item's key is read in the same call, to look up its page
      // next.
      const std::string key = road_.gui([tree, i] {
        QTreeWidgetItem* item = tree->topLevelItem(i);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier,
                          tree->visualItemRect(item).center());
        return item->data(0, Qt::UserRole).toString().toStdString();
      });
      QWidget* page = road_.gui([dlg, &key]() -> QWidget* {
        windows::settings::ConfigPage* p = static_cast<windows::settings::ConfigDlg*>(dlg)->page(key);
        return p ? p->pageWidget() : nullptr;
      });
      if (!page) road_.fail("the tree's entry " + key + " has no page");
      // The page has to be on screen before the next entry is clicked; otherwise a page that never
      // came up could go unnoticed behind the following one.
      road_.waitFor("the tree's entry " + key + " shows no page", [page] { return page->isVisible(); });
    }
    return dlg;
  }
};

TEST(ButtonRoad, TheSettingsAndHelpMenusAndTheSettingsWindowsButtonsDoWhatTheySay) {
  if (qEnvironmentVariableIsEmpty("DISPLAY"))
    GTEST_FAIL() << "the road needs an X display: run it under xvfb-run";
  RoadFolder shop("road-buttons-settings");
  // The menu entries below are found by their English texts, so the walk does not begin unless
  // English could be set.
  ASSERT_TRUE(RoadFolder::english());
  shop.walk([&](Road& r) {
    SettingsHands h(r);
    std::string said;
    r.step("the first start");
    QWidget* main = startMainWindow(h, said);
    // The name from the first start is the yardstick for Cancel. Were it empty, an emptied setting
    // could not be told from an untouched one.
    const std::string name = userSetting("CUSTOMER", "NAME");
    if (name.empty()) r.fail("the first start stored no customer name");

    r.step("settings window: Cancel keeps what was typed out of the settings");
    QWidget* page = h.openCustomerPage();
    h.type(page, "OCUSTNAME", "Optik Cancelled");
    h.closeBy("oB_Config02");
    h.noBox("Cancel");
    if (userSetting("CUSTOMER", "NAME") != name)
      r.fail("Cancel stored the name \"" + userSetting("CUSTOMER", "NAME") + "\"");

    r.step("settings window: opened again after Cancel, Save stores the name");
    page = h.openCustomerPage();
    // The file alone does not show whether the window kept the cancelled text for its next
    // opening, so the field is looked at too.
    if (h.shown(page, "OCUSTNAME") != name)
      r.fail("the window opened after Cancel shows \"" + h.shown(page, "OCUSTNAME") + "\"");
    h.type(page, "OCUSTNAME", "Optik Saved");
    h.closeBy("oB_Config01");
    h.answerBox();
    if (userSetting("CUSTOMER", "NAME") != "Optik Saved")
      r.fail("Save stored the name \"" + userSetting("CUSTOMER", "NAME") + "\"");

    r.step("settings window: opened after Save, the saved name shown");
    page = h.openCustomerPage();
    if (h.shown(page, "OCUSTNAME") != "Optik Saved")
      r.fail("the window opened after Save shows \"" + h.shown(page, "OCUSTNAME") + "\"");
    h.closeBy("oB_Config02");

    r.step("settings window: Save with nothing changed on every page leaves every settings file as it was");
    // Maps the name of each INI file in the working folder, subfolders left out, to its raw bytes.
    // Reading in binary keeps line ends and code page bytes as they are on disk, so two calls can
    // be compared exactly.
    const auto settingsFiles = [] {
      std::map<std::string, std::string> files;
      for (const fs::directory_entry& e : fs::directory_iterator(fs::current_path()))
        if (e.is_regular_file() && platform::upper(e.path().extension().string()) == ".INI")
          files[e.path().filename().string()] = std::string(
              std::istreambuf_iterator<char>(std::ifstream(e.path(), std::ios::binary).rdbuf()), {});
      return files;
    };
    // Kept before the block below changes the file, and written back once both folders have been
    // tried.
    const std::string shipped = settingsFiles()["MEROVANT.INI"];
    {
      // Every page on; the shop sets for every workstation what the pages
      // show from MEROVANT.INI where USER.INI does not hold it.
      config::TIniFile lens("MEROVANT.INI");
      for (const char* key : {"ARCHIVE", "EXPERTMODE", "PRINTERSALES"})
        lens.SetString("CONFIGURATION", key, "YES");
      lens.SetString("CONFIGURATION", "PRICE", "FULL");
      // This value serves the check after each save: the page may show 0.89, but USER.INI must not
      // take it over.
      lens.SetString("PRINTER", "SCALEFORM", "0.89");
      lens.SetString("ARCHIVE", "START", "ATEND");
      lens.SetString("INTERFACE", "ORDERING", "FRAL");
      lens.SetString("PRINTER_DELIVERY", "BORDERTOP", "5");
      lens.SetString("PRINTER_DELIVERY", "BORDERLEFT", "3");
    }
    // The folder as the first start and the saves above left it, then as an
    // earlier release left USER.INI: keys of every page there but empty.
    const std::pair<const char*, std::function<void()>> folders[] = {
        {"as the first start made it", [] {}},
        {"keys empty in USER.INI",
         [] {
           config::TIniFile user("USER.INI");
           // The first element names its type and the braces after it are converted to it. Each
           // key is written with an empty value, which leaves it present in the file, unlike a key
           // that was never there.
           for (const auto& [section, key] : {std::pair{"PRINTER", "SCALEFORM"},
                                              {"PRINTER", "DEVNAME"},
                                              {"MONITOR", "MEASUREMENT"},
                                              {"ORDER", "RECSTATUS"},
                                              {"ORDER", "DEFAULTTYPE"},
                                              {"PRODUCT", "SETSTOCK"},
                                              {"PRICE", "COLUMN"},
                                              {"PRICE", "SWITCH"},
                                              {"ARCHIVE", "MONTH"},
                                              {"ARCHIVE", "START"},
                                              {"INTERFACE", "IMPORTSTATUS"},
                                              {"INTERFACE", "ORDERING"},
                                              {"PRINTER_DELIVERY", "BORDERTOP"},
                                              {"TRACER", "PORT"},
                                              {"USER", "MULTIUSER"}})
             user.SetString(section, key, "");
         }},
    };
    // The order counts: the second entry leaves its empty keys in USER.INI, so the untouched
    // folder has to be tried first.
    for (const auto& [folder, make] : folders) {
      make();
      // Taken after make(), so that the keys it writes are not mistaken for changes made by the
      // save.
      const std::map<std::string, std::string> before = settingsFiles();
      h.openEveryPage();
      h.closeBy("oB_Config01");
      h.answerBox();
      // A file that appears with the save counts as a change as well. contains comes first because
      // at throws for a name that is not in the map.
      for (const auto& [file, bytes] : settingsFiles())
        if (!before.contains(file) || before.at(file) != bytes)
          r.fail(std::string(folder) + ": the save changed " + file);
      // Equal to empty covers both folders: the key missing in the first, present without a value
      // in the second.
      if (userSetting("PRINTER", "SCALEFORM") != "")
        r.fail("USER.INI took SCALEFORM=" + userSetting("PRINTER", "SCALEFORM") + " of MEROVANT.INI");
    }
    {
      // Binary mode puts the bytes back unaltered, and the block's end closes the stream before
      // the next window is opened.
      std::ofstream lens("MEROVANT.INI", std::ios::binary | std::ios::trunc);
      lens << shipped;
    }

    r.step("settings window: a name typed with umlauts goes into USER.INI in its code page");
    page = h.openCustomerPage();
    // The typed umlaut is two bytes in UTF-8 (C3 BC) and has to reach the file as the single byte
    // FC. The line ends in the search text make it match the whole line. The escape \xFC ends
    // where it should because "l" is no hex digit; a letter from a to f after it would be read as
    // part of the number.
    h.type(page, "OCUSTNAME", "Optik M\u00fcller");
    h.closeBy("oB_Config01");
    h.answerBox();
    // USER.INI is written in the language's ANSI page, as LANG_en.INI is.
    if (settingsFiles()["USER.INI"].find("\r\nNAME=Optik M\xFCller\r\n") == std::string::npos)
      r.fail("USER.INI holds the name as \"" + userSetting("CUSTOMER", "NAME") + "\"");
    page = h.openCustomerPage();
    if (h.shown(page, "OCUSTNAME") != "Optik M\u00fcller")
      r.fail("the window opened after Save shows \"" + h.shown(page, "OCUSTNAME") + "\"");
    h.closeBy("oB_Config02");

    r.step("settings window: a workstation name typed with umlauts goes into USER.INI in its code page");
    // The multi-user page takes a name in a customer's installation.
    config::TIniFile("MEROVANT.INI").SetString("MEROVANT", "MODE", "CUSTOMER");
    page = h.openPage("MULTIUSER", "ConfigMultiUser");
    // The field is called USER, but its text is stored under the key NAME in the section USER.
    h.type(page, "USER", "M\u00fcller 2");
    h.closeBy("oB_Config01");
    h.answerBox();
    if (settingsFiles()["USER.INI"].find("\r\nNAME=M\xFCller 2\r\n") == std::string::npos)
      r.fail("USER.INI holds the workstation's name as \"" + userSetting("USER", "NAME") + "\"");
    page = h.openPage("MULTIUSER", "ConfigMultiUser");
    h.shoot(page, "settings-multiuser-name");
    if (h.shown(page, "USER") != "M\u00fcller 2")
      r.fail("the multi-user page opened after Save shows \"" + h.shown(page, "USER") + "\"");
    h.closeBy("oB_Config02");
    // Changed back after the second window is closed, since both openings of the multi-user page
    // need the customer mode.
    config::TIniFile("MEROVANT.INI").SetString("MEROVANT", "MODE", "");

    r.step("the workstation's name stored into a new order and sent as the program's text");
    h.press("oB_LIST01");
    QWidget* order = h.waitWindow("no order window after New", orderWindow);
    h.noBox("New");
    // The order is entered after the workstation name was saved, so the name it is stored with has
    // to be the new one.
    h.enterOrder(order, "Station name");
    h.press("oB_Lens01");
    if (const std::string saved = h.answerBox(5000); saved.find("saved") == std::string::npos)
      r.fail("Save says \"" + saved + "\"");
    if (r.gui([] { return orderWindow() != nullptr; })) {
      h.press("oB_Lens06");
      h.answerBox();
      r.waitFor("the order window stays open after Close", [] { return orderWindow() == nullptr; });
    }
    // The order tables hold OEM text, as they held every name before.
    if (const std::string user = platform::allTrim(h.stored("Station name")->cUser); user != "M\x81ller 2")
      r.fail("the order stores the user \"" + user + "\"");
    // As rows count from 0, 1 is added for the wait and taken off again, so that the first row is
    // not mistaken for none.
    const int row =
        r.waitFor("no row of the order", [&] { return test::listRowOf(main, "Station name") + 1; }) - 1;
    r.gui([&] { test::clickRow(main, row); });
    r.settle();
    // The expected answer speaks of one order, which fits because this walk stores no other.
    h.press("oB_LIST07");
    if (const std::string sent = h.answerBox(20000); sent.find("One order was sent") == std::string::npos)
      r.fail("Send says \"" + sent + "\"");
    const std::string record = test::fileText(fs::current_path() / "OUTBOX" / "ORDERS.VCA");
    // The record's own labels start with "_".
    const std::size_t at = record.find("\n_USER=");
    // Cuts out the line without its line end. With the line feed at 10 and the next line end at
    // 25, the text starts at 11 and is 25 - 10 - 1 = 14 bytes long, the length of the expected
    // line. A missing label gives an empty line, which fails the comparison below.
    const std::string line = at == std::string::npos
                                 ? std::string()
                                 : record.substr(at + 1, record.find_first_of("\r\n", at + 1) - at - 1);
    // The umlaut is 81 in the OEM page, against FC in USER.INI, so a name copied over without
    // conversion would fail here.
    if (line != "_USER=M\x81ller 2") r.fail("the send file names the user as \"" + line + "\"");

    r.step("the language menu: German for the next start");
    h.chooseMenu("oM_LIST01", "Language");
    auto* languages = r.gui([] { return ui::publicControl<ui::XbpImageMenu>("oM_LIST0101"); });
    if (!languages) r.fail("no language menu");
    // The menu object can be found before it is on screen, so its entry is clicked only once it is
    // visible.
    r.waitFor("the language menu does not open", [languages] { return languages->isVisible(); });
    h.clickEntry(languages, "German");
    h.answerBox();
    // Only the stored code is checked, as the choice is meant for the next start.
    if (userSetting("LANGUAGE", "LANG_GUI") != "de")
      r.fail("the language chosen is stored as \"" + userSetting("LANGUAGE", "LANG_GUI") + "\"");

    r.step("the retail price window from the menu, closed by its page's button");
    h.chooseMenu("oM_LIST01", "Retail price");
    h.waitWindow("the menu opens no retail price window",
                 [] { return test::visibleWindow("PRICCALCULATIONCH"); });
    h.press("oB_PricCalcCHPar03");
    r.waitFor("the retail price window stays open", [] { return !test::visibleWindow("PRICCALCULATIONCH"); });

    r.step("the help menu: the system information names the program");
    h.chooseMenu("oM_LIST03", "System information");
    const std::string info = h.answerBox(5000);
    // Both the program's name and its version must be in the text; either one missing fails.
    if (info.find("Orvessa") == std::string::npos || info.find("1.0.0") == std::string::npos)
      r.fail("the system information says \"" + info + "\"");

    r.step("the help menu: the hotline window, closed by its button");
    h.chooseMenu("oM_LIST03", "Hotline");
    h.waitWindow("the menu opens no hotline window", [] { return test::visibleWindow("SystemInfo"); });
    h.press("oB_Hotline02");
    // The window has to be gone before the walk quits, which also shows that the button closed it
    // and not the end of the program.
    r.waitFor("the hotline window stays open", [] { return !test::visibleWindow("SystemInfo"); });

    h.quit();
  });
}

}  // namespace
}  // namespace orv::acceptance
