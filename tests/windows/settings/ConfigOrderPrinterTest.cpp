// The order page and the sales printer page inside the settings window.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "config/TIniFile.h"
#include "platform/Pub.h"
#include "support/RecordingMessageSink.h"
#include "ui/PrinterList.h"
#include "ui/Settings.h"
#include "ui/UiFixture.h"
#include "uisupport/UiHarness.h"
#include "windows/settings/ConfigDlg.h"
#include "windows/settings/ConfigOrder.h"
#include "windows/settings/ConfigPrinter.h"

namespace orv {
namespace {

using config::TIniFile;
using windows::settings::ConfigDlg;
using windows::settings::ConfigOrder;
using windows::settings::ConfigPrinter;

const char* const kBar =
    "[CONFIGBUTTON]\nBUTTON=2\nBUTTON01={49,50,51};Save;0;260;\nBUTTON02={52,53,54};Cancel;0;200;\n";

class OrderAndPrinterPages : public ::testing::Test {
 protected:
  OrderAndPrinterPages() : fixture(kBar) {}
  ConfigDlg& open(const std::string& configuration, const std::string& lens, const std::string& user) {
    fixture.dir.write("MEROVANT.INI",
                      "[CONFIGURATION]\nDATAACCESS=SQL\nPRINTERSALES=YES\n" + configuration + lens);
    fixture.dir.write("USER.INI", user);
    pub().oUserIni = std::make_shared<TIniFile>("USER.INI");
    pub().oLensIni = std::make_shared<TIniFile>("MEROVANT.INI", pub().oUserIni);
    dlg.reset(new ConfigDlg(nullptr, nullptr));
    dlg->create();
    return *dlg;
  }
  ConfigOrder& order() { return *static_cast<ConfigOrder*>(dlg->page("ORDER")); }
  ConfigPrinter& printer() { return *static_cast<ConfigPrinter*>(dlg->page("SALESPRINT")); }

  test::UiFixture fixture;
  test::MessageRecorder boxes;
  std::unique_ptr<ConfigDlg> dlg;
};

TEST_F(OrderAndPrinterPages, TheOrderPageLoadsAndWritesStatusAndDelete) {
  struct Case {
    const char* what;
    std::string configuration, user;
    const char* shown;  // status, "(hidden)" for a hidden choice; delete box
    const char* saved;  // after a save with nothing changed: as stored
  };
  const Case cases[] = {
      {"no section", "", "", "PREP confirm", ";"},
      {"draft, direct", "", "[ORDER]\nRECSTATUS=REQU\nDELETE=DIRECT\n", "REQU direct", "REQU;DIRECT"},
      {"lower-case direct is not direct", "", "[ORDER]\nDELETE=direct\n", "PREP confirm", ";direct"},
      // A state of the shop's own is shown and kept, with its comment.
      {"own status", "", "[ORDER]\nRECSTATUS=sent ; to the lab\n", "SENT(own) confirm", "sent ; to the lab;"},
      {"JQX: confirmed on the hidden button", "TYPE=JQX\n", "[ORDER]\nRECSTATUS=CONFIRM\n",
       "CONFIRM(hidden) confirm", "CONFIRM;"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    open(c.configuration, "", c.user);
    ConfigOrder& p = order();
    std::string shown = p.RBPrep->getData()   ? "PREP"
                        : p.RBRequ->getData() ? "REQU"
                        : p.RBOwn->getData()  ? p.COwn->text().toStdString() + "(own)"
                                              : "CONFIRM";
    if (p.RBConfirm->getData() && p.RBConfirm->isHidden()) shown += "(hidden)";
    EXPECT_EQ(p.RBOwn->isHidden(), !p.RBOwn->getData());
    shown += p.CHBConfirmDel->getData() ? " confirm" : " direct";
    EXPECT_EQ(shown, c.shown);
    dlg->SaveConfiguration();
    const TIniFile user("USER.INI");
    EXPECT_EQ(user.GetString("ORDER", "RECSTATUS") + ";" + user.GetString("ORDER", "DELETE"), c.saved);
    // The delete box changed: its key alone is written, as the page shows it.
    p.CHBConfirmDel->setData(!p.CHBConfirmDel->getData());
    dlg->SaveConfiguration();
    EXPECT_EQ(TIniFile("USER.INI").GetString("ORDER", "RECSTATUS"), user.GetString("ORDER", "RECSTATUS"));
    EXPECT_EQ(TIniFile("USER.INI").GetString("ORDER", "DELETE"),
              std::string(c.shown).ends_with("confirm") ? "DIRECT" : "CONFIRM");
  }

  // A multi-user workstation writes its own file.
  fixture.dir.write("USER003.INI", "");
  open("", "", "[USER]\nMULTIUSER=YES\n[ORDER]\nRECSTATUS=REQU\n");
  pub().oUserAdd = std::make_shared<TIniFile>("USER003.INI");
  ASSERT_TRUE(test::showActive(dlg.get()));
  test::click(order().RBPrep->oStat);
  dlg->SaveConfiguration();
  EXPECT_EQ(TIniFile("USER003.INI").GetString("ORDER", "RECSTATUS"), "PREP");
  EXPECT_EQ(TIniFile("USER.INI").GetString("ORDER", "RECSTATUS"), "REQU");
}

TEST_F(OrderAndPrinterPages, TheSalesPrinterPageKeepsPrintersAndMarginsPerDocument) {
  ui::ScopedPrinterList list({{"Laser", "Label 1", "Default"}, "Default"});
  struct Case {
    const char* what;
    std::string configuration, lens;
    const char* envelopeTop;
    const char* envelopeLeft;
    bool invoiceRow;
    const char* fourthCaption;  // "" the invoice's
    const char* saved;          // the sections written, in file order
  };
  // The user changes the envelope's margins and, where the row is offered,
  // the fourth document's top margin; nothing else is written.
  const Case cases[] = {
      {"first opening", "", "", "", "", false, "", "PRINTER_ENVELOPE:BORDERTOP=13,BORDERLEFT=0;"},
      {"stored printers and margins", "",
       "[SALES]\nINVSINGLE=YES\n[PRINTER_DELIVERY]\nDEVNAME=Laser\nBORDERTOP=-5\nBORDERLEFT=abc\n"
       "[PRINTER_LABEL]\nDEVNAME=Gone\nBORDERLEFT=7\n",
       "", "", true, "",
       // What MEROVANT.INI gives and the page showed stays there, also a
       // margin that is no number and a printer that is gone.
       "PRINTER_ENVELOPE:BORDERTOP=13,BORDERLEFT=0;PRINTER_INVOICE:BORDERTOP=7,BORDERLEFT=0;"},
      // A changed top margin takes the left one shown with it where the
      // section lacks it, as both are read from one section.
      {"spectacle pass", "TYPE=OXU\n", "[PRINTER_SPECCARD]\nDEVNAME=Label 1\nBORDERTOP=4\nBORDERLEFT=2\n", "",
       "", true, " Brillenpass",
       "PRINTER_ENVELOPE:BORDERTOP=13,BORDERLEFT=0;PRINTER_SPECCARD:BORDERTOP=7;"
       "PRINTER_WARRANTYCARD:BORDERTOP=7,BORDERLEFT=2;"},
      {"warranty card", "TYPE=UWA\n", "[PRINTER_WARRANTYCARD]\nDEVNAME=Laser\nBORDERTOP=9\n", "", "", true,
       " Warranty card",
       "PRINTER_ENVELOPE:BORDERTOP=13,BORDERLEFT=0;PRINTER_INVOICE:BORDERTOP=7,BORDERLEFT=0;"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    open(c.configuration, c.lens, "");
    ConfigPrinter& p = printer();
    EXPECT_EQ(p.ENVLBORDERTOP->getData(), c.envelopeTop);
    EXPECT_EQ(!p.CBPRINTERINV->isHidden(), c.invoiceRow);
    if (*c.fourthCaption) {
      EXPECT_EQ(p.CPRINTERINV->text().toStdString(), ui::langText(7070) + c.fourthCaption);
    }
    // A top margin of 12.6 with a blank left margin on the envelope.
    p.ENVLBORDERTOP->setData("12.6");
    p.ENVLBORDERLEFT->setData(" ");
    if (c.invoiceRow) p.INVBORDERTOP->setData("7");
    dlg->SaveConfiguration();
    std::string saved;
    const TIniFile user("USER.INI");
    for (const char* section : {"PRINTER_DELIVERY", "PRINTER_LABEL", "PRINTER_ENVELOPE", "PRINTER_SPECCARD",
                                "PRINTER_WARRANTYCARD", "PRINTER_INVOICE"}) {
      const auto keys = user.ReadSection(section);
      if (keys.empty()) continue;
      saved += std::string(section) + ":";
      for (size_t i = 0; i < keys.size(); ++i) saved += (i ? "," : "") + keys[i].first + "=" + keys[i].second;
      saved += ";";
    }
    EXPECT_EQ(saved, c.saved);
  }
}

TEST_F(OrderAndPrinterPages, AnEmptyMarginOfTheUserLetsTheSharedOneShowAgain) {
  ui::ScopedPrinterList list({{"Laser"}, "Laser"});
  open("", "[PRINTER_DELIVERY]\nBORDERTOP=20\nBORDERLEFT=5\n", "");
  printer().DELVBORDERTOP->setData("");
  printer().DELVBORDERLEFT->setData("");
  dlg->SaveConfiguration();
  EXPECT_EQ(TIniFile("USER.INI").GetString("PRINTER_DELIVERY", "BORDERTOP", "missing"), "");
  open("", "[PRINTER_DELIVERY]\nBORDERTOP=20\nBORDERLEFT=5\n", fixture.dir.read("USER.INI"));
  EXPECT_EQ(printer().DELVBORDERTOP->getData(), "20");

  // No printer installed: the lists stay empty and no name is written.
  ui::ScopedPrinterList none({});
  open("", "", "");
  EXPECT_EQ(printer().CBPRINTERDELV->count(), 0);
  dlg->SaveConfiguration();
  EXPECT_EQ(TIniFile("USER.INI").GetString("PRINTER_DELIVERY", "DEVNAME", "missing"), "missing");
}

}  // namespace
}  // namespace orv
