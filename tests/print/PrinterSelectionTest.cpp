// The printer selection in a working folder of its own: printer INI files of
// customers, groups and branches, MEROVANT.INI, USER.INI for the group
// rotation and "Printer.log" under a fixed clock.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "config/IniObject.h"
#include "config/TIniFile.h"
#include "platform/Clock.h"
#include "platform/Date.h"
#include "platform/Paths.h"
#include "platform/Pub.h"
#include "platform/runtime/FunctionRegistry.h"
#include "platform/runtime/Value.h"
#include "print/PrintFunctions.h"
#include "print/PrinterSelection.h"
#include "print/PrinterSelectionSupport.h"
#include "support/CallByName.h"
#include "support/FailingFs.h"
#include "support/TempDir.h"

namespace orv::print {
namespace {

namespace fs = std::filesystem;
using config::TIniFile;
using platform::Date;
using platform::Value;
using namespace selection_test;

// Lines of a log written through OUTPUT (each line begins with CR LF).
std::vector<std::string> logLines(const std::string& file) {
  std::vector<std::string> lines;
  // Lines begin with CR LF, so the first find hits position 0 and yields an empty piece, which is
  // dropped. "\r\nA\r\nB" gives A and B.
  size_t start = 0;
  while (start < file.size()) {
    size_t end = file.find("\r\n", start);
    // The last line has no CR LF after it, so the end of the text closes it. start then moves past
    // the size and the loop stops.
    if (end == std::string::npos) end = file.size();
    if (end > start) lines.push_back(file.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

std::string shown(const platform::Array& a) {
  // Joins the elements with | and puts none before the first, so a printer choice reads as
  // "Stock|0.89|50|100|S07". An empty element still leaves its place between the bars.
  std::string out;
  for (size_t i = 0; i < a.size(); ++i) out += (i ? "|" : "") + test::shown(a[i]);
  return out;
}

// Gives each test its own folder, INI objects, clock and records. SelectPrinter gets the records
// as arguments but finds the two INI objects through the shared values, so a test changes settings
// by replacing those.
class PrinterSelection : public ::testing::Test {
 protected:
  // The working folder must exist before it is entered, and it must be entered before the INI
  // files are opened by relative name.
  void SetUp() override {
    fs::create_directories(work);
    cwd = std::make_unique<test::ScopedCwd>(work);
    setLensIni("");
    values->oUserIni = std::make_shared<TIniFile>("USER.INI");
    // The letters appear in the log as "Side R" and "Side L".
    order->oSideR->cRL = "R";
    order->oSideL->cRL = "L";
  }
  void write(const std::string& name, const std::string& text) const {
    // Names may contain folders or "..", so the parent folder is created first.
    fs::create_directories((work / name).parent_path());
    // Binary mode keeps the CR LF in the text as given on each platform.
    std::FILE* f = std::fopen((work / name).c_str(), "wb");
    // A failed ASSERT only leaves write; the test that called it goes on and is marked as failed.
    ASSERT_TRUE(f);
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
  }
  void setLensIni(const std::string& text) {
    write("MEROVANT.INI", text);
    // The file is written first and then opened as a new object, so nothing read from the earlier
    // settings remains in use.
    values->oLensIni = std::make_shared<TIniFile>("MEROVANT.INI");
  }
  // The right side ordered with a stock lens: the built-in rules give "07".
  void stockRight() {
    order->oSideR->lOrder = true;
    order->oSideR->cStock = "S";
  }
  // Passes no recalculation and an empty category, so the category comes from the records. Without
  // an argument the customer is an empty Value.
  PrinterChoice select(const Value& customerValue = {}) const {
    return SelectPrinter(Value(order), Value(production), false, "", customerValue, Value(), Value());
  }
  std::vector<std::string> log() const { return logLines(test::fileText(work / "Printer.log")); }

  // Member order matters: work is built from root, so root must come first. Destruction runs
  // backwards, so cwd goes before the folder it points into.
  test::TempDir root;
  fs::path work = root.path() / "work";
  std::unique_ptr<test::ScopedCwd> cwd;
  ScopedPub values;
  // Fixes the time in the log at 19.12.2026 09:05:07.
  platform::ScopedClock clock{Date::fromYmd(2026, 12, 19), 9, 5, 7};
  std::shared_ptr<Order> order = std::make_shared<Order>();
  std::shared_ptr<Production> production = std::make_shared<Production>();
  std::shared_ptr<Customer> customer = std::make_shared<Customer>();
};

// One row: the settings, the codes that may name a printer file, and the device that tells which
// file was read.
struct FileCase {
  const char* what;
  std::string settings;
  std::string custNumb, subGroup, custGroup, branch;
  std::string device;
};

// Each printer file has the same section S07 with a different device, so the device alone
// identifies the file. Expected order: branch, customer number, sub-group, group, then
// PRINTER.INI.
TEST_F(PrinterSelection, PrinterFileByCustomerSubGroupGroupOrBranchAndPathsFallBack) {
  write("PRINTER.INI", "[S07]\r\nDEVNAME=Main\r\n");
  write("PRINTER_CS_1234.INI", "[S07]\r\nDEVNAME=Customer\r\n");
  write("PRINTER_SG_SUB.INI", "[S07]\r\nDEVNAME=Sub-group\r\n");
  write("PRINTER_MG_GRP 1.INI", "[S07]\r\nDEVNAME=Group\r\n");
  write("PRINTER_BR_NORD.INI", "[S07]\r\nDEVNAME=Branch\r\n");
  // Files that codes holding path characters would reach.
  const std::string evil = "[S07]\r\nDEVNAME=Elsewhere\r\n";
  // Lies one level above the working folder but still inside the temporary one. A row that ends in
  // "Elsewhere" has left the set of names meant for printer files.
  write("../PRINTER_EVIL.INI", evil);
  // A path such as PRINTER_CS_x/../../PRINTER_EVIL.INI resolves on some systems only if its first
  // folder exists. Without these two folders the rows would pass simply because the file could not
  // be opened.
  fs::create_directories(work / "PRINTER_CS_x");
  fs::create_directories(work / "PRINTER_BR_x");
  // The name is the prefix, the code ".." and ".INI" put together, which gives three dots in a
  // row.
  write("PRINTER_SG_...INI", evil);
  write("PRINTER_MG_C:x.INI", evil);
  write("PRINTER_CS_C:/PRINTER_EVIL.INI", evil);
  // Only the exact value YES switches these files on; the first row uses a lower-case yes and
  // still gets Main.
  const std::string both = "[CONFIGURATION]\r\nCUSTPRINTER=YES\r\nBRANCHPRINTER=YES\r\n";
  const std::string cust = "[CONFIGURATION]\r\nCUSTPRINTER=YES\r\n";
  const std::vector<FileCase> cases = {
      {"customer files off", "[CONFIGURATION]\r\nCUSTPRINTER=yes\r\n", "12/34", "SUB", "GRP 1", "", "Main"},
      {"customer number without / and trimmed", cust, " 12/34 ", "SUB", "GRP 1", "", "Customer"},
      {"sub-group next", cust, "999", "SUB", "GRP 1", "", "Sub-group"},
      {"group next", cust, "999", "NONE", "GRP 1", "", "Group"},
      {"no file of the customer", cust, "999", "NONE", "NONE", "", "Main"},
      {"branch wins over the customer", both, "12/34", "", "", "NORD", "Branch"},
      {"branch file missing", both, "12/34", "", "", "SUED", "Customer"},
      {"branch files off", cust, "12/34", "", "", "NORD", "Customer"},
      {"\\ and .. in the customer number", cust, "x\\..\\..\\PRINTER_EVIL", "SUB", "", "", "Sub-group"},
      {"sub-group ..", cust, "999", "..", "GRP 1", "", "Group"},
      {"group with a drive prefix", cust, "999", "", "C:x", "", "Main"},
      {"customer number with a drive prefix", cust, "C:\\PRINTER_EVIL", "", "", "", "Main"},
      {"branch with / (not removed)", both, "999", "", "", "x/../../PRINTER_EVIL", "Main"},
      {"branch with \\", both, "12/34", "", "", "x\\..\\..\\PRINTER_EVIL", "Customer"},
  };
  for (const FileCase& c : cases) {
    // Settings and all four codes are set again for each row, because the fixture's records are
    // shared by the whole loop.
    setLensIni(c.settings);
    customer->cCustNumb = c.custNumb;
    customer->cSubGroup = c.subGroup;
    customer->cCustGroup = c.custGroup;
    production->cBranch = c.branch;
    order->oSideR->lOrder = true;
    order->oSideR->cStock = "S";
    EXPECT_EQ(select(Value(customer)).device, c.device) << c.what;
  }
  // The files the codes would have reached are really there.
  EXPECT_TRUE(fs::exists(work / "PRINTER_CS_x" / ".." / ".." / "PRINTER_EVIL.INI"));
}

// One row: changes to a fresh order and production record, with the expected device and the
// section reported for it.
struct SectionCase {
  const char* what;
  std::string settings;
  std::function<void(Order&, Production&)> setUp;
  std::string device;
  std::string section;
};

// A section name is a letter and a rule code. The letter comes from the print location, the
// priority or a delivery date, and is S otherwise. If the section has no device, the same letter
// with 01 is tried, and for letters other than S then S with the code.
TEST_F(PrinterSelection, SectionFromLocationPriorityRulesAndEdition) {
  // E and E07 have page settings but no DEVNAME. They are there to show that a section counts only
  // if it names a device.
  write("PRINTER.INI",
        "[LOC]\r\nDEVNAME=Local\r\nSCALEFORM=1.5\r\nBORDERLEFT=10\r\nBORDERTOP=20\r\n"
        "[E]\r\nSCALEFORM=2\r\n"
        "[S07]\r\nDEVNAME=Stock\r\n[E07]\r\nSCALEFORM=3\r\n[E01]\r\nDEVNAME=Urgent\r\n"
        "[S02]\r\nDEVNAME=Errors\r\n[S04]\r\nDEVNAME=Consumer\r\n[S06]\r\nDEVNAME=Calculated\r\n"
        "[S08]\r\nDEVNAME=Planned\r\n[S14]\r\nDEVNAME=Mixed\r\n[S05]\r\nDEVNAME=Shaped\r\n[B12]\r\nDEVNAME="
        "Explicit\r\n[D01]\r\nDEVNAME=Dated\r\n");
  const auto right = [](Order& o) {
    o.oSideR->lOrder = true;
    o.oSideR->cStock = "S";
  };
  const auto both = [](Order& o) { o.oSideR->lOrder = o.oSideL->lOrder = true; };
  // A memo entry is tag, #SEP# and value; several entries are joined by #CRLF#, as the priority
  // row does.
  const auto memo = [](const std::string& tag, const std::string& value) { return tag + "#SEP#" + value; };
  const std::string xuh = "[CONFIGURATION]\r\nTYPE=XUH\r\n";
  const std::vector<SectionCase> cases = {
      {"stock lens by the built-in list", "", [&](Order& o, Production&) { right(o); }, "Stock", "S07"},
      {"own print location, no rules", "",
       [&](Order& o, Production& p) {
         right(o);
         o.cPrntLocat = "LOC";
         // The error would give 02, but a location with a device ends the selection before the
         // rules run, and the section is returned empty.
         p.oSideR->nErrorNumb = -1;
       },
       "Local", ""},
      {"location without a device goes on to the rules", "",
       [&](Order& o, Production&) {
         right(o);
         o.cPrntLocat = "NOSUCH";
       },
       "Stock", "S07"},
      {"priority: E07 has no device, E01 has", "",
       [&](Order& o, Production&) {
         right(o);
         // Priority gives the letter E. E07 lacks a device, so E01 is used. The APRINTER entry
         // names an existing section B12, yet it has no effect without TYPE=XUH.
         o.oMemoSpecial = memo("PRIORITY", "1") + "#CRLF#" + memo("APRINTER", "B12");
       },
       "Urgent", "E01"},
      {"location E", "",
       [&](Order& o, Production&) {
         right(o);
         // The blank is trimmed. Section E has no device, so E serves as the letter instead and
         // leads by way of E07 to E01.
         o.cPrntLocat = " E";
       },
       "Urgent", "E01"},
      {"location B before priority: B07, B01, then S07", "",
       [&](Order& o, Production&) {
         right(o);
         o.cPrntLocat = "B";
         // Without the location this priority would lead to E01, "Urgent". The letter B comes
         // first; neither B07 nor B01 exists, so the search ends at S07.
         o.oMemoSpecial = memo("PRIORITY", "1");
       },
       "Stock", "S07"},
      {"requested delivery: D07, then D01", "",
       [&](Order& o, Production&) {
         right(o);
         o.dReqDelv = Date::fromYmd(2026, 12, 24);
       },
       "Dated", "D01"},
      {"production record's category unchanged", "",
       [&](Order& o, Production& p) {
         right(o);
         p.cOrdCat = "M";
         p.oSideR->nErrorNumb = -1;
       },
       "Errors", "S02"},
      {"production plan: SP", "",
       [&](Order& o, Production& p) {
         right(o);
         // A production plan turns the derived category S into SP, which gives 08 and no longer
         // 07.
         p.cProdPlan = "PL1";
       },
       "Planned", "S08"},
      {"mixed sides", "",
       [&](Order& o, Production&) {
         both(o);
         // The right side stays a prescription lens and the left becomes stock. The two together
         // make the category mixed, code 14.
         o.oSideL->cStock = "S";
       },
       "Mixed", "S14"},
      {"both prescription: right 04, left 02 gives 02", "",
       [&](Order& o, Production& p) {
         both(o);
         // Each ordered side gets its own code, 04 on the right and 02 on the left, and the error
         // code wins the merge.
         p.oSideR->cConsumCode = "K";
         p.oSideL->nErrorNumb = -1;
       },
       "Errors", "S02"},
      {"right 01, left 02", "",
       [&](Order& o, Production& p) {
         both(o);
         // 01 means that no rule held on the right side, so it gives way to the left side's 02.
         // The next row is the mirror image.
         p.oSideL->nErrorNumb = -1;
       },
       "Errors", "S02"},
      {"right 02, left 01", "",
       [&](Order& o, Production& p) {
         both(o);
         p.oSideR->nErrorNumb = -1;
       },
       "Errors", "S02"},
      {"left side alone", "",
       [&](Order& o, Production& p) {
         o.oSideL->lOrder = true;
         p.oSideL->cConsumCode = "K";
         // The right side has an error but is not ordered. If it were examined, the result would
         // be 02 and not 04.
         p.oSideR->nErrorNumb = -1;
       },
       "Consumer", "S04"},
      {"JEV: calculation type of the right side", "[CONFIGURATION]\r\nTYPE=JEV\r\n",
       [&](Order& o, Production& p) {
         right(o);
         p.oSideR->cCalcType = "X";
       },
       "Calculated", "S06"},
      {"JEV: the left side's merge still decides", "[CONFIGURATION]\r\nTYPE=JEV\r\n",
       [&](Order& o, Production& p) {
         both(o);
         p.oSideR->cCalcType = "X";
         // The calculation type gives the right side 06, but the left side's error is merged in
         // afterwards and 02 remains.
         p.oSideL->nErrorNumb = -1;
       },
       "Errors", "S02"},
      {"ZIT: an order shape", "[CONFIGURATION]\r\nTYPE=ZIT\r\n",
       [&](Order& o, Production&) {
         right(o);
         // Edition ZIT reads the shape from the form object; the order's own lForm stays false
         // here.
         o.oForm->lForm = true;
       },
       "Shaped", "S05"},
      {"XUH: explicit printer", xuh,
       [&](Order& o, Production&) {
         right(o);
         // Blanks around the value are trimmed and B12 is used as the section directly, without
         // the rules.
         o.oMemoSpecial = memo("APRINTER", " B12 ");
       },
       "Explicit", "B12"},
      {"XUH: E5 and a blank is no printer; no derived category", xuh,
       [&](Order& o, Production&) {
         right(o);
         // Three characters long, but the last is a blank, so no letter with two digits is left.
         // The stock lens gives no 07 in this edition either, so the result is S01 without a
         // device.
         o.oMemoSpecial = memo("APRINTER", "E5 ");
       },
       "", "S01"},
      {"XUH: id 00 is no printer", xuh,
       [&](Order& o, Production&) {
         right(o);
         o.oMemoSpecial = memo("APRINTER", "B00");
       },
       "", "S01"},
      {"nothing ordered", "", [](Order&, Production&) {}, "", "S01"},
  };
  for (const SectionCase& c : cases) {
    setLensIni(c.settings);
    // New records for each row. setUp changes them through references, and select reads the same
    // objects through the fixture.
    order = std::make_shared<Order>();
    production = std::make_shared<Production>();
    c.setUp(*order, *production);
    const PrinterChoice got = select();
    EXPECT_EQ(got.device, c.device) << c.what;
    EXPECT_EQ(got.section, c.section) << c.what;
  }
}

// The text shows device, scale, left border, top border and section. Each page setting is looked
// up on its own: first in the section, then in MEROVANT.INI, then the default.
TEST_F(PrinterSelection, PageSettingsFromTheSectionOrMerovant) {
  // BORDERTOP=x is present but no number. It counts as 0 in the LOC case below and does not fall
  // back to the default 100.
  write("PRINTER.INI",
        "[LOC]\r\nDEVNAME=Local\r\nSCALEFORM=1.5\r\nBORDERLEFT=10\r\nBORDERTOP=x\r\n[S07]\r\nDEVNAME="
        "Stock\r\n");
  stockRight();
  PrinterChoice got = select();
  EXPECT_EQ(shown(got.toArray()), "Stock|0.89|50|100|S07");

  // Fills only what S07 leaves open: scale and left border come from here, the top border keeps
  // its default and the device stays Stock.
  setLensIni("[PRINTER]\r\nDEVNAME=Fallback\r\nSCALEFORM=0.75\r\nBORDERLEFT=30\r\n");
  got = select();
  EXPECT_EQ(shown(got.toArray()), "Stock|0.75|30|100|S07");

  order->cPrntLocat = "LOC";
  got = select();
  EXPECT_EQ(shown(got.toArray()), "Local|1.5|10|0|");

  // No section with a device: MEROVANT.INI's printer, the last section tried.
  order->cPrntLocat.clear();
  // A prescription lens without errors meets no rule, which gives 01. S01 does not exist here, so
  // the printer in MEROVANT.INI is used while the section still reads S01.
  order->oSideR->cStock = "R";
  got = select();
  EXPECT_EQ(shown(got.toArray()), "Fallback|0.75|30|100|S01");

  // No PRINTER.INI and nothing set: the empty device with the default page.
  fs::remove(work / "PRINTER.INI");
  // With the fallback printer removed too, the device is empty, but the page settings still have
  // usable defaults.
  setLensIni("");
  got = select();
  EXPECT_EQ(shown(got.toArray()), "|0.89|50|100|S01");
}

// The overlay replaces key by key: DEVNAME comes from PRINTER_ENV.INI, while BORDERTOP=70, which
// the overlay does not mention, is kept.
TEST_F(PrinterSelection, PrinterFileOverlayApplies) {
  write("PRINTER.INI", "[S07]\r\nDEVNAME=Stock\r\nBORDERTOP=70\r\n");
  write("PRINTER_ENV.INI", "[S07]\r\nDEVNAME=Overlay\r\n");
  stockRight();
  const PrinterChoice got = select();
  EXPECT_EQ(got.device, "Overlay");
  EXPECT_EQ(got.borderTop, 70);
}

TEST_F(PrinterSelection, GroupMembersTakeTurnsThroughUserIni) {
  // The group takes precedence over the device of S07 itself. The empty entry between P1 and P2 is
  // skipped and gets no turn.
  write("PRINTER.INI",
        "[S07]\r\nDEVNAME=Stock\r\nPRINTERGROUP=P1;;P2;P3\r\n"
        "[P1]\r\nDEVNAME=One\r\n[P2]\r\nDEVNAME=Two\r\nBORDERLEFT=5\r\n[P3]\r\nDEVNAME=Three\r\n"
        "[S01]\r\nPRINTERGROUP=Q1;Q9\r\n[Q1]\r\nDEVNAME=Q-One\r\n");
  stockRight();
  std::vector<std::string> used;
  // Nothing is stored before the first call, so it takes P1. Each call stores its member, the next
  // one takes the following member, and after P3 the list starts over.
  for (int i = 0; i < 4; ++i) used.push_back(select().section);
  EXPECT_EQ(used, (std::vector<std::string>{"P1", "P2", "P3", "P1"}));
  // Reads through a new TIniFile and not the shared object, to show that the turn has reached the
  // file.
  EXPECT_EQ(TIniFile("USER.INI").GetString("PRINTBALANCE_S07", "LASTPRINTER"), "P1");
  // P1 was the last one used, so P2 follows. Its page settings come from its own section:
  // BORDERLEFT=5, the rest by default.
  const PrinterChoice two = select();
  EXPECT_EQ(shown(two.toArray()), "Two|0.89|5|100|P2");

  // A member no longer in the list starts the group again.
  values->oUserIni->SetString("PRINTBALANCE_S07", "LASTPRINTER", "P7");
  EXPECT_EQ(select().section, "P1");

  // The group of a section without a device of its own; a member without a
  // device prints on MEROVANT.INI's printer and is still the last one used.
  order->oSideR->cStock = "R";
  EXPECT_EQ(select().device, "Q-One");
  // Q9 is in the list but has no section. Its turn counts all the same, and the device is empty
  // because MEROVANT.INI names none.
  const PrinterChoice q9 = select();
  EXPECT_EQ(q9.device, "");
  EXPECT_EQ(q9.section, "Q9");
  EXPECT_EQ(TIniFile("USER.INI").GetString("PRINTBALANCE_S01", "LASTPRINTER"), "Q9");
}

// If the turn can't be stored, the selection still returns a printer. Each call then finds no last
// member and takes P1 again.
TEST_F(PrinterSelection, UnwritableUserIniKeepsTheFirstMemberAndLogsIt) {
  write("PRINTER.INI",
        "[S07]\r\nDEVNAME=Stock\r\nPRINTERGROUP=P1;P2\r\n[P1]\r\nDEVNAME=One\r\n[P2]\r\nDEVNAME=Two\r\n");
  setLensIni("[CONFIGURATION]\r\nPRINTERLOG=YES\r\n");
  test::TempDir other;
  values->oUserIni =
      std::make_shared<TIniFile>(platform::programPath(test::unwritablePath(other, "USER.INI")));
  stockRight();
  EXPECT_EQ(select().device, "One");
  EXPECT_EQ(select().device, "One");
  // With no USER.INI object at all the outcome is the same as with a file that can't be written.
  values->oUserIni.reset();
  EXPECT_EQ(select().device, "One");
  const auto lines = log();
  // Three selections with four lines each: the rule list, the values examined, the failed store
  // and the chosen section. Index 2 is therefore the failed store of the first call.
  ASSERT_EQ(lines.size(), 3u * 4u);
  EXPECT_EQ(lines[2], "4711 : LASTPRINTER of PRINTBALANCE_S07 not stored");
  EXPECT_EQ(lines[3], "4711 : Section: P1  Device: One");
}

TEST_F(PrinterSelection, PrinterLogLines) {
  // The blanks around 02;07 are trimmed before the list is used and logged.
  write("PRINTER.INI",
        "[CONFIGURATION]\r\nPRINTERID= 02;07 \r\n[LOC]\r\nDEVNAME=Local\r\n[S02]\r\nDEVNAME=Errors\r\n");
  setLensIni("[CONFIGURATION]\r\nPRINTERLOG=YES\r\n");
  // Both sides are ordered, so the log gets a pair of lines for each one before the line with the
  // result.
  order->oSideR->lOrder = order->oSideL->lOrder = true;
  order->oSideR->lCTO = true;
  // 2 is a warning and does not meet 02. On the right side it is the recalculation flag passed
  // below that does.
  order->nErrorNumb = 2;
  order->cRemark = " see ";
  order->cRecType = "I";
  order->cOrdCat = "E ";
  order->cOrdType = "L";
  // The fraction shows that the number is logged as it is, -12.5, and not rounded.
  production->oSideL->nErrorNumb = -12.5;
  production->oSideL->cConsumCode = " K ";
  production->oSideL->cCalcType = "A ";
  EXPECT_EQ(SelectPrinter(Value(order), Value(production), true, "SP").device, "Errors");
  // The location settles this call before the rules, so it adds just one line. That line has no
  // blank before the colon and shows an empty section.
  order->cPrntLocat = "LOC";
  EXPECT_EQ(select().device, "Local");
  // Adjacent string literals join into one, so the commas mark the entries: six log lines, oldest
  // first.
  const std::vector<std::string> expected = {
      "4711 : 02;07",
      "4711 : 19.12.2026 09:05:07 Side R POrdCat SP PErrWarn 0 OErrWarn 2 Recalc true ConsumCode  CTO true "
      "Form "
      "false CalcType  Remark see RecType I OOrdCat E  OOrdType L INI-Name PRINTER.INI",
      "4711 : 02;07",
      "4711 : 19.12.2026 09:05:07 Side L POrdCat SP PErrWarn -12.5 OErrWarn 2 Recalc true ConsumCode K CTO "
      "false Form false CalcType A  Remark see RecType I OOrdCat E  OOrdType L INI-Name PRINTER.INI",
      "4711 : Section: S02  Device: Errors",
      "4711: Section:   Device: Local",
  };
  EXPECT_EQ(log(), expected);

  // Logging off: nothing written.
  fs::remove(work / "Printer.log");
  // PRINTERLOG also needs the exact value YES. The old log was removed first, so a file found
  // afterwards could only come from this call.
  setLensIni("[CONFIGURATION]\r\nPRINTERLOG=yes\r\n");
  select();
  EXPECT_FALSE(fs::exists(work / "Printer.log"));
}

// An absent order, production record, customer or PRINTER.INI is accepted as input, and the
// selection goes on with what is left.
TEST_F(PrinterSelection, MissingRecordsAndFilesGiveTheDefaultPrinter) {
  setLensIni(
      "[CONFIGURATION]\r\nCUSTPRINTER=YES\r\nBRANCHPRINTER=YES\r\nPRINTERLOG=YES\r\n"
      "[PRINTER]\r\nDEVNAME=Fallback\r\n");
  const PrinterChoice none = SelectPrinter(Value(), Value());
  EXPECT_EQ(shown(none.toArray()), "Fallback|0.89|50|100|S01");
  // An order without production record or customer: the rules still run.
  write("PRINTER.INI", "[CONFIGURATION]\r\nPRINTERID=abc;;07\r\n[S07]\r\nDEVNAME=Stock\r\n");
  stockRight();
  // Plain text in place of the error list and the product codes is treated as if nothing had been
  // passed.
  EXPECT_EQ(
      SelectPrinter(Value(order), Value(), false, "", Value(), Value("no list"), Value("no object")).device,
      "Stock");
  // The first call wrote to the same log, so only the last line belongs to this selection.
  EXPECT_EQ(log().back(), "4711 : Section: S07  Device: Stock");
}

// The product code list sits on each side, and only the list of a side that is ordered may meet
// rule 16.
TEST_F(PrinterSelection, ProductCodesOfEachSideReachTheRules) {
  write("PRINTER.INI",
        "[CONFIGURATION]\r\nPRINTERID=16\r\n[RULE_16]\r\nLENSCODE=L1\r\n[S16]\r\nDEVNAME=Listed\r\n"
        "[S01]\r\nDEVNAME=Plain\r\n");
  order->oSideL->lOrder = true;
  auto codes = std::make_shared<ProductCodes>();
  // The right side is not ordered, so its L1 must not count and the selection ends at S01,
  // "Plain".
  codes->oSideR->aProdCodes->push_back(codeRecord("WARE", "L1"));
  // Captures by reference, so the second run sees the code added in between.
  const auto run = [&] {
    return SelectPrinter(Value(order), Value(production), false, "", Value(), Value(), Value(codes)).device;
  };
  EXPECT_EQ(run(), "Plain");  // only the right side's codes are listed
  codes->oSideL->aProdCodes->push_back(codeRecord("WARE", "L1"));
  EXPECT_EQ(run(), "Listed");
}

// Calls the functions through the registry with Values only, leaving out trailing arguments in
// some rows. Each row holds the name, the arguments and the expected result as text.
TEST_F(PrinterSelection, ReachedByName) {
  // PRINTER.INI has to be written before it is opened as ini below. RULE_16 has only an option
  // list, which the COAT record with X9 meets.
  write("PRINTER.INI", "[S07]\r\nDEVNAME=Stock\r\n[S14]\r\nDEVNAME=Mixed\r\n[RULE_16]\r\nOPTIONCODE=X9\r\n");
  stockRight();
  platform::FunctionRegistry registry;
  registerPrintFunctions(registry);
  const Value ini = config::iniValue(std::make_shared<TIniFile>("PRINTER.INI"));
  const Value codes = Value::newArray({codeRecord("COAT", "X9")});
  // The first row keeps the 10 and turns the second value round: 297 - 30 = 267. With missing
  // elements taken as 0, the next row gives {10,0}. Passing the category M gives S14 although the
  // order itself is for stock. In the last row the empty INI makes 16 fail, and the recalculation
  // flag meets 02.
  test::runNamedCalls(
      registry,
      {
          {"VQ_SETPRINTPOS", {Value::newArray({10.0, 30.0}), Value::newArray({210.0, 297.0})}, "{10,267}"},
          {"VQ_SETPRINTPOS", {Value::newArray({10.0}), Value::newArray({})}, "{10,0}"},
          {"SelectPrinter", {Value(order), Value(production)}, "{Stock,0.89,50,100,S07}"},
          {"SelectPrinter", {Value(order), Value(production), false, "M"}, "{Mixed,0.89,50,100,S14}"},
          {"VQ_checkPrintConditions",
           {ini, Value::newArray({"02", "16"}), Value(order), Value(order->oSideR), Value(), "", false,
            Value(), codes},
           "16"},
          {"VQ_checkPrintConditions",
           {Value(), Value::newArray({"16", "02"}), Value(order), Value(order->oSideR), Value(), "", true,
            Value(), codes},
           "02"},
      });
  // The arguments are left as they were.
  const platform::Array pos{10.0, 30.0};
  // pos is compared again after the call: the result holds 267, while pos must still show 30.
  const platform::Array ref{210.0, 297.0};
  EXPECT_EQ(shown(VQ_SETPRINTPOS(pos, ref)), "10|267");
  EXPECT_EQ(shown(pos), "10|30");
}

}  // namespace
}  // namespace orv::print
