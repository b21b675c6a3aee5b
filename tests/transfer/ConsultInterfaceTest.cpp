/*
 * Takes an order to a consulting program or measuring device and back again, inside a temporary
 * folder. settings() writes INTERFACE.INI and puts it into pub(), which has to happen before
 * ConsultInterface::create reads its link; after that exportOrder, startConsult and importOrder
 * follow in this order, with shell scripts playing the program. Results are read from the order
 * the object holds, from the files left in ANS and EXP and from the recorded messages. The hooks
 * stand in for windows and are shared between tests, so TearDown resets them. callInterface, near
 * the end, joins the single steps to the whole exchange.
 */
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <thread>

#include "config/TIniFile.h"
#include "config/VQ_Language.h"
#include "formats/b2boptic/B2bOpticFunctions.h"
#include "formats/fral/FralOrder.h"
#include "formats/vca/VcaFunctions.h"
#include "individual/Individual_Header.h"
#include "individual/Individual_Side.h"
#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "platform/FileChoice.h"
#include "platform/PlainFile.h"
#include "platform/ProgramLauncher.h"
#include "platform/Pub.h"
#include "platform/runtime/ClassRegistry.h"
#include "platform/runtime/FunctionRegistry.h"
#include "platform/runtime/Object.h"
#include "shape/records/Form_Header.h"
#include "support/RecordingMessageSink.h"
#include "support/SoapTestServer.h"
#include "support/TempDir.h"
#include "transfer/ConsultInterface.h"
#include "transfer/TransferFunctions.h"
#include "util/VcaTags.h"

namespace orv::transfer {
namespace {

namespace fs = std::filesystem;
using order::Order_Header;
using platform::Value;

void registerOnce() {
  // A static local is initialised once per process, so the registrations run on the first call and
  // later calls do nothing, although SetUp calls this for each test.
  static const bool done = [] {
    auto& r = platform::functions();
    registerTransferFunctions(r);
    formats::vca::registerVcaFunctions(r);
    formats::b2boptic::registerB2bOpticFunctions(r);
    formats::fral::registerFralMethods();
    return true;
  }();
  (void)done;
}

// Two-sided labels hold the right value before the semicolon and the left one after it: the right
// sphere is -1.25, the left 0.50. CLIENT and _FNCLIENT belong to the wearer and have one value.
const char* const kVcaAnswer =
    "SPH=-1.25;0.50\r\nCYL=-0.50;-0.75\r\nAX=90;180\r\nADD=2.00;2.25\r\nCLIENT=Berger\r\n_FNCLIENT=Anna\r\n";
// Sides are told apart by the first letter of the key, R or L, and the refraction has a section of
// its own.
const char* const kFralAnswer =
    "[Lens0]\r\nRGlassCode=A\r\nLGlassCode=B\r\n[Refraction]\r\nRSphere=-2.00\r\nLSphere=-1.50\r\n";
// Only a right lens is given, with sphere 1.00, and a line end follows the root. Later tests cut
// this text at "<rxData>" and at "<b2bOptic>", so both tags have to stay spelled this way.
const char* const kB2bAnswer =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<b2bOptic><header msgType=\"ORDER\"></header><items><item>"
    "<referenceNo>Kommission 9</referenceNo><pair><lens side=\"RIGHT\"><commercialCode>A1</commercialCode>"
    "<rxData><sphere>1.00</sphere></rxData></lens></pair></item></items></b2bOptic>\r\n";

class ConsultInterfaceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    registerOnce();
    fs::create_directories(dir / "ANS");
    fs::create_directories(dir / "EXP");
  }
  void TearDown() override {
    // The hooks outlive a test, and several of them capture local variables of the test by
    // reference. Left in place, they would be called in a later test with those variables gone.
    consultHooks() = {};
    // The test for more than 0 matters: kill with 0 would signal the whole process group, the test
    // program included.
    if (hung > 0) ::kill(static_cast<pid_t>(hung), SIGKILL);
  }

  // The link's section; a mode of 1 reads CONSULTING.
  void settings(const std::string& link, const std::string& keys, const std::string& head = "") {
    // head is written before the link's own section, so its keys still belong to [INTERFACE]. That
    // is how CONSULTEXP=YES gets there.
    dir.write("INTERFACE.INI",
              "[INTERFACE]\r\nCONSULTING=" + link + "\r\n" + head + "[" + link + "]\r\n" + keys);
    // A new object is made after the file is written, so a second call within a test replaces the
    // settings for the ConsultInterface objects created afterwards.
    pub().oInterfaceIni = std::make_shared<config::TIniFile>("INTERFACE.INI");
  }

  // A stand-in consulting program: a shell script in the test folder.
  std::string program(const std::string& name, const std::string& body) {
    const fs::path p = dir / name;
    // The script is only text until the chmod that follows gives it the right to be executed;
    // without it a start would fail.
    dir.write(name, "#!/bin/sh\n" + body);
    ::chmod(p.c_str(), 0755);
    return p.string();
  }

  // A stand-in program that writes its answer in two steps 2.5 s apart (the
  // parts lie ready in files) and then ends or goes on running.
  std::string twoStepWriter(const std::string& first, const std::string& second, bool staysOpen) {
    // Lying in files, the parts can hold quotes, line ends and NUL bytes that would not survive
    // inside a shell command.
    dir.write("first.part", first);
    dir.write("second.part", second);
    // "$1" is the answer file from the command line. The first part appears at once and the second
    // is appended after the pause. exec puts sleep in the place of the shell, so the process
    // number that was started is the one that goes on running.
    return program(staysOpen ? "open.sh" : "ends.sh",
                   "cat first.part > \"$1\"\nsleep 2.5\ncat second.part >> \"$1\"\n" +
                       std::string(staysOpen ? "exec sleep 30\n" : ""));
  }

  // This is the real path for the file system; the settings and messages name the same file with a
  // backslash, as ANS\ANSWER.TXT.
  std::string answer(const std::string& name = "ANSWER.TXT") const { return (dir / "ANS" / name).string(); }

  // dir has to come before cwd, which is built from its path.
  test::TempDir dir;
  test::ScopedCwd cwd{dir.path()};
  ScopedPub pubValues;
  test::MessageRecorder messages;
  // Process number of a program a test may leave running when a check fails early; 0 means there
  // is none.
  double hung = 0;
};

TEST_F(ConsultInterfaceTest, NewReadsTheLinkAndItsDefaults) {
  // CONSULTING names the link for mode 1 and CONSULTING2 the one for mode 2. EXPORTPATH ends with
  // a backslash and IMPORTPATH does not, yet both file names below have exactly one between folder
  // and file. The type "vca" comes back in capitals.
  dir.write("INTERFACE.INI",
            "[INTERFACE]\r\nCONSULTING=KORV\r\nCONSULTING2=ABERLUX\r\nCONSULTEXP=YES\r\n"
            "[KORV]\r\nEXPORTFILE=OUT.VCA\r\nEXPORTPATH=EXP\\\r\nEXPORTTYPE=vca\r\nIMPORTFILE=IN.VCA\r\n"
            "IMPORTPATH=ANS\r\nIMPORTTYPE=VCA\r\nINSERTTYPE=NEW\r\nFILEDIALOG=YES\r\nCMDLINE=korv.sh -x\r\n"
            "IGNORETAGS=JOB,DO\r\n[ABERLUX]\r\nTRANSFER=WEBSERVICE\r\n");
  pub().oInterfaceIni = std::make_shared<config::TIniFile>("INTERFACE.INI");
  const auto one = ConsultInterface::create(1);
  EXPECT_EQ(one->cInterface, "KORV");
  EXPECT_TRUE(one->lExport);
  EXPECT_EQ(one->cExportType, "VCA");
  EXPECT_EQ(one->exportFile(), "EXP\\OUT.VCA");
  EXPECT_EQ(one->importFile(), "ANS\\IN.VCA");
  EXPECT_EQ(one->cInsertType, "NEW");
  EXPECT_TRUE(one->lFileDlg);
  EXPECT_EQ(one->cTransfer, "FILE");
  EXPECT_EQ(one->cCmdLine, "korv.sh -x");
  EXPECT_EQ(one->cIgnoreTags, "JOB,DO");
  // No WAITTIME is written for KORV, so 600 is the default wait.
  EXPECT_EQ(one->nWaitTime, 600);
  ASSERT_TRUE(one->oOrder);

  const auto two = ConsultInterface::create(2);
  EXPECT_EQ(two->cInterface, "ABERLUX");
  EXPECT_EQ(two->cTransfer, "WEBSERVICE");
  // ABERLUX leaves out INSERTTYPE and FILEDIALOG: the defaults are to overwrite and to show no
  // file dialog.
  EXPECT_EQ(two->cInsertType, "OVERWRITE");
  EXPECT_FALSE(two->lFileDlg);

  // By name, as the lens page makes it.
  const Value made(platform::classes().create("ConsultInterface"));
  ASSERT_TRUE(made.isObject());
  // By name the mode arrives as a floating-point number, and 2.0 has to choose the same link as
  // the 2 above.
  ASSERT_TRUE(platform::callMethod(made, "new", {Value(2.0)}).ok());
  EXPECT_EQ(platform::getMember(made, "cInterface").value.text(), "ABERLUX");
  EXPECT_TRUE(platform::getMember(made, "oOrder").value.isObject());

  // An empty file: no link, nothing to read, no crash.
  dir.write("INTERFACE.INI", "");
  pub().oInterfaceIni = std::make_shared<config::TIniFile>("INTERFACE.INI");
  const auto none = ConsultInterface::create(1);
  EXPECT_EQ(none->cInterface, "");
  EXPECT_FALSE(none->importOrder());
  // With no link the file name is empty, so the message ends right after the colon and blank.
  EXPECT_EQ(messages->texts().back(), "Import file is missing: ");
}

TEST_F(ConsultInterfaceTest, FileNamesFromSettingsStayInTheirFolder) {
  // Steps out of the folder are tried with backslashes for the import and with a slash for the
  // export; both signs have to count as separators.
  settings("KORV",
           "IMPORTFILE=..\\..\\etc\\passwd\r\nIMPORTPATH=ANS\r\nIMPORTTYPE=VCA\r\nEXPORTFILE=../x\r\n"
           "EXPORTPATH=EXP\r\nEXPORTTYPE=VCA\r\n");
  const auto c = ConsultInterface::create(1);
  // A refused name becomes an empty one, so importOrder finds no file to open and nothing outside
  // ANS is touched.
  EXPECT_EQ(c->importFile(), "");
  EXPECT_FALSE(c->importOrder());
  EXPECT_FALSE(c->exportOrder());
  // exportOrder ran last, so this is its message; it shows the value as it stands in the settings.
  EXPECT_EQ(messages->texts().back(), "Export file is not a plain file name: ../x");
}

TEST_F(ConsultInterfaceTest, RefractionCopiesFilledFieldsOfTickedSides) {
  settings("KORV", "");
  const auto c = ConsultInterface::create(1);
  RefractionPage page;
  // In order: ticked, sphere, cylinder, axis, addition, first prism and its base. The last two are
  // empty, and nPrism2 stays 0. Axis and base remain text in the order, while the others become
  // numbers.
  page.right = {true, "-1.25", "-0.50", "90", "2.00", "1.5", "270", "", ""};
  // The left side has a sphere of 3.00 but is not ticked. The value must not get through, so
  // nSphere is still 0 at the end.
  page.left = {false, "3.00", "", "", "", "", "", "", ""};
  EXPECT_TRUE(c->getRefraction(page));
  const order::Order_Side& r = *c->oOrder->oSideR;
  EXPECT_TRUE(r.lOrder);
  EXPECT_DOUBLE_EQ(r.nSphere, -1.25);
  EXPECT_DOUBLE_EQ(r.nCylinder, -0.5);
  EXPECT_EQ(r.cAxis, "90");
  EXPECT_DOUBLE_EQ(r.nAddition, 2.0);
  EXPECT_DOUBLE_EQ(r.nPrism1, 1.5);
  EXPECT_EQ(r.cBase1, "270");
  EXPECT_DOUBLE_EQ(r.nPrism2, 0);
  EXPECT_FALSE(c->oOrder->oSideL->lOrder);
  EXPECT_DOUBLE_EQ(c->oOrder->oSideL->nSphere, 0);
}

TEST_F(ConsultInterfaceTest, ExportWritesTheConsultingRecordWhole) {
  settings(
      "KORV",
      "EXPORTFILE=OUT.VCA\r\nEXPORTPATH=EXP\r\nEXPORTTYPE=VCA\r\nIMPORTFILE=IN.VCA\r\nIMPORTPATH=ANS\r\n");
  // An older export lies at the target; the new record has to replace it and not be appended to
  // it.
  dir.write("EXP/OUT.VCA", "old export");
  const auto c = ConsultInterface::create(1);
  c->oOrder->cConsumerName = "Berger";
  c->oOrder->cConsumerForeName = "Anna";
  c->oOrder->cConsumerCity = "Linz";
  c->oOrder->oSideR->lOrder = true;
  c->oOrder->oSideR->nSphere = -1.25;
  ASSERT_TRUE(c->exportOrder());
  std::ifstream in(dir / "EXP" / "OUT.VCA", std::ios::binary);
  // The file is read as bytes in one piece, so the searches below see the record with its own line
  // ends.
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text.find("old export"), std::string::npos);
  EXPECT_NE(text.find("CLIENT=Berger"), std::string::npos) << text;
  EXPECT_NE(text.find("_FNCLIENT=Anna"), std::string::npos) << text;
  EXPECT_NE(text.find("_CITY=Linz"), std::string::npos) << text;
  EXPECT_NE(text.find("SPH=-1.25"), std::string::npos) << text;
  // No temporary file stays beside it.
  int files = 0;
  // is_regular_file adds 1 for each plain file, so a temporary file left in the folder would make
  // the sum 2.
  for (const auto& e : fs::directory_iterator(dir / "EXP")) files += e.is_regular_file();
  EXPECT_EQ(files, 1);
}

// A value the record cannot hold (too wide, not finite) writes no export
// file, so the consulting program never starts on another order than the
// window's, and the user is told which value it was.
TEST_F(ConsultInterfaceTest, AValueTheRecordCannotHoldWritesNoExportAndIsNamed) {
  settings(
      "KORV",
      "EXPORTFILE=OUT.VCA\r\nEXPORTPATH=EXP\r\nEXPORTTYPE=VCA\r\nIMPORTFILE=IN.VCA\r\nIMPORTPATH=ANS\r\n");
  // The message comes from the language file, where #REASON# is the place for the cause. The file
  // has to exist before the VQ_Language object is made.
  dir.write("LANG_de.INI", "[LANG]\r\n0098501=Not handed on: #REASON#\r\n");
  pub().oLang = std::make_shared<config::VQ_Language>();
  // The first value is finite but too wide for the label's 6 characters, the next two are not
  // finite, and the last is finite but far out of range. The messages show each value in short
  // form, 1e+300 for the last.
  const struct {
    double sphere;
    const char* named;
  } cases[] = {{1000, "the label SPH 1000 does not fit its 6 characters"},
               {std::nan(""), "the label SPH nan does not fit"},
               {HUGE_VAL, "the label SPH inf does not fit"},
               {1e300, "the label SPH 1e+300 does not fit"}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.sphere);
    // The file of an earlier export is there at the start and has to be gone after the refusal;
    // otherwise the program would find an old order under the expected name.
    dir.write("EXP/OUT.VCA", "old export");
    // Messages of the round before are cleared because exactly one is expected below.
    messages->clear();
    const auto c = ConsultInterface::create(1);
    c->oOrder->oSideR->lOrder = true;
    c->oOrder->oSideR->nSphere = k.sphere;
    EXPECT_FALSE(c->exportOrder());
    EXPECT_FALSE(fs::exists(dir / "EXP" / "OUT.VCA"));
    ASSERT_EQ(messages->texts().size(), 1u);
    // rfind with position 0 can match at the start only, so this asks whether the message begins
    // with the text from the language file.
    EXPECT_EQ(messages->texts()[0].rfind("Not handed on: ", 0), 0u) << messages->texts()[0];
    EXPECT_NE(messages->texts()[0].find(k.named), std::string::npos) << messages->texts()[0];
  }
}

TEST_F(ConsultInterfaceTest, AnswersOfEachTypeAreReadAndArchived) {
  struct Case {
    std::string type, text;
    double sphereR;
  };
  // The right sphere differs in the three answers, -1.25, -2.00 and 1.00, so each check proves
  // that the reader of that type did the work.
  for (const Case& k :
       {Case{"VCA", kVcaAnswer, -1.25}, Case{"FRAL", kFralAnswer, -2.0}, Case{"XMLB2B", kB2bAnswer, 1.0}}) {
    settings("KORV", "IMPORTFILE=ANSWER.TXT\r\nIMPORTPATH=ANS\r\nIMPORTTYPE=" + k.type + "\r\n");
    dir.write("ANS/ANSWER.TXT", k.text);
    const auto c = ConsultInterface::create(1);
    ASSERT_TRUE(c->importOrder()) << k.type << " " << ::testing::PrintToString(messages->texts());
    EXPECT_DOUBLE_EQ(c->oOrder->oSideR->nSphere, k.sphereR) << k.type;
    // A read answer is moved to ARCHIVE below its own folder. It must not stay under its name,
    // where the next import would read it again.
    EXPECT_FALSE(fs::exists(answer())) << k.type;
    EXPECT_FALSE(fs::is_empty(dir / "ANS" / "ARCHIVE")) << k.type;
    // Without this the archived file of one type would satisfy the check for the next.
    fs::remove_all(dir / "ANS" / "ARCHIVE");
  }
}

TEST_F(ConsultInterfaceTest, VcaAnswerFillsTheWearerAndDropsIgnoredLabels) {
  // The blank after the comma is meant: it must not become part of the second label. Labels are
  // compared whole, so ignoring CLIENT does not drop _FNCLIENT, and the first name still arrives.
  settings("KORV", "IMPORTFILE=ANSWER.TXT\r\nIMPORTPATH=ANS\r\nIMPORTTYPE=VCA\r\nIGNORETAGS=ADD, CLIENT\r\n");
  dir.write("ANS/ANSWER.TXT", kVcaAnswer);
  const auto c = ConsultInterface::create(1);
  ASSERT_TRUE(c->importOrder());
  const Order_Header& o = *c->oOrder;
  // The answer gives values for both sides, and both count as ordered although no label says so.
  EXPECT_TRUE(o.oSideR->lOrder);
  EXPECT_TRUE(o.oSideL->lOrder);
  EXPECT_DOUBLE_EQ(o.oSideL->nSphere, 0.5);
  EXPECT_DOUBLE_EQ(o.oSideL->nCylinder, -0.75);
  EXPECT_EQ(o.oSideL->cAxis, "180");
  EXPECT_DOUBLE_EQ(o.oSideR->nAddition, 0);  // ignored
  EXPECT_EQ(o.cConsumerName, "");            // ignored
  EXPECT_EQ(o.cConsumerForeName, "Anna");
}

TEST_F(ConsultInterfaceTest, BadAnswersAreKeptAndReported) {
  struct Case {
    std::string type, text, message;
  };
  // Messages name the file as the settings do, with a backslash, and not by its real path.
  const std::string file = "ANS\\ANSWER.TXT";
  // One unreadable text is tried for VCA and one for FRAL, and several for XML. There a complete
  // root is not enough, since text, NUL bytes, a second document or a comment behind it spoil the
  // answer. A "/>" inside an attribute value must not be taken for the end of the root. The length
  // 12 is the 11 characters of "<b2bOptic/>" and one NUL.
  for (const Case& k :
       {Case{"VCA", "", "it holds no VCA record"},
        Case{"FRAL", "garbage without sections", "it holds no FRAL order"},
        Case{"XMLB2B", "<b2bOptic><header>", "it holds no well-formed XML document"},
        // More behind the root, which the parser itself drops or stops before.
        Case{"XMLB2B", "<b2bOptic/> and more", "it holds no well-formed XML document"},
        Case{"XMLB2B", "<b2bOptic/> and more/>", "it holds no well-formed XML document"},
        Case{"XMLB2B", std::string(kB2bAnswer) + std::string(2, '\0') + kB2bAnswer,
             "it holds no well-formed XML document"},
        Case{"XMLB2B", std::string("<b2bOptic/>\0", 12), "it holds no well-formed XML document"},
        Case{"XMLB2B", std::string(kB2bAnswer) + "<!-- more -->", "it holds no well-formed XML document"},
        Case{"XMLB2B", "<b2bOptic a=\"/>\"/> x</b2bOptic>", "it holds no well-formed XML document"},
        Case{"EDI", "UNA:+.? '", "the import type \"EDI\" is not known"}}) {
    settings("KORV", "IMPORTFILE=ANSWER.TXT\r\nIMPORTPATH=ANS\r\nIMPORTTYPE=" + k.type + "\r\n");
    dir.write("ANS/ANSWER.TXT", k.text);
    const auto c = ConsultInterface::create(1);
    // The pointer is kept to show that a failed import leaves the order object in place and puts
    // no half-filled one there.
    const auto before = c->oOrder;
    EXPECT_FALSE(c->importOrder()) << k.type;
    EXPECT_EQ(messages->texts().back(), "Import file " + file + " could not be read: " + k.message);
    EXPECT_TRUE(fs::exists(answer())) << k.type;  // nothing lost
    EXPECT_EQ(c->oOrder, before) << k.type;
  }
  fs::remove(answer());
  // The settings of the last case, with the unknown type EDI, still hold. The missing file is what
  // gets reported, so its presence is tested before the type.
  const auto c = ConsultInterface::create(1);
  EXPECT_FALSE(c->importOrder());
  EXPECT_EQ(messages->texts().back(), "Import file is missing: " + file);
}

// The answer folder may be one other users write: a link another system
// user places at the answer's name, to an answer only this user may read,
// is named and kept, and nothing of what it points at reaches the order.
TEST_F(ConsultInterfaceTest, AnAnswerAnotherUserLinksIntoTheAnswerFolderIsNamedAndNeverRead) {
  // Changing to a second system user, and reading a file that user may not read, both need root;
  // elsewhere the test is skipped.
  if (::geteuid() != 0) GTEST_SKIP() << "acting as two system users needs root";
  constexpr uid_t kOther = 4242;
  const fs::path secret = dir / "secret.vca";
  dir.write("secret.vca", kVcaAnswer);
  // Mode 0600 lets the owner alone read the target, so the other user could not get at its content
  // directly.
  ASSERT_EQ(::chmod(secret.c_str(), 0600), 0);
  fs::permissions(dir / "ANS", fs::perms::all);
  // Write access to ANS is not enough, as the other user also has to pass through the folder above
  // it; the execute right for others allows that.
  fs::permissions(dir.path(), fs::perms::others_exec, fs::perm_options::add);
  const pid_t pid = ::fork();
  // The child gives up its rights in a fixed order, groups first and the user last, because after
  // setuid it could no longer change its groups. It leaves through _exit, so it neither goes on
  // with the test nor runs the destructors that belong to the parent. Its exit code 0 says that
  // each step, the link included, succeeded.
  if (pid == 0)
    ::_exit(::setgroups(0, nullptr) == 0 && ::setgid(kOther) == 0 && ::setuid(kOther) == 0 &&
                    ::symlink(secret.c_str(), answer().c_str()) == 0
                ? 0
                : 1);
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  settings("KORV", "IMPORTFILE=ANSWER.TXT\r\nIMPORTPATH=ANS\r\nIMPORTTYPE=VCA\r\n");
  // #1# takes the file and #2# the name of the user who placed the link.
  dir.write("LANG_de.INI", "[LANG]\r\n0098773=#1# is a link, not read (#2# placed it)\r\n");
  pub().oLang = std::make_shared<config::VQ_Language>();
  const auto c = ConsultInterface::create(1);
  EXPECT_FALSE(c->importOrder());
  EXPECT_EQ(messages->texts().back(),
            "Import file ANS\\ANSWER.TXT could not be read: ANS\\ANSWER.TXT is a link, not read (" +
                platform::userName(kOther) + " placed it)");
  // is_symlink looks at the name itself and does not follow it, so this proves that the link is
  // still there.
  EXPECT_TRUE(fs::is_symlink(answer())) << "what was placed is kept at its name";
  EXPECT_FALSE(fs::exists(dir / "ANS" / "ARCHIVE")) << "nothing of it was archived";
  // The target holds a right sphere of -1.25; a value of 0 shows that nothing of it was taken
  // over.
  EXPECT_DOUBLE_EQ(c->oOrder->oSideR->nSphere, 0);
}

TEST_F(ConsultInterfaceTest, StartWaitsForTheAnswerOfTheProgram) {
  // The script writes under another name and then renames the file, so the answer appears whole in
  // one step.
  const std::string writer =
      program("writer.sh", "sleep 0.3\nprintf 'SPH=1.00;1.00\\r\\n' > \"$1.tmp\"\nmv \"$1.tmp\" \"$1\"\n");
  // The program's path is quoted, so a blank in it would not split it. Its argument uses a slash
  // because the script hands it to the shell's own tools.
  settings("KORV", "IMPORTFILE=ANSWER.TXT\r\nIMPORTPATH=ANS\r\nIMPORTTYPE=VCA\r\nCMDLINE=\"" + writer +
                       "\" ANS/ANSWER.TXT\r\n");
  const auto c = ConsultInterface::create(1);
  // No export file is configured for this link; exportOrder still answers true, so the chain goes
  // on to the start.
  ASSERT_TRUE(c->exportOrder());
  ASSERT_TRUE(c->startConsult()) << ::testing::PrintToString(messages->texts());
  EXPECT_TRUE(fs::exists(answer()));
  EXPECT_GT(c->nProcessId, 0);
  ASSERT_TRUE(c->importOrder());
  EXPECT_DOUBLE_EQ(c->oOrder->oSideL->nSphere, 1.0);

  // An answer left from an earlier run counts only once its time changes.
  dir.write("ANS/ANSWER.TXT", "SPH=9.00;9.00\r\n");
  const auto again = ConsultInterface::create(1);
  again->cCmdLine =
      "\"" + program("late.sh", "sleep 1.2\nprintf 'SPH=2.00;2.00\\r\\nCYL=-1.00;-1.00\\r\\n' > \"$1\"\n") +
      "\" ANS/ANSWER.TXT";
  ASSERT_TRUE(again->exportOrder());
  ASSERT_TRUE(again->startConsult());
  ASSERT_TRUE(again->importOrder());
  EXPECT_DOUBLE_EQ(again->oOrder->oSideR->nSphere, 2.0);

  // Without a command line nothing is started.
  const auto quiet = ConsultInterface::create(1);
  quiet->cCmdLine.clear();
  EXPECT_TRUE(quiet->startConsult());
  // startConsult answers true here, with process number 0 as the sign that nothing runs.
  EXPECT_EQ(quiet->nProcessId, 0);
}

// This first part is a readable record by itself. If it were taken too early the import would
// succeed, with the cylinders and the wearer missing, which is why the tests below check the
// fields of the second part.
const std::string kVcaFirst = "SPH=-3.25;-2.75\r\n";
const std::string kVcaSecond = "CYL=-0.50;-0.75\r\nAX=90;180\r\nCLIENT=Berger\r\n";
std::string crcLine(const std::string& record) {
  // The sum is taken over the bytes of the record before the CRC line, line ends included, and
  // written as a decimal number.
  return "CRC=" + std::to_string(util::crc16Ccitt(record)) + "\r\n";
}

// An answer written in steps counts once its program has ended, or while
// the program goes on running once it is whole by its format's own mark:
// a VCA record closed by its CRC line, an XML document closed.
TEST_F(ConsultInterfaceTest, AnAnswerWrittenInTwoStepsIsTakenWhole) {
  const std::string xml = kB2bAnswer;
  // The cut falls inside the lens element, so the first part leaves several elements open.
  const std::size_t cut = xml.find("<rxData>");
  struct Case {
    const char* what;
    const char* type;
    std::string first, second;
    bool staysOpen;
  };
  const Case cases[] = {
      {"a VCA record, the program ends", "VCA", kVcaFirst, kVcaSecond, false},
      {"a VCA record closed by its CRC line, the program stays", "VCA", kVcaFirst,
       kVcaSecond + crcLine(kVcaFirst + kVcaSecond), true},
      {"an XML document, the program stays", "XMLB2B", xml.substr(0, cut), xml.substr(cut), true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // A file left by the case before is removed first; if there is none, remove does nothing.
    fs::remove(answer());
    // The second part comes 2.5 s after the first. The wait of 20 seconds set below leaves room
    // for it, so a pass means the answer was taken when whole and not when time ran out.
    const std::string writer = twoStepWriter(k.first, k.second, k.staysOpen);
    settings("KORV", std::string("IMPORTFILE=ANSWER.TXT\r\nIMPORTPATH=ANS\r\nIMPORTTYPE=") + k.type +
                         "\r\nWAITTIME=20\r\nCMDLINE=\"" + writer + "\" ANS/ANSWER.TXT\r\n");
    const auto c = ConsultInterface::create(1);
    ASSERT_TRUE(c->exportOrder());
    ASSERT_TRUE(c->startConsult()) << ::testing::PrintToString(messages->texts());
    // Noted right after the start, so TearDown can kill the program even when a check below ends
    // the test.
    hung = c->nProcessId;
    ASSERT_TRUE(c->importOrder()) << ::testing::PrintToString(messages->texts());
    const Order_Header& o = *c->oOrder;
    if (std::string(k.type) == "XMLB2B") {
      EXPECT_DOUBLE_EQ(o.oSideR->nSphere, 1.0);
      // The XML answer has a right sphere only; the checks after this belong to the VCA record.
      continue;
    }
    EXPECT_DOUBLE_EQ(o.oSideR->nSphere, -3.25);
    EXPECT_DOUBLE_EQ(o.oSideR->nCylinder, -0.5);
    EXPECT_EQ(o.oSideR->cAxis, "90");
    EXPECT_DOUBLE_EQ(o.oSideL->nCylinder, -0.75);
    EXPECT_EQ(o.cConsumerName, "Berger");
  }
}

// While the program goes on running, an answer without its format's mark,
// with a mark that is not its own, or an XML document with more behind its
// root or text before it, is never taken half: the wait runs out, says so,
// and ends the program.
TEST_F(ConsultInterfaceTest, AnAnswerOfARunningProgramWithoutItsMarkIsNotTaken) {
  const std::string record = kVcaFirst + kVcaSecond;
  // The sum is right for the whole record. One case cuts three characters off its end, the line
  // end and the last digit, and another closes the record with the sum of its first part alone.
  const std::string crc = crcLine(record);
  struct Case {
    const char* what;
    const char* type;
    std::string first, second;
  };
  // In the XML cases the first part may look finished by itself, such as a whole document followed
  // by "<b2bOptic/>". The form of the text has to be judged up to its last byte and not just to
  // the end of the first root.
  const Case cases[] = {
      {"a VCA record without its CRC line", "VCA", kVcaFirst, kVcaSecond},
      {"a VCA record whose CRC line is cut", "VCA", kVcaFirst, kVcaSecond + crc.substr(0, crc.size() - 3)},
      {"a CRC line of another record", "VCA", kVcaFirst, kVcaSecond + crcLine(kVcaFirst)},
      {"a FRAL file, which has no end mark", "FRAL", "[Lens0]\r\nRGlassCode=A\r\n",
       "[Refraction]\r\nRSphere=-2.00\r\n"},
      // Well formed to a parser that stops at the root's end, yet more follows.
      {"an XML document with a second root element", "XMLB2B", std::string(kB2bAnswer) + "<b2bOptic/>",
       "\r\n<b2bOptic/>"},
      {"an XML document with text after its root", "XMLB2B", std::string(kB2bAnswer) + "more ", "to come"},
      {"a self-closed root with text after it", "XMLB2B", "<b2bOptic/> and more", "/>"},
      {"NUL bytes and a second root after the root", "XMLB2B", std::string(kB2bAnswer) + std::string(2, '\0'),
       kB2bAnswer},
      {"text before the root", "XMLB2B", "answer: <b2bOptic><items>", "</items></b2bOptic>"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    fs::remove(answer());
    const std::string writer = twoStepWriter(k.first, k.second, true);
    // Four seconds are longer than the 2.5 s pause, so both parts are written when the wait ends.
    // The refusal then concerns the complete text and not just its first half.
    settings("KORV", std::string("IMPORTFILE=ANSWER.TXT\r\nIMPORTPATH=ANS\r\nIMPORTTYPE=") + k.type +
                         "\r\nWAITTIME=4\r\nCMDLINE=\"" + writer + "\" ANS/ANSWER.TXT\r\n");
    const auto c = ConsultInterface::create(1);
    ASSERT_TRUE(c->exportOrder());
    EXPECT_FALSE(c->startConsult());
    hung = c->nProcessId;
    ASSERT_FALSE(messages->texts().empty());
    EXPECT_EQ(messages->texts().back(),
              "The answer of " + writer + " in ANS\\ANSWER.TXT was not complete within 4 seconds");
    // Signal 0 sends nothing and only asks whether the process exists. An ended child that nobody
    // has waited for still exists in this sense, so the program has to be collected as well as
    // killed.
    EXPECT_NE(::kill(static_cast<pid_t>(c->nProcessId), 0), 0) << "the program still runs";
  }
}

// Text before the root is no XML: a file that holds it is not read (nor,
// above, taken from a running program). A byte order mark, the
// declaration, comments and white space before the root are the document's
// prolog.
TEST_F(ConsultInterfaceTest, TextBeforeTheRootOfAnXmlAnswerIsNoAnswer) {
  const std::string whole = kB2bAnswer;
  // The body starts at the root, without the declaration, so each case can put its own text in
  // front.
  const std::string body = whole.substr(whole.find("<b2bOptic>"));
  struct Case {
    const char* what;
    std::string text;
    bool read;
  };
  // The first three cases put text at each place before the root: with no declaration, behind one
  // and in front of one. The last has the permitted prolog, starting with the three bytes of the
  // UTF-8 mark, and has to be read.
  const Case cases[] = {
      {"text before the root", "answer: " + body, false},
      {"text between the declaration and the root", "<?xml version=\"1.0\"?>\r\nanswer\r\n" + body, false},
      {"text before the declaration", "x" + whole, false},
      {"a byte order mark, the declaration, a comment and white space",
       "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<!-- Korv -->\r\n " + body, true},
  };
  settings("KORV", "IMPORTFILE=ANSWER.TXT\r\nIMPORTPATH=ANS\r\nIMPORTTYPE=XMLB2B\r\n");
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // A refused answer stays under its name and is overwritten here by the next case.
    dir.write("ANS/ANSWER.TXT", k.text);
    const auto c = ConsultInterface::create(1);
    ASSERT_EQ(c->importOrder(), k.read);
    if (k.read)
      EXPECT_DOUBLE_EQ(c->oOrder->oSideR->nSphere, 1.0);
    else
      EXPECT_EQ(messages->texts().back(),
                "Import file ANS\\ANSWER.TXT could not be read: it holds no well-formed XML document");
  }
}

// A program that goes on running after its whole answer is ended as after
// a cancel: what it would write later never reaches the next hand-over.
TEST_F(ConsultInterfaceTest, AProgramThatStaysAfterItsAnswerIsEnded) {
  // Both records are closed by their own CRC line. The late one would therefore pass as a whole
  // answer if it were written during the second wait, and 7.00 would show it.
  const std::string record = "SPH=1.00;1.00\r\n", late = "SPH=7.00;7.00\r\n";
  dir.write("whole.part", record + crcLine(record));
  dir.write("late.part", late + crcLine(late));
  // It ignores the request to end, and leaves a child behind that writes again.
  const std::string stays = program(
      "stays.sh", "trap '' TERM\ncat whole.part > \"$1\"\n(sleep 1; cat late.part > \"$1\") &\nsleep 30\n");
  // The second program waits 4 s, longer than the 1 s after which the child of the first would
  // write. The late answer would thus come first, were that child still alive.
  const std::string next = program("next.sh", "sleep 4\nprintf 'SPH=2.00;2.00\\r\\n' > \"$1\"\n");
  settings("KORV", "IMPORTFILE=ANSWER.TXT\r\nIMPORTPATH=ANS\r\nIMPORTTYPE=VCA\r\nWAITTIME=20\r\nCMDLINE=\"" +
                       stays + "\" ANS/ANSWER.TXT\r\n");
  const auto c = ConsultInterface::create(1);
  ASSERT_TRUE(c->exportOrder());
  ASSERT_TRUE(c->startConsult()) << ::testing::PrintToString(messages->texts());
  hung = c->nProcessId;
  ASSERT_TRUE(c->importOrder());
  EXPECT_DOUBLE_EQ(c->oOrder->oSideR->nSphere, 1.0);

  // The second hand-over has the same answer file as the first, which is what makes a leftover
  // writer dangerous to it.
  const auto after = ConsultInterface::create(1);
  after->cCmdLine = "\"" + next + "\" ANS/ANSWER.TXT";
  ASSERT_TRUE(after->exportOrder());
  ASSERT_TRUE(after->startConsult()) << ::testing::PrintToString(messages->texts());
  ASSERT_TRUE(after->importOrder());
  EXPECT_DOUBLE_EQ(after->oOrder->oSideR->nSphere, 2.0) << "the first program's late answer was taken";
}

// A program that outlives the wait is ended: its late answer never
// reaches the next call.
TEST_F(ConsultInterfaceTest, AProgramThatOutlivesTheWaitIsEnded) {
  settings("KORV", "IMPORTFILE=ANSWER.TXT\r\nIMPORTPATH=ANS\r\nIMPORTTYPE=VCA\r\nWAITTIME=1\r\n");
  // It ignores the request to end, and leaves a child behind that would answer.
  const std::string late = program("late.sh",
                                   "trap '' TERM\n(sleep 4; printf 'SPH=7.00;7.00\\r\\n' > \"$1\") &\n"
                                   "sleep 30\n");
  // The signal TERM is ignored and the child is a process of its own, so neither a polite request
  // nor killing the started process alone would keep the answer from being written.
  const auto c = ConsultInterface::create(1);
  c->cCmdLine = "\"" + late + "\" ANS/ANSWER.TXT";
  ASSERT_TRUE(c->exportOrder());
  EXPECT_FALSE(c->startConsult());
  EXPECT_EQ(messages->texts().back(), "No answer from " + late + " within 1 seconds");
  // Its number is another process's soon after: only what it would have
  // written tells that it was ended.
  std::this_thread::sleep_for(std::chrono::milliseconds(3500));  // past the child's 4 s
  // The child would write 4 s after its start. The wait of 1 s and the pause of 3.5 s make 4.5 s,
  // so by now the file would be there.
  EXPECT_FALSE(fs::exists(answer())) << "a late answer was written";
}

TEST_F(ConsultInterfaceTest, TheWaitEndsWithoutAnAnswer) {
  settings("KORV", "IMPORTFILE=ANSWER.TXT\r\nIMPORTPATH=ANS\r\nIMPORTTYPE=VCA\r\nWAITTIME=1\r\n");
  const std::string nothing = program("nothing.sh", "exit 0\n");
  const std::string hangs = program("hangs.sh", "exec sleep 30\n");

  // A program that ends without writing an answer ends the wait.
  auto c = ConsultInterface::create(1);
  c->cCmdLine = "\"" + nothing + "\" ANS/ANSWER.TXT";
  EXPECT_FALSE(c->startConsult());
  // The message differs from the one for a time-out, because the end of the program is noticed.
  EXPECT_EQ(messages->texts().back(), nothing + " ended without writing ANS\\ANSWER.TXT");

  // A missing program: the command and " not found".
  c = ConsultInterface::create(1);
  // The path has no quotes here, and an option follows it. The message repeats the whole command
  // line, option included.
  c->cCmdLine = (dir / "missing.exe").string() + " -a";
  EXPECT_FALSE(c->startConsult());
  EXPECT_EQ(messages->texts().back(), c->cCmdLine + " not found");

  // A program that hangs: the bound of the wait ends it.
  c = ConsultInterface::create(1);
  c->cCmdLine = "\"" + hangs + "\"";
  const auto t0 = std::chrono::steady_clock::now();
  EXPECT_FALSE(c->startConsult());
  // The script would sleep for 30 s. A bound of 10 s proves that the wait of 1 s ended it, with
  // room for a slow machine.
  EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(10));
  EXPECT_EQ(messages->texts().back(), "No answer from " + hangs + " within 1 seconds");

  // ... and so does the cancel of its progress window, without a message.
  c->nWaitTime = 30;
  int polls = 0;
  // The hook receives the waiting as a task and hands it a question to ask again and again: has
  // the user cancelled? It says no five times and yes at the sixth, so polls ends above 5.
  consultHooks().wait = [&](std::string_view, const auto& task) { return task([&] { return ++polls > 5; }); };
  const std::size_t shown = messages->texts().size();
  EXPECT_FALSE(c->startConsult());
  EXPECT_GT(polls, 5);
  // The number of messages is compared, as the texts of the earlier parts are still recorded.
  EXPECT_EQ(messages->texts().size(), shown);
}

TEST_F(ConsultInterfaceTest, SetOrderDataMergesParametersShapeAndProfiler) {
  settings("KORV", "");
  struct Case {
    bool overwrite;
    double currentCVD, answerCVD, expectCVD;
    bool currentShape, answerShape, answerKeepsOwnShape;
    std::string currentAberlux, answerAberlux, expectAberlux;
  };
  // With overwrite the answer's value wins if it has one: 12 and 14 give 14, but 12 and 0 stay 12.
  // Without it the answer only fills gaps: 12 and 14 stay 12, while 0 and 14 give 14. The shape
  // follows the same rule, with lForm telling whether there is one. The profiler data of the
  // answer wins when present.
  for (const Case& k : {
           Case{true, 12, 14, 14, true, true, true, "", "", ""},
           Case{false, 12, 14, 12, true, true, false, "", "", ""},
           Case{false, 0, 14, 14, false, false, true, "", "", ""},
           Case{true, 12, 0, 12, true, false, false, "P1", "", "P1"},
           Case{true, 0, 0, 0, false, true, true, "P1", "P2", "P2"},
       }) {
    const auto c = ConsultInterface::create(1);
    auto current = Order_Header::create();
    current->clear();
    current->oIndividual->oSideR->nCVD = k.currentCVD;
    current->oIndividual->oSideL->cInitial = "AB";
    // The current type is empty, so KYB is expected with and without overwrite: filling a gap is
    // allowed in both.
    current->oIndividual->cType = "";
    current->oForm->lForm = k.currentShape;
    current->cAberlux = k.currentAberlux;
    current->cConsumerName = "Huber";
    current->cConsumerRef = "7#d#T#F#";
    Order_Header& a = *c->oOrder;
    a.oIndividual->oSideR->nCVD = k.answerCVD;
    a.oIndividual->oSideL->cInitial = "ZZ";
    a.oIndividual->cType = "KYB";
    a.oForm->lForm = k.answerShape;
    a.cAberlux = k.answerAberlux;
    // Kept before the merge, which may put another shape object into the order; afterwards the
    // pointers tell whose shape was chosen.
    const auto answerShape = a.oForm;
    c->setOrderData(*current, k.overwrite);
    const std::string tag = ::testing::PrintToString(k.overwrite) + " " + std::to_string(k.currentCVD);
    // The values are merged into the current order's individual data, and the answer's order then
    // points to that same object. The caller's order is thus changed as well.
    EXPECT_EQ(c->oOrder->oIndividual, current->oIndividual) << tag;
    EXPECT_DOUBLE_EQ(current->oIndividual->oSideR->nCVD, k.expectCVD) << tag;
    EXPECT_EQ(current->oIndividual->oSideL->cInitial, k.overwrite ? "ZZ" : "AB") << tag;
    EXPECT_EQ(current->oIndividual->cType, "KYB") << tag;
    EXPECT_EQ(c->oOrder->oForm == answerShape, k.answerKeepsOwnShape) << tag;
    // Whichever shape wins, both orders share it afterwards.
    EXPECT_EQ(c->oOrder->oForm, current->oForm) << tag;
    // The side has its own pointer to the individual side, which must follow the exchange;
    // otherwise it would still show the answer's old data.
    EXPECT_EQ(c->oOrder->oSideR->oIndividSide, current->oIndividual->oSideR) << tag;
    EXPECT_EQ(c->oOrder->cAberlux, k.expectAberlux) << tag;
    // Name and reference of the wearer move over only together with the current profiler data.
    // That is the fourth row, P1 against nothing; in the fifth the answer brings P2 and the wearer
    // stays empty.
    const bool carried = !k.currentAberlux.empty() && k.answerAberlux.empty();
    EXPECT_EQ(c->oOrder->cConsumerName, carried ? "Huber" : "") << tag;
    EXPECT_EQ(c->oOrder->cConsumerRef, carried ? "7#d#T#F#" : "") << tag;
  }
}

TEST_F(ConsultInterfaceTest, GetAberluxBuildsTheFourFieldReference) {
  settings("ABERLUX", "");
  struct Case {
    std::vector<Value> args;
    std::string ref;
  };
  // The two flags arrive as text and are read without regard to case or a blank at the end, so
  // "TRUE " gives T. A flag that is missing gives F, and missing text leaves its field empty: no
  // arguments at all make "##F#F#". Each field is closed by its own "#".
  for (const Case& k : {Case{{Value("M7"), Value("2026-12-01"), Value("true"), Value("false"), Value("data")},
                             "M7#2026-12-01#T#F#"},
                        Case{{Value("M8"), Value("d"), Value("TRUE "), Value("true")}, "M8#d#T#T#"},
                        Case{{Value("M9")}, "M9##F#F#"}, Case{{}, "##F#F#"}}) {
    const auto c = ConsultInterface::create(1);
    platform::ArgList args;
    for (const Value& v : k.args) args.add(v);
    ASSERT_TRUE(
        platform::callMethod(Value(std::static_pointer_cast<platform::Object>(c)), "getAberlux", args).ok());
    EXPECT_EQ(c->oOrder->cConsumerRef, k.ref);
    // The fifth argument is the measurement data and goes to cAberlux, not into the reference.
    EXPECT_EQ(c->oOrder->cAberlux, k.args.size() > 4 ? "data" : "");
  }
}

class ConsultWebServiceTest : public ConsultInterfaceTest {
 protected:
  void link(const std::string& kind) {
    // An ASSERT in a helper returns from the helper alone, so the test goes on after a failure
    // here, without the settings below.
    ASSERT_FALSE(server.port().empty()) << server.log();
    settings("ABERLUX", "TRANSFER=WEBSERVICE\r\nLISTSERVICE=ABXLIST\r\nMEASURESERVICE=ABXGET\r\n");
    // The link names its two services, and each name leads to a section "COMM" plus that name,
    // with the service and the server's address. kind goes into the address and chooses how the
    // test server answers.
    auto comm = std::make_shared<config::TIniFile>("COMMUNICATION.INI");
    comm->SetString("COMM ABXLIST", "SERVICE", "GetMeasurementList");
    comm->SetString("COMM ABXLIST", "SERVER01", server.url(kind), true);
    comm->SetString("COMM ABXGET", "SERVICE", "GetMeasurement");
    comm->SetString("COMM ABXGET", "SERVER01", server.url(kind), true);
  }
  // As a member of the derived class the server starts after the folder and the working directory
  // are set up and is gone before they are.
  test::SoapTestServer server;
};

TEST_F(ConsultWebServiceTest, TheChosenMeasurementFillsAClearedOrder) {
  link("measure");
  std::vector<std::string> listed;
  // The hook takes the place of the window: it notes the identifiers it is offered and chooses M1,
  // which has to be in the list.
  consultHooks().chooseMeasurement = [&](const std::string&,
                                         const std::vector<Measurement>& list) -> std::optional<std::string> {
    for (const Measurement& m : list) listed.push_back(m.id);
    return "M1";
  };
  const auto c = ConsultInterface::create(1);
  // The old reference shows whether the order is cleared before the measurement is filled in; it
  // must not survive.
  c->oOrder->cReference = "old";
  ASSERT_TRUE(c->call_WebService()) << ::testing::PrintToString(messages->texts());
  EXPECT_EQ(listed, (std::vector<std::string>{"M1", "M2"}));
  EXPECT_EQ(c->oOrder->cReference, "");
  EXPECT_TRUE(c->oOrder->oSideR->lOrder);
  EXPECT_TRUE(c->oOrder->oSideL->lOrder);
  EXPECT_EQ(c->oOrder->cAberlux, "measurement M1");
  EXPECT_EQ(c->oOrder->cConsumerRef, "M1#2026-12-01#T#F#");

  // A cancelled choice and an identifier not in the list leave the order.
  const auto before = c->oOrder;
  // An empty optional is the cancel of the choice.
  consultHooks().chooseMeasurement = [](const auto&, const auto&) { return std::optional<std::string>(); };
  EXPECT_FALSE(c->call_WebService());
  consultHooks().chooseMeasurement = [](const auto&, const auto&) {
    return std::optional<std::string>("M9");
  };
  EXPECT_FALSE(c->call_WebService());
  EXPECT_EQ(messages->texts().back(), "Measurement M9 is not in the list");
  // After the cancel and after the unknown identifier it is still the same order object, filled
  // with M1.
  EXPECT_EQ(c->oOrder, before);
}

TEST_F(ConsultWebServiceTest, FaultsAndAbsentServicesAreShown) {
  link("fault");
  consultHooks().chooseMeasurement = [](const auto&, const auto&) {
    return std::optional<std::string>("M1");
  };
  const auto c = ConsultInterface::create(1);
  EXPECT_FALSE(c->call_WebService());
  EXPECT_EQ(messages->texts().back(), "Login failed");

  // A device that is down.
  auto comm = std::make_shared<config::TIniFile>("COMMUNICATION.INI");
  comm->SetString("COMM ABXLIST", "SERVER01", "http://127.0.0.1:1/", true);
  comm->SetString("COMM ABXLIST", "TIMEOUT", "5");
  EXPECT_FALSE(c->call_WebService());
  EXPECT_NE(messages->texts().back().find("Connection error"), std::string::npos) << messages->texts().back();

  // A link that is no measuring device.
  c->cInterface = "KORV";
  EXPECT_FALSE(c->call_WebService());
  EXPECT_EQ(messages->texts().back(), "No measuring device is known for KORV");
}

// The lens page's side of the exchange as far as it reaches the link: the
// way to the answer, the order number, the merge and the sides.
std::shared_ptr<Order_Header> callInterface(int mode, const std::shared_ptr<Order_Header>& current,
                                            const RefractionPage& page = {}) {
  const auto c = ConsultInterface::create(mode);
  bool got = false;
  // The ways exclude each other and are tried in this order: export, file dialog, web service,
  // configured file. In the export chain each step runs only if the one before it succeeded, so a
  // cancelled consumer window leaves no export file and starts no program.
  if (c->lExport)
    got = c->ExportConsumer() && c->getRefraction(page) && c->exportOrder() && c->startConsult() &&
          c->importOrder();
  else if (c->lFileDlg)
    got = c->selectImportFile() && c->importOrder();
  else if (c->cTransfer == "WEBSERVICE")
    got = c->call_WebService();
  else
    got = c->importOrder();
  // On failure the caller gets its own pointer back, so the tests can tell by comparing pointers
  // whether an answer was taken.
  if (!got) return current;
  c->oOrder->cOrdNumb = current->cOrdNumb;
  // NEW leaves the answer's order unmerged. Other values merge, and only OVERWRITE lets the answer
  // replace filled values.
  if (c->cInsertType != "NEW") c->setOrderData(*current, c->cInsertType == "OVERWRITE");
  // Both sides are set only if neither is ordered. An answer for one side alone, as in the first
  // exchange below, keeps the other side off.
  if (!c->oOrder->oSideR->lOrder && !c->oOrder->oSideL->lOrder)
    c->oOrder->oSideR->lOrder = c->oOrder->oSideL->lOrder = true;
  return c->oOrder;
}

std::shared_ptr<Order_Header> currentOrder() {
  auto o = Order_Header::create();
  o->clear();
  o->cOrdNumb = "4711";
  // The value 13 marks this order, so a merge that should keep current data can be recognised
  // later.
  o->oIndividual->oSideR->nCVD = 13;
  return o;
}

TEST_F(ConsultWebServiceTest, EachWayToTheAnswerEndsInTheOrder) {
  // Export first: the stand-in program hands the export back as its answer.
  const std::string echo = program("echo.sh", "cp \"$1\" \"$2.tmp\"\nmv \"$2.tmp\" \"$2\"\n");
  settings("KORV",
           "EXPORTFILE=OUT.VCA\r\nEXPORTPATH=EXP\r\nEXPORTTYPE=VCA\r\nIMPORTFILE=IN.VCA\r\nIMPORTPATH=ANS\r\n"
           "IMPORTTYPE=VCA\r\nINSERTTYPE=ADD\r\nCMDLINE=\"" +
               echo + "\" EXP/OUT.VCA ANS/IN.VCA\r\n",
           "CONSULTEXP=YES\r\n");
  consultHooks().consumer = [](Order_Header& o) {
    o.cConsumerName = "Berger";
    o.cConsumerForeName = "Anna";
    return true;
  };
  RefractionPage page;
  page.right = {true, "-1.25", "-0.50", "90", "", "", "", "", ""};
  // The order number is not taken from the answer but carried over from here by callInterface.
  auto current = currentOrder();
  auto o = callInterface(1, current, page);
  ASSERT_NE(o, current) << ::testing::PrintToString(messages->texts());
  EXPECT_EQ(o->cOrdNumb, "4711");
  EXPECT_TRUE(o->oSideR->lOrder);
  EXPECT_FALSE(o->oSideL->lOrder);
  EXPECT_DOUBLE_EQ(o->oSideR->nSphere, -1.25);
  EXPECT_DOUBLE_EQ(o->oSideR->nCylinder, -0.5);
  EXPECT_EQ(o->oSideR->cAxis, "90");
  EXPECT_EQ(o->cConsumerForeName, "Anna");
  EXPECT_EQ(o->oIndividual, current->oIndividual);
  // INSERTTYPE is ADD, so the current 13 stays in the merged data.
  EXPECT_DOUBLE_EQ(o->oIndividual->oSideR->nCVD, 13);
  // A cancelled end-customer window stops before anything is written.
  consultHooks().consumer = [](Order_Header&) { return false; };
  // The folder is emptied first, as the export of the successful exchange would otherwise still
  // lie there.
  fs::remove_all(dir / "EXP");
  fs::create_directories(dir / "EXP");
  EXPECT_EQ(callInterface(1, current, page), current);
  EXPECT_TRUE(fs::is_empty(dir / "EXP"));

  // The file dialog: a FRAL answer picked by the user.
  settings("KORV", "FILEDIALOG=YES\r\nIMPORTPATH=ANS\r\nIMPORTTYPE=FRAL\r\nINSERTTYPE=NEW\r\n");
  dir.write("PICK/ANS.INI", kFralAnswer);
  std::string askedIn;
  auto picker = std::make_unique<platform::ScopedFileChooser>([&](const platform::FileChoiceRequest& r) {
    askedIn = r.folder;
    return std::optional<std::string>("PICK\\ANS.INI");
  });
  o = callInterface(1, current);
  ASSERT_NE(o, current) << ::testing::PrintToString(messages->texts());
  // The dialog opens in the folder from IMPORTPATH, although the user then picks a file elsewhere.
  EXPECT_EQ(askedIn, "ANS");
  EXPECT_EQ(o->cOrdNumb, "4711");
  EXPECT_DOUBLE_EQ(o->oSideR->nSphere, -2.0);
  EXPECT_DOUBLE_EQ(o->oSideL->nSphere, -1.5);
  EXPECT_NE(o->oIndividual, current->oIndividual);  // "NEW" keeps the answer's own
  // A picked file is moved away after reading just like a configured one.
  EXPECT_FALSE(fs::exists(dir / "PICK" / "ANS.INI"));
  // The first chooser is ended before the second is made. A plain assignment would build the new
  // one first and destroy the old one after it, and the two would overlap.
  picker.reset();
  picker = std::make_unique<platform::ScopedFileChooser>(
      [](const platform::FileChoiceRequest&) { return std::optional<std::string>(); });
  EXPECT_EQ(callInterface(1, current), current);

  // The web service of a measuring device.
  link("measure");
  consultHooks().chooseMeasurement = [](const auto&, const auto&) {
    return std::optional<std::string>("M2");
  };
  o = callInterface(1, current);
  ASSERT_NE(o, current) << ::testing::PrintToString(messages->texts());
  EXPECT_EQ(o->cOrdNumb, "4711");
  EXPECT_TRUE(o->oSideR->lOrder && o->oSideL->lOrder);
  EXPECT_EQ(o->cAberlux, "measurement M2");
  // The reference holds the chosen identifier, its date and two flags. M2 has T for both, where M1
  // had T and F in the test before.
  EXPECT_EQ(o->cConsumerRef, "M2#2026-12-02#T#T#");
  EXPECT_EQ(o->oIndividual, current->oIndividual);

  // The configured answer file: a b2bOptic document; neither side ordered
  // in it means both are.
  settings("KORV", "IMPORTFILE=B2B.XML\r\nIMPORTPATH=ANS\r\nIMPORTTYPE=XMLB2B\r\n");
  // The settings give no insert type, so the default OVERWRITE applies and the answer shares the
  // current order's individual data.
  dir.write("ANS/B2B.XML", kB2bAnswer);
  o = callInterface(1, current);
  ASSERT_NE(o, current) << ::testing::PrintToString(messages->texts());
  EXPECT_EQ(o->cOrdNumb, "4711");
  EXPECT_EQ(o->cReference, "Kommission 9");
  EXPECT_DOUBLE_EQ(o->oSideR->nSphere, 1.0);
  EXPECT_TRUE(o->oSideR->lOrder);
  EXPECT_EQ(o->oIndividual, current->oIndividual);
  EXPECT_EQ(callInterface(1, current), current);  // archived: missing now
  EXPECT_EQ(messages->texts().back(), "Import file is missing: ANS\\B2B.XML");
}

}  // namespace
}  // namespace orv::transfer
