/*
 * Checks how the tracer entries of a settings form become INI keys, and how they are read back.
 * saveTracerSettings takes the file to write and the INI to look things up in; both are the same
 * object for a single user and differ when a user has a file of his own. The edition code decides
 * whether the numbered slot sections are written beside [TRACER], and ACTTRC names the active
 * slot. The tests then read the files afresh, load them through loadTracerSettings, or hand them
 * to a tracer thread.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "config/TIniFile.h"
#include "shape/device/TracerSettings.h"
#include "shape/device/VQ_TracerThread.h"
#include "support/TempDir.h"

namespace orv::shape::device {
namespace {

using Section = std::map<std::string, std::string>;

// The tests name their files without a folder, so the working directory must be the temporary one.
// dir_ has to be declared before cwd_, which is built from its path and is destroyed first.
class TracerSettingsTest : public ::testing::Test {
 protected:
  test::TempDir dir_;
  test::ScopedCwd cwd_{dir_.path()};

  // Opens the file anew, so the result is what reached the disk and not what the INI object under
  // test holds. Being a map, it ignores the order of keys but tells a missing key from an empty
  // one.
  Section section(const std::string& file, const std::string& name) const {
    config::TIniFile ini(file);
    Section s;
    for (const auto& [k, v] : ini.ReadSection(name)) s[k] = v;
    return s;
  }
};

// The base entries that other cases copy and alter. The port has blanks around it on purpose and
// must be stored as "2"; ip and sn are filled although a serial save stores both empty.
TracerEntries serialNidek() {
  TracerEntries e;
  e.typeSelected = true;
  e.code = "NDKNAT";
  e.model = "Nidek LT-900";
  e.sendCrc = false;
  e.mode = "S";
  e.port = " 2 ";
  e.speed = "19200";
  e.parity = "N";
  e.dataBits = "8";
  e.stopBits = "1";
  e.handshake = "COMSOFT";
  e.ip = "10.0.0.9";
  e.sn = "77";
  return e;
}

// The one handshake choice is spread over three keys: COMSOFT gives YES there and NO for COMHARD
// and COMDTR.
const Section kSerialTracer = {{"TRACER", "NDKNAT"}, {"DESC", "Nidek LT-900"},
                               {"PORT", "2"},        {"SPEED", "19200"},
                               {"PARITY", "N"},      {"DATA", "8"},
                               {"STOP", "1"},        {"COMSOFT", "YES"},
                               {"COMHARD", "NO"},    {"COMDTR", "NO"},
                               {"CLIENTNO", ""},     {"SERVERNO", ""},
                               {"IP", ""},           {"SN", ""},
                               {"VCA_SENDCRC", "NO"}};

// The last three letters are what changes: NDKNAT becomes NDKLAN in mode L. The VCA box wins over
// the mode, so NDKLAN with L and the box gives NDKVCA. LANVCA stays as it is in mode L, and an
// empty code stays empty.
TEST(TracerCode, LanModeAndVcaBoxRewriteTheCode) {
  struct Case {
    const char* code;
    const char* mode;
    bool vca;
    const char* stored;
  } cases[] = {
      {"NDKNAT", "L", false, "NDKLAN"}, {"LANVCA", "L", false, "LANVCA"}, {"XIQNAT", "S", true, "XIQVCA"},
      {"NDKLAN", "L", true, "NDKVCA"},  {"NDKNAT", "S", false, "NDKNAT"}, {"", " ", false, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(storedTracerCode(c.code, c.mode, c.vca), c.stored) << c.code << " " << c.mode << " " << c.vca;
}

TEST_F(TracerSettingsTest, SavesTheSectionsOfEachBranchAndEdition) {
  struct Case {
    const char* name;
    const char* edition;
    TracerEntries entries;
    const char* acttrc;  // nullptr: key missing
    Section tracer;
    Section slot1, slot2;  // empty: section not written
    const char* import;
  };
  // An empty port is accepted here because the mode is L. Speed, parity and the rest keep their
  // serial values, so the save itself has to blank them.
  TracerEntries lan = serialNidek();
  lan.mode = "L";
  lan.port = "";
  lan.ip = " 10.0.0.9 ";
  TracerEntries tableau;
  tableau.typeSelected = true;
  tableau.code = "TBLNAT";
  tableau.model = "Tableau / Mouse";
  tableau.sendCrc = true;
  // A blank mode is neither serial nor LAN, yet a port is given; whether it is stored under PORT
  // depends on the edition.
  tableau.mode = " ";
  tableau.port = "2";
  tableau.ip = "1.2.3.4";
  TracerEntries import = tableau;
  import.code = "TRCIMP";
  import.model = "Import shape file";
  import.port = "";
  import.ip = "";
  // A selected row with no code is saved as empty values, unlike no selection at all, which is
  // refused.
  TracerEntries blank;
  blank.typeSelected = true;
  blank.mode = " ";
  blank.sendCrc = false;
  TracerEntries dtr = serialNidek();
  dtr.handshake = "COMDTR";
  dtr.speed = "0";
  // No parity chosen must be stored as an empty key, while the speed "0" is stored as it stands.
  dtr.parity = std::nullopt;
  dtr.vca = true;

  // The unused serial keys are expected as present and empty. Leaving them out would fail the
  // comparison, and would let old values such as the seeded SPEED=9600 live on.
  Section lanTracer = {{"TRACER", "NDKLAN"}, {"DESC", "Nidek LT-900"},
                       {"PORT", ""},         {"SPEED", ""},
                       {"PARITY", ""},       {"DATA", ""},
                       {"STOP", ""},         {"COMSOFT", ""},
                       {"COMHARD", ""},      {"COMDTR", ""},
                       {"CLIENTNO", ""},     {"SERVERNO", ""},
                       {"IP", "10.0.0.9"},   {"SN", "77"},
                       {"VCA_SENDCRC", "NO"}};
  Section nonSerialTableau = {{"TRACER", "TBLNAT"},  {"DESC", "Tableau / Mouse"},
                              {"PORT", ""},          {"SPEED", ""},
                              {"PARITY", ""},        {"DATA", ""},
                              {"STOP", ""},          {"COMSOFT", ""},
                              {"COMHARD", ""},       {"COMDTR", ""},
                              {"CLIENTNO", ""},      {"SERVERNO", ""},
                              {"IP", "1.2.3.4"},     {"SN", ""},
                              {"VCA_SENDCRC", "YES"}};
  // With no edition the tableau's 2 is stored under PORT; for XAF and WEZ PORT stays empty and the
  // 2 stands under TBLMODE.
  Section tableauOther = nonSerialTableau;
  tableauOther["PORT"] = "2";
  Section tableauXaf = nonSerialTableau;
  tableauXaf["TBLMODE"] = "2";
  Section importTracer = nonSerialTableau;
  importTracer["TRACER"] = "TRCIMP";
  importTracer["DESC"] = "Import shape file";
  importTracer["IP"] = "";
  Section blankTracer = nonSerialTableau;
  blankTracer["TRACER"] = "";
  blankTracer["DESC"] = "";
  blankTracer["IP"] = "";
  blankTracer["VCA_SENDCRC"] = "NO";
  Section dtrTracer = kSerialTracer;
  dtrTracer["TRACER"] = "NDKVCA";
  dtrTracer["SPEED"] = "0";
  dtrTracer["PARITY"] = "";
  dtrTracer["COMSOFT"] = "NO";
  // COMDTR sets COMHARD to YES as well, so a reader has to look at COMDTR first to tell the two
  // apart.
  dtrTracer["COMHARD"] = "YES";
  dtrTracer["COMDTR"] = "YES";
  // Slot 2 keeps its own IP, SN and TBLMODE (seeded below).
  Section tableauSlot = {{"TRACER", "TBLNAT"}, {"DESC", "Tableau / Mouse"},
                         {"PORT", ""},         {"SPEED", ""},
                         {"PARITY", ""},       {"DATA", ""},
                         {"STOP", ""},         {"COMSOFT", ""},
                         {"COMHARD", ""},      {"COMDTR", ""},
                         {"CLIENTNO", ""},     {"SERVERNO", ""},
                         {"IP", "old-ip"},     {"SN", "old-sn"},
                         {"TBLMODE", "1"},     {"VCA_SENDCRC", "YES"}};
  Section serialSlot = kSerialTracer;
  Section xafTableauSlot1 = tableauXaf;
  // The serial save has empty IP and SN, which replace the old ones, but no TBLMODE, so the seeded
  // 1 survives.
  Section activeSlot2 = tableauSlot;  // the copy into slot 2 is overwritten but for IP, SN, TBLMODE
  activeSlot2["IP"] = "";
  activeSlot2["SN"] = "";
  Section tracerWithSlot = kSerialTracer;
  tracerWithSlot["ACTTRC"] = "2";

  const Case cases[] = {
      {"serial, no edition", "", serialNidek(), nullptr, kSerialTracer, {}, {}, "NO"},
      {"serial, edition ZEQ has no slots", "ZEQ", serialNidek(), nullptr, kSerialTracer, {}, {}, "NO"},
      {"LAN clears the serial keys", "", lan, nullptr, lanTracer, {}, {}, "NO"},
      {"DSR/DTR, blank baud, VCA box", "", dtr, nullptr, dtrTracer, {}, {}, "NO"},
      {"blank row", "", blank, nullptr, blankTracer, {}, {}, "NO"},
      {"import", "", import, nullptr, importTracer, {}, {}, "YES"},
      {"tableau, no edition keeps its port", "", tableau, nullptr, tableauOther, {}, {}, "NO"},
      {"serial, XAF, slot 1", "XAF", serialNidek(), nullptr, kSerialTracer, serialSlot, tableauSlot, "NO"},
      {"tableau, XAF: TBLMODE", "XAF", tableau, "1",
       [&] {
         // ACTTRC was in the file before and must outlast the save in [TRACER], but it is not
         // copied into slot 1.
         Section s = tableauXaf;
         s["ACTTRC"] = "1";
         return s;
       }(),
       xafTableauSlot1, tableauSlot, "NO"},
      {"tableau, WEZ", "WEZ", tableau, nullptr, tableauXaf, xafTableauSlot1, tableauSlot, "NO"},
      {"serial, QUF, slot 2 active", "QUF", serialNidek(), "2", tracerWithSlot, {}, activeSlot2, "NO"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The seeds are values a save must visibly replace or keep: the stale IP has to go in each
    // case, and PORT=5 in [TRACER2] shows whether slot 2 was touched.
    std::string text = "[TRACER]\r\nSPEED=9600\r\nIP=stale\r\n";
    if (c.acttrc) text += std::string("ACTTRC=") + c.acttrc + "\r\n";
    text += "[TRACER2]\r\nIP=old-ip\r\nSN=old-sn\r\nTBLMODE=1\r\nPORT=5\r\n";
    dir_.write("USER.INI", text);
    config::TIniFile ini("USER.INI");
    ASSERT_EQ(saveTracerSettings(c.entries, c.edition, ini, ini), TracerSave::Saved);
    EXPECT_EQ(section("USER.INI", "TRACER"), c.tracer);
    if (!c.slot1.empty()) {
      EXPECT_EQ(section("USER.INI", "TRACER1"), c.slot1);
    }
    // An empty slot2 stands for a section left alone, so the four seeded keys must come back
    // unchanged.
    if (c.slot2.empty())
      EXPECT_EQ(section("USER.INI", "TRACER2"),
                (Section{{"IP", "old-ip"}, {"SN", "old-sn"}, {"TBLMODE", "1"}, {"PORT", "5"}}));
    else
      EXPECT_EQ(section("USER.INI", "TRACER2"), c.slot2);
    EXPECT_EQ(section("USER.INI", "FILEIMPORT"), (Section{{"IMPORT", c.import}}));
  }
}

// The entries are checked before the first write, so a refusal leaves the file the same byte for
// byte. The first case has a valid port, so the missing type alone causes its refusal. A port must
// be a number above 0 once blanks are cut: "COM3" and "   " both fail.
TEST_F(TracerSettingsTest, RefusedSavesWriteNothing) {
  struct Case {
    const char* name;
    bool typeSelected;
    const char* port;
    TracerSave result;
  } cases[] = {
      {"no type", false, "2", TracerSave::NoType},
      {"empty port", true, "", TracerSave::InvalidPort},
      {"port 0", true, "0", TracerSave::InvalidPort},
      {"port name", true, "COM3", TracerSave::InvalidPort},
      {"blank port", true, "   ", TracerSave::InvalidPort},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dir_.write("USER.INI", "[TRACER]\r\nTRACER=XIQNAT\r\n");
    config::TIniFile ini("USER.INI");
    TracerEntries e = serialNidek();
    e.typeSelected = c.typeSelected;
    e.port = c.port;
    EXPECT_EQ(saveTracerSettings(e, "XAF", ini, ini), c.result);
    EXPECT_EQ(test::fileText(dir_ / "USER.INI"), "[TRACER]\r\nTRACER=XIQNAT\r\n");
  }
}

TEST_F(TracerSettingsTest, MultiUserSaveGoesToTheUsersFileAndLoadsBack) {
  dir_.write("USER.INI", "[TRACER]\r\nTRACER=XIQNAT\r\nDESC=Other\r\n");
  dir_.write("ME.INI", "");
  auto own = std::make_shared<config::TIniFile>("ME.INI");
  // Reads through userIni find the user's own values ahead of those in USER.INI, which is why the
  // load below gives NDKNAT and not XIQNAT.
  config::TIniFile userIni("USER.INI", own);
  TracerEntries e = serialNidek();
  e.handshake = "COMDTR";
  ASSERT_EQ(saveTracerSettings(e, "XAF", *own, userIni), TracerSave::Saved);
  EXPECT_EQ(test::fileText(dir_ / "USER.INI"), "[TRACER]\r\nTRACER=XIQNAT\r\nDESC=Other\r\n");
  // XAF has slots, and with no ACTTRC in either file the save goes to slot 1.
  EXPECT_EQ(section("ME.INI", "TRACER1")["TRACER"], "NDKNAT");

  const StoredTracer s = loadTracerSettings(userIni);
  EXPECT_EQ(s.code, "NDKNAT");
  EXPECT_EQ(s.model, "Nidek LT-900");
  EXPECT_EQ(s.port, "2");
  EXPECT_EQ(s.speed, 19200);
  EXPECT_EQ(s.dataBits, 8);
  EXPECT_EQ(s.stopBits, 1);
  EXPECT_EQ(s.handshakeKey(), "COMDTR");
}

// A number is read from its leading digits: "2x" gives 2 and "fast" gives 0. A file that does not
// exist reads like an empty one, with NONE as the handshake.
TEST_F(TracerSettingsTest, LoadReadsMissingAndOddValuesAsEmptyOrZero) {
  dir_.write("USER.INI", "[TRACER]\r\nSPEED=fast\r\nCOMHARD=YES\r\nSTOP=2x\r\n");
  config::TIniFile ini("USER.INI");
  const StoredTracer s = loadTracerSettings(ini);
  EXPECT_EQ(s.model, "");
  EXPECT_EQ(s.speed, 0);
  EXPECT_EQ(s.stopBits, 2);
  EXPECT_EQ(s.handshakeKey(), "COMHARD");
  EXPECT_EQ(loadTracerSettings(config::TIniFile("NONE.INI")).handshakeKey(), "NONE");
}

TEST_F(TracerSettingsTest, AFailedWriteIsReported) {
  // The user's own file cannot be written; USER.INI stays as it was.
  dir_.write("USER.INI", "[TRACER]\r\n");
  // The folder does not exist, so the write must fail and come back as WriteFailed, not as Saved.
  config::TIniFile own(".\\NO_SUCH_DIR\\ME.INI");
  config::TIniFile userIni("USER.INI");
  EXPECT_EQ(saveTracerSettings(serialNidek(), "XAF", own, userIni), TracerSave::WriteFailed);
  EXPECT_EQ(test::fileText(dir_ / "USER.INI"), "[TRACER]\r\n");
}

// Ties the saved keys to their reader: the thread takes its type from the same INI and must see
// the rewritten code NDKVCA, not the NDKNAT that was entered. Building the thread does not make it
// active.
TEST_F(TracerSettingsTest, TheTracerThreadOpensWhatWasSaved) {
  dir_.write("USER.INI", "");
  auto ini = std::make_shared<config::TIniFile>("USER.INI");
  TracerEntries e = serialNidek();
  e.vca = true;
  ASSERT_EQ(saveTracerSettings(e, "", *ini, *ini), TracerSave::Saved);
  VQ_TracerThread thread(ini);
  EXPECT_EQ(thread.GetTracerTyp(), "NDKVCA");
  EXPECT_EQ(thread.userIni()->GetString("TRACER", "PORT"), "2");
  EXPECT_EQ(std::stoi(thread.userIni()->GetString("TRACER", "SPEED")), 19200);
  EXPECT_FALSE(thread.active());
}

}  // namespace
}  // namespace orv::shape::device
