// The order defaults page inside the settings window: the rows it offers
// and where they stand, the product-group list, what it loads and writes.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "config/TIniFile.h"
#include "platform/Pub.h"
#include "support/RecordingMessageSink.h"
#include "ui/Settings.h"
#include "ui/UiFixture.h"
#include "uisupport/UiHarness.h"
#include "windows/settings/ConfigDefault.h"
#include "windows/settings/ConfigDlg.h"

namespace orv {
namespace {

using config::TIniFile;
using windows::settings::ConfigDefault;
using windows::settings::ConfigDlg;

// Both the constructor and open() write this button section into the shell settings, so a case
// adds only the sections it needs after it.
const char* const kBar =
    "[CONFIGBUTTON]\nBUTTON=2\nBUTTON01={49,50,51};Save;0;260;\nBUTTON02={52,53,54};Cancel;0;200;\n";

// Each case goes through open(), which writes the settings files, loads them into pub() and builds
// a new window over them. shown() then reads the page's controls, while saved() reads the file on
// disk, so what is displayed and what is stored are checked apart.
class DefaultsPage : public ::testing::Test {
 protected:
  DefaultsPage() : fixture(kBar) {}
  // Use the returned page only until the next open(), which destroys the window it came from.
  ConfigDefault& open(const std::string& lens, const std::string& user, const std::string& shell = "") {
    fixture.writeShell(std::string(kBar) + shell);
    // SQL data leaves the customer page out of the save.
    std::string text = lens;
    const std::string section = "[CONFIGURATION]\n";
    // A case that brings its own [CONFIGURATION] gets the line inserted directly under that
    // header, so the section does not appear twice: "[CONFIGURATION]\nTYPE=JQX\n" becomes
    // "[CONFIGURATION]\nDATAACCESS=SQL\nTYPE=JQX\n". The header must match exactly, line break
    // included.
    if (const size_t at = text.find(section); at != std::string::npos)
      text.insert(at + section.size(), "DATAACCESS=SQL\n");
    else
      text = section + "DATAACCESS=SQL\n" + text;
    fixture.dir.write("MEROVANT.INI", text);
    fixture.dir.write("USER.INI", user);
    // The user file comes first because the lens settings are constructed with it on the next
    // line.
    pub().oUserIni = std::make_shared<TIniFile>("USER.INI");
    pub().oLensIni = std::make_shared<TIniFile>("MEROVANT.INI", pub().oUserIni);
    dlg.reset(new ConfigDlg(nullptr, nullptr));
    dlg->create();
    return *static_cast<ConfigDefault*>(dlg->page("DEFAULT"));
  }
  // isHidden() reports a widget's own hidden state, not whether it is on screen, so this works
  // although these tests never show the window.
  static std::string y(QWidget* w) { return w->isHidden() ? "-" : std::to_string(ui::currentPos(w).y); }
  // The parts follow a fixed order and an unticked box adds nothing. "none", "?bevel" and
  // "nogroup" mean that no button of that group is set.
  static std::string shown(const ConfigDefault& p) {
    std::string s = p.RBSTD->getData()     ? "STD"
                    : p.RBREMED->getData() ? "REMEDGE"
                    : p.RBGLAZ->getData()  ? "GLAZING"
                    : p.RBSPEC->getData()  ? "SPECTACLE"
                                           : "none";
    s += p.CHBIMPORT->getData() ? " import" : "";
    s += p.RBYES->getData() ? " bevel" : p.RBNO->getData() ? " nobevel" : " ?bevel";
    if (p.lVarSel) {
      const platform::Value key = p.CBPRODGROUP->getKey();
      s += " list:" + (key.isText() ? key.text() : std::string("?"));
    } else {
      s += p.LSV->getData() ? " SV" : p.LPR->getData() ? " PR" : " nogroup";
    }
    s += p.CHBSTOCK->getData() ? " stock" : "";
    return s;
  }
  // The file is read afresh from disk. A key that is absent gives an empty text, so
  // "DEFAULTTYPE=;" stands for a default that was not written.
  std::string saved(const char* file = "USER.INI") {
    std::string s;
    const TIniFile ini(file);
    for (const char* key : {"DEFAULTGROUP", "DEFAULTTYPE", "EDGEPINBEVEL", "IMPORTDEFAULT"})
      s += std::string(key) + "=" + ini.GetString("ORDER", key) + ";";
    return s + "SETSTOCK=" + ini.GetString("PRODUCT", "SETSTOCK");
  }

  // Members are destroyed in reverse order, so the window goes before the fixture it was built on.
  test::UiFixture fixture;
  test::MessageRecorder boxes;
  std::unique_ptr<ConfigDlg> dlg;
};

TEST_F(DefaultsPage, TheOrderTypeRowsAndPanelsFollowTheOfferedTypesAndTheEdition) {
  struct Case {
    const char* what;
    std::string lens;
    // y of the heading, standard, remote edging, glazing and spectacle labels ("-" hidden)
    std::string rows;
    // The panel's upper edge stays at 370 (220+150, 245+125, 295+75): each type not offered takes
    // 25 off the height and raises the foot by 25.
    std::string orderType;  // panel y and height, "-" hidden
    // Both panels move up with the order type panel's foot, as from 130 and 15 to 155 and 40 when
    // one type is missing. A hidden bevel panel lifts the product group by a further 90, from 15
    // to 105 or from 90 to 180.
    std::string pinBevel, productGroup;
  };
  const Case cases[] = {
      {"all types", "[ORDER]\nTYPE=SPEC;GLAZ;REMEDGE\n", "127 102 77 52 27", "220 150", "130", "15"},
      {"no spectacles", "[ORDER]\nTYPE=REMEDGE;GLAZING\n", "102 77 52 27 -", "245 125", "155", "40"},
      {"no types", "", "52 27 - - -", "295 75", "205", "90"},
      {"types off", "[ORDER]\nTYPE=NO\n", "127 102 77 52 27", "-", "130", "15"},
      {"edition QOD", "[ORDER]\nTYPE=SPEC;GLAZ;REMEDGE\n[CONFIGURATION]\nTYPE=QOD\n", "127 102 77 52 27",
       "220 150", "-", "105"},
      {"edition from MEROVANT: UWA", "[MEROVANT]\nTYPE=UWA\n", "52 27 - - -", "295 75", "-", "180"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ConfigDefault& p = open(c.lens, "");
    // A label inside a hidden panel is not hidden itself, which is why "types off" still expects
    // five positions here while the panel below gives "-".
    EXPECT_EQ(y(p.CAUFTRAGSTYP) + " " + y(p.CSTANDARD) + " " + y(p.CFORMRANDEN) + " " + y(p.CGLAZ) + " " +
                  y(p.CSPEC),
              c.rows);
    EXPECT_EQ(
        p.ORDERTYPE->isHidden() ? "-" : y(p.ORDERTYPE) + " " + std::to_string(ui::currentSize(p.ORDERTYPE).h),
        c.orderType);
    EXPECT_EQ(y(p.PINBEVEL), c.pinBevel);
    EXPECT_EQ(y(p.PRODUCTGROUP), c.productGroup);
    // The import row stays at the panel's foot.
    EXPECT_EQ(ui::currentPos(p.CIMPORTDEFAULT).y, 2);
  }
}

TEST_F(DefaultsPage, LoadsTheStoredDefaultsAndWritesThemBack) {
  const std::string list =
      "[SELECTION]\nITEM01=a;b;Single ;0\nITEM0101=a;b;Sub one;x\nITEM0102=a;b;Sub "
      "two;\nITEM02=a;b;Second;\n";
  struct Case {
    const char* what;
    std::string lens, user, shell;
    const char* shown;
    // A default that is only displayed stays out of the file: with nothing stored the page shows
    // STD and SV, yet both keys remain empty.
    const char* saved;  // after a save with nothing changed: as stored
  };
  // Stored values must match in full: DEFAULTTYPE=GLAZ selects no button, though GLAZ in the TYPE
  // list does offer the glazing row. With a list, the key is the digits after ITEM, so 0102
  // selects ITEM0102 and an unknown key falls back to 01. Without ITEM01 there is no list and the
  // two group buttons are used.
  const Case cases[] = {
      {"nothing stored", "", "", "", "STD nobevel SV",
       "DEFAULTGROUP=;DEFAULTTYPE=;EDGEPINBEVEL=;IMPORTDEFAULT=;SETSTOCK="},
      {"everything set", "",
       "[ORDER]\nDEFAULTTYPE=GLAZING\nDEFAULTGROUP=PR\nIMPORTDEFAULT=YES\nEDGEPINBEVEL=YES\n[PRODUCT]"
       "\nSETSTOCK=YES\n",
       "", "GLAZING import bevel PR stock",
       "DEFAULTGROUP=PR;DEFAULTTYPE=GLAZING;EDGEPINBEVEL=YES;IMPORTDEFAULT=YES;SETSTOCK=YES"},
      {"unknown type and group", "", "[ORDER]\nDEFAULTTYPE=GLAZ\nDEFAULTGROUP=0102\n", "",
       "none nobevel nogroup", "DEFAULTGROUP=0102;DEFAULTTYPE=GLAZ;EDGEPINBEVEL=;IMPORTDEFAULT=;SETSTOCK="},
      {"hidden rows keep their values", "[ORDER]\nTYPE=NO\n[CONFIGURATION]\nTYPE=JQX\n",
       "[ORDER]\nDEFAULTTYPE=REMEDGE\nEDGEPINBEVEL=YES\n", "", "REMEDGE bevel SV",
       "DEFAULTGROUP=;DEFAULTTYPE=REMEDGE;EDGEPINBEVEL=YES;IMPORTDEFAULT=;SETSTOCK="},
      {"list: a sub-group", "", "[ORDER]\nDEFAULTGROUP=0102\n", list, "STD nobevel list:0102",
       "DEFAULTGROUP=0102;DEFAULTTYPE=;EDGEPINBEVEL=;IMPORTDEFAULT=;SETSTOCK="},
      {"list: SV is the first", "", "", list, "STD nobevel list:01",
       "DEFAULTGROUP=;DEFAULTTYPE=;EDGEPINBEVEL=;IMPORTDEFAULT=;SETSTOCK="},
      {"list: unknown key is the first", "", "[ORDER]\nDEFAULTGROUP=PR\n", list, "STD nobevel list:01",
       "DEFAULTGROUP=PR;DEFAULTTYPE=;EDGEPINBEVEL=;IMPORTDEFAULT=;SETSTOCK="},
      {"no ITEM01, an ITEM02", "", "", "[SELECTION]\nITEM02=a;b;Second;\n", "STD nobevel SV",
       "DEFAULTGROUP=;DEFAULTTYPE=;EDGEPINBEVEL=;IMPORTDEFAULT=;SETSTOCK="},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ConfigDefault& p = open(c.lens, c.user, c.shell);
    EXPECT_EQ(shown(p), c.shown);
    EXPECT_TRUE(dlg->SaveConfiguration());
    EXPECT_EQ(saved(), c.saved);
    // The whole text is compared, so a second save may not add, reorder or reformat anything
    // either.
    const std::string once = fixture.dir.read("USER.INI");
    EXPECT_TRUE(dlg->SaveConfiguration());
    EXPECT_EQ(fixture.dir.read("USER.INI"), once);
  }
}

TEST_F(DefaultsPage, TheSelectionListShowsGroupsWithTheirSubGroupsAndMovesTheStockRow) {
  // The third field is the caption, trimmed of blanks, and a usable text number in the fourth
  // replaces it. Here 0, "x" and an empty field keep the caption, while 7011 takes the language
  // text.
  ConfigDefault& p =
      open("", "",
           "[SELECTION]\nITEM01=a;b;Single ;0\nITEM0101=a;b;Sub one;x\nITEM0102=a;b;Sub two;7011\n"
           "ITEM02=a;b;Second;\n");
  ASSERT_TRUE(p.lVarSel);
  EXPECT_TRUE(p.LSV->isHidden());
  EXPECT_TRUE(p.LPR->isHidden());
  EXPECT_EQ(ui::currentPos(p.CSTOCK).y, 27);
  std::vector<std::string> keys;
  for (const platform::Value& k : p.CBPRODGROUP->aKey) keys.push_back(k.text());
  // Sub-groups follow their main group directly, and aItem must keep the same order as aKey.
  EXPECT_EQ(keys, (std::vector<std::string>{"01", "0101", "0102", "02"}));
  EXPECT_EQ(p.CBPRODGROUP->aItem,
            (std::vector<std::string>{"Single", "- Sub one", "- " + ui::langText(7011), "Second"}));
}

TEST_F(DefaultsPage, AMultiUserWorkstationWritesItsOwnFile) {
  fixture.dir.write("USER001.INI", "");
  // open() replaces the user and lens settings but not this one, so the test sets it itself.
  pub().oUserAdd = std::make_shared<TIniFile>("USER001.INI");
  ConfigDefault& p = open("", "[USER]\nMULTIUSER=YES\n[ORDER]\nDEFAULTTYPE=GLAZING\n");
  pub().oUserAdd = std::make_shared<TIniFile>("USER001.INI");
  // Nothing changed: nothing written, the defaults go on coming from USER.INI.
  dlg->SaveConfiguration();
  EXPECT_EQ(fixture.dir.read("USER001.INI"), "");
  // A changed value goes into the workstation's own file, alone.
  p.CHBSTOCK->setData(true);
  dlg->SaveConfiguration();
  // The empty DEFAULTTYPE shows that GLAZING, displayed from USER.INI, was not copied along with
  // the changed value.
  EXPECT_EQ(saved("USER001.INI"), "DEFAULTGROUP=;DEFAULTTYPE=;EDGEPINBEVEL=;IMPORTDEFAULT=;SETSTOCK=YES");
  EXPECT_EQ(TIniFile("USER.INI").GetString("PRODUCT", "SETSTOCK"), "");
  EXPECT_EQ(TIniFile("USER.INI").GetString("ORDER", "DEFAULTTYPE"), "GLAZING");
}

TEST_F(DefaultsPage, TheTableHasItsTwentyEightControls) {
  // Families not named below stay at zero, and the four counts add up to 28.
  ui::FamilyCounts counts{};
  counts[static_cast<int>(ui::Family::Static)] = 17;
  counts[static_cast<int>(ui::Family::Radio)] = 8;
  counts[static_cast<int>(ui::Family::CheckBox)] = 2;
  counts[static_cast<int>(ui::Family::ComboBox)] = 1;
  EXPECT_EQ(ui::checkLayoutTable(windows::settings::_CONFIGDEFAULT::controlTable(), counts),
            std::vector<std::string>{});
}

}  // namespace
}  // namespace orv
