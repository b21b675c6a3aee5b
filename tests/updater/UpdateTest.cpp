/*
 * Builds real zip archives in a temporary program folder, runs the whole update procedure on them
 * in process and judges it by the files left behind, the texts reported and the programs started.
 * The base fixture sets up the folder, the settings and hooks that record instead of acting; the
 * derived one adds keys, signatures and a captured log. A test typically writes version records
 * and archives, calls run, then compares. A run consumes archives and version files, so tests with
 * several runs clear leftovers and rebuild their input in between.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <quazip5/quazip.h>
#include <quazip5/quazipfile.h>
#include <quazip5/quazipnewinfo.h>
#include <sys/mman.h>
#include <unistd.h>

#include <QProcess>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "config/TIniFile.h"
#include "platform/RuntimeLog.h"
#include "platform/VersionResource.h"
#include "support/ChildProcess.h"
#include "support/RecordingLauncher.h"
#include "support/TempDir.h"
#include "updater/IniText.h"
#include "updater/Update.h"

namespace orv::updater {
namespace {
namespace fs = std::filesystem;
using Entries = std::vector<std::pair<std::string, std::string>>;

// Writes the entries in the given order, one open entry at a time, so each must be closed before
// the next is opened. A failed ASSERT leaves this helper but not the calling test, which goes on
// with whatever file is there.
void makeZip(const fs::path& path, const Entries& entries) {
  QuaZip zip(QString::fromStdString(path.string()));
  ASSERT_TRUE(zip.open(QuaZip::mdCreate));
  for (const auto& [name, data] : entries) {
    QuaZipFile file(&zip);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly, QuaZipNewInfo(QString::fromStdString(name))));
    file.write(data.data(), static_cast<qint64>(data.size()));
    file.close();
  }
  zip.close();
}

// A program folder as the working directory, with the update folder inside.
struct UpdateRun : ::testing::Test {
  // The order of the members matters: cwd is built from the path of dir, and as members are
  // destroyed in reverse order, cwd ends before the folder it refers to.
  test::TempDir dir;
  test::ScopedCwd cwd{dir.path()};
  test::LaunchRecorder launches;
  // The status texts in the order they came, each with the flag the procedure passed along.
  // Nothing clears the list between runs, so a test that runs twice and looks at one run's texts
  // must do it.
  std::vector<std::pair<std::string, bool>> messages;
  bool closed = false;
  bool nothingInstalled = false;

  void SetUp() override {
    // These runs are about the procedure, so unsigned archives are allowed.
    dir.write("Merovant.ini", "[UPDATE]\r\nPROGRAMFILE=Upd\r\nUPDATEPATH=IMPORT\\\r\nALLOWUNSIGNED=YES\r\n");
    // Control files here name "Orv" in their first line, and the restart then looks for this file.
    // Without it the restart checks would have nothing to find.
    dir.write("Orv.exe", "#!/bin/sh\n");
  }
  // One complete update. The user settings are rewritten on every call, so those of an earlier
  // call do not linger, and both INI files are opened anew, so a test can change Merovant.ini
  // between runs. The delay hook returns at once to keep the runs short. The closing hooks merely
  // set flags, which stay set until a test resets them.
  void run(const std::string& userText = "") {
    dir.write("user.ini", userText);
    IniText user("user.ini");
    IniText main("Merovant.ini");
    UpdateHooks hooks;
    hooks.status = [this](const std::string& t, bool keep) { messages.emplace_back(t, keep); };
    hooks.delay = [](int) {};
    hooks.closeWindow = [this] { closed = true; };
    hooks.nothingInstalled = [this] { nothingInstalled = true; };
    runUpdate(user, main, hooks);
  }
  // Joins the texts reported with the keep flag, in order. Tests compare long passages across
  // several reports this way, without depending on how the procedure splits them.
  std::string kept() const {
    std::string s;
    for (const auto& [t, keep] : messages)
      if (keep) s += t;
    return s;
  }
  // Joins the texts with and without the keep flag, for reasons that need not be kept and for
  // failure output.
  std::string all() const {
    std::string s;
    for (const auto& m : messages) s += m.first;
    return s;
  }
  // Follows links and is true for folders too, so it tells that something is there, not that it is
  // a plain file.
  bool has(const char* name) const { return fs::exists(dir / name); }
  // Must match the reported warning to the letter, because tests compare it as part of the whole
  // text and also look for its absence.
  static std::string unsignedWarning(const std::string& name) {
    return "Unsigned archive " + name + " accepted: UPDATE/ALLOWUNSIGNED is set (test installation only)\r\n";
  }
};

// Two archives in one run. Byte order puts "B" (0x42) before "a" (0x61), and here that is also the
// order of the versions, 202501020 before 202501030. In the opposite order the second archive
// would be older than the one just installed and be refused.
TEST_F(UpdateRun, InstallsArchivesInCharacterOrderAndRestarts) {
  dir.write("old.dll", "old");
  dir.write("keep.ini", "mine");
  dir.write("CURR.VER", "20241231");
  dir.write("PROG.VER", "x");
  // "B" sorts before "a": the second archive's commands run last.
  makeZip(dir / "Upd_a_2025010300000.zip",
          {{"CONTROL.TXT", "Orv\r\n\r\ncopy new2.dll old.dll\r\n"}, {"new2.dll", "second"}});
  // The copies with NO show both outcomes of that flag: keep.ini exists and stays "mine", while
  // other.ini does not exist and is created. The flag is taken in either case. The line "bogus" is
  // no command, and the archive still installs.
  makeZip(dir / "Upd_B_2025010200000.zip", {{"CONTROL.TXT",
                                             "Orv\r\nCOPY new.dll old.dll\r\nCOPY k.ini keep.ini NO\r\n"
                                             "COPY k.ini other.ini no\r\nMAKEDIR SUB\r\nbogus\r\n"},
                                            {"new.dll", "first"},
                                            {"k.ini", "theirs"}});
  run();
  EXPECT_EQ(kept(),
            "Start program update\r\nSearching update files ...\r\n"
            "Unzip Upd_B_2025010200000.zip...Done\r\n" +
                unsignedWarning("Upd_B_2025010200000.zip") +
                "Using IMPORT\\CONTROL.TXT\r\n"
                "Unzip Upd_a_2025010300000.zip...Done\r\n" +
                unsignedWarning("Upd_a_2025010300000.zip") +
                "Using IMPORT\\CONTROL.TXT\r\n"
                "\r\nUpdate complete. \r\n The program will be restartet.\r\nProcess >Orv< has Started.");
  // Both archives write old.dll, so its content proves which one ran last.
  EXPECT_EQ(dir.read("old.dll"), "second");
  EXPECT_EQ(dir.read("keep.ini"), "mine");
  EXPECT_EQ(dir.read("other.ini"), "theirs");
  EXPECT_TRUE(fs::is_directory(dir / "SUB"));
  // The file ends with the last version written; the installed version lasts.
  EXPECT_EQ(dir.read("Progupdate.txt"), "202501030");
  EXPECT_EQ(dir.read("INSTALLED.VER"), "202501030");
  // A finished run clears its input: both archives and both version files are gone, so the next
  // start does not install them again.
  EXPECT_FALSE(has("Upd_a_2025010300000.zip") || has("Upd_B_2025010200000.zip") || has("CURR.VER") ||
               has("PROG.VER"));
  EXPECT_FALSE(has("IMPORT/CONTROL.TXT") || has("IMPORT/new.dll"));
  // Both archives name Orv, yet it starts once, after the last archive, by its full path and
  // without arguments.
  ASSERT_EQ(launches->launches().size(), 1u);
  EXPECT_EQ(launches->launches()[0].program, (dir / "Orv.exe").string());
  EXPECT_TRUE(launches->launches()[0].arguments.empty());
  EXPECT_TRUE(closed);
}

// Even a run that finds no archive removes CURR.VER and PROG.VER. The window is left open so that
// the error, the last text reported, can be read.
TEST_F(UpdateRun, NothingFoundLeavesWindowOpenAndDropsVersionFiles) {
  dir.write("CURR.VER", "1");
  dir.write("PROG.VER", "1");
  run();
  EXPECT_EQ(messages.back().first, "No update file(s) found -- ERROR.\r\n");
  EXPECT_FALSE(closed);
  EXPECT_FALSE(has("CURR.VER") || has("PROG.VER"));
}

// The three archives run in name order, with 202501050 installed at first. 202501040 is older and
// refused, 202501060 installs and becomes the installed version, and the third has that same
// number and is refused in turn, since equal is not newer. Each copies to a different name, so the
// files left show which one ran.
TEST_F(UpdateRun, OldArchiveIsRefusedInEveryMode) {
  dir.write("CURR.VER", "202501050\r\n");
  makeZip(dir / "Upd_202501040.zip", {{"CONTROL.TXT", "Orv\r\nCOPY a a\r\n"}, {"a", "x"}});
  makeZip(dir / "Upd_202501060.zip", {{"CONTROL.TXT", "Orv\r\nCOPY a b\r\n"}, {"a", "x"}});
  // Not newer than the one this run installed before it.
  makeZip(dir / "Upd_z_202501060.zip", {{"CONTROL.TXT", "Orv\r\nCOPY a c\r\n"}, {"a", "x"}});
  run();
  EXPECT_NE(kept().find("Unzip Upd_202501040.zip...\r\nZip contains old Version 202501040, installed version "
                        "202501050 - nothing installed, kept as Upd_202501040.zip.failed\r\n"),
            std::string::npos)
      << all();
  EXPECT_NE(kept().find("Zip contains old Version 202501060, installed version 202501060 - nothing "
                        "installed, kept as Upd_z_202501060.zip.failed\r\n"),
            std::string::npos)
      << all();
  // Refused archives are renamed, not deleted. Both records then hold the version of the one
  // archive that was installed.
  EXPECT_TRUE(has("Upd_202501040.zip.failed") && has("Upd_z_202501060.zip.failed"));
  EXPECT_FALSE(has("a") || has("c"));
  EXPECT_EQ(dir.read("b"), "x");
  EXPECT_EQ(dir.read("Progupdate.txt"), "202501060");
  EXPECT_EQ(dir.read("INSTALLED.VER"), "202501060");
}

TEST_F(UpdateRun, DamagedArchiveRunsNothingAndIsKeptAsFailed) {
  // A control file left from earlier lies in the update folder with the same DELETE as the one in
  // the archive. If unpacking fails and the run still reads the folder, "precious" disappears
  // either way.
  fs::create_directories(dir / "IMPORT");
  dir.write("IMPORT/CONTROL.TXT", "Orv\r\nDELETE precious\r\n");
  dir.write("precious", "p");
  makeZip(dir / "Upd_20250107.zip", {{"CONTROL.TXT", "Orv\r\nDELETE precious\r\n"}});
  std::string bytes = dir.read("Upd_20250107.zip");
  // A local zip header has 30 fixed bytes, and the name CONTROL.TXT adds 11. Without an extra
  // field the data therefore starts at offset 41, and offsets 44 to 51 leave the header intact.
  // XOR with a value other than zero is certain to change each byte.
  for (int i = 44; i < 52; ++i) bytes[i] ^= 0x55;  // inside the first entry's data
  dir.write("Upd_20250107.zip", bytes);
  run();
  EXPECT_NE(kept().find("Unzip Upd_20250107.zip...Done - Error:"), std::string::npos);
  EXPECT_NE(kept().find("kept as Upd_20250107.zip.failed"), std::string::npos);
  EXPECT_TRUE(has("precious"));
  EXPECT_TRUE(has("Upd_20250107.zip.failed"));
  EXPECT_FALSE(has("Progupdate.txt"));
  // The leftover control file must be gone as well, or a later run could meet it.
  EXPECT_FALSE(has("IMPORT/CONTROL.TXT"));
}

// Names QuaZip cannot hand back whole refuse the archive, once: it is kept
// aside, so the next start does not meet it again.
TEST_F(UpdateRun, UnreadableEntryNamesRefuseTheArchive) {
  // The expected text stops after a few letters of the long name, so the test does not fix how
  // much of the name is shown.
  const struct {
    std::string entry;
    const char* why;
  } cases[] = {
      {std::string(300, 'n'), "Archive refused: an entry name is longer than 255 bytes (nnn"},
      {"", "Archive refused: an entry has an empty name"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    messages.clear();
    // A run leaves the refused archive under this name. It has to go before the next case, or the
    // check for it could pass on the earlier case's file.
    fs::remove(dir / "Upd_20250107.zip.failed");
    // The bad name comes last, behind a valid control file and its source. That lib.dll is still
    // missing afterwards shows that one such entry refuses the archive as a whole.
    makeZip(dir / "Upd_20250107.zip",
            {{"CONTROL.TXT", "Orv\r\nCOPY n.dll lib.dll\r\n"}, {"n.dll", "new"}, {c.entry, "x"}});
    run();
    EXPECT_NE(kept().find(std::string("\r\n") + c.why), std::string::npos) << kept();
    EXPECT_NE(kept().find(" - nothing installed, kept as Upd_20250107.zip.failed\r\n"), std::string::npos);
    EXPECT_FALSE(has("lib.dll") || has("Upd_20250107.zip") || has("Progupdate.txt"));
    EXPECT_TRUE(has("Upd_20250107.zip.failed"));
    messages.clear();
    // The second run finds nothing, because a name ending in ".failed" no longer counts as an
    // archive.
    run();
    EXPECT_EQ(messages.back().first, "No update file(s) found -- ERROR.\r\n");
  }
}

// Without a version in its name an archive cannot be shown not to be older
// than the installed program, so it is installed only where none is known.
TEST_F(UpdateRun, ArchiveWithoutVersionNeedsAnUnknownCurrentVersion) {
  // The first run knows a version and refuses. It also drops CURR.VER and writes no INSTALLED.VER,
  // so the second run, with the same archive built again, has no record to compare with and
  // installs it.
  dir.write("CURR.VER", "20250103\r\n");
  makeZip(dir / "Upd.zip", {{"CONTROL.TXT", "Orv\r\nCOPY n.dll lib.dll\r\n"}, {"n.dll", "new"}});
  run();
  EXPECT_NE(
      kept().find("No version in the archive name, installed version 20250103 - nothing installed, kept as "
                  "Upd.zip.failed"),
      std::string::npos)
      << kept();
  EXPECT_FALSE(has("lib.dll") || has("Upd.zip"));

  makeZip(dir / "Upd.zip", {{"CONTROL.TXT", "Orv\r\nCOPY n.dll lib.dll\r\n"}, {"n.dll", "new"}});
  run();
  EXPECT_EQ(dir.read("lib.dll"), "new");
  // An archive without a version leaves nothing to write, so Progupdate.txt is not created even
  // though the installation succeeded.
  EXPECT_FALSE(has("Upd.zip") || has("Progupdate.txt"));
}

TEST_F(UpdateRun, FailingCommandRollsBackTheArchive) {
  dir.write("a.dll", "old a");
  dir.write("gone.txt", "g");
  makeZip(dir / "Upd_20250108.zip", {{"CONTROL.TXT",
                                      "Orv\r\nCOPY a.dll a.dll\r\nDELETE gone.txt\r\nMAKEDIR NEWDIR\r\n"
                                      "COPY missing.dll b.dll\r\nCOPY a.dll c.dll\r\n"},
                                     {"a.dll", "new a"}});
  run();
  EXPECT_EQ(dir.read("a.dll"), "old a");
  EXPECT_EQ(dir.read("gone.txt"), "g");
  EXPECT_FALSE(has("NEWDIR") || has("b.dll") || has("c.dll") || has("Progupdate.txt"));
  EXPECT_TRUE(has("Upd_20250108.zip.failed"));
  EXPECT_NE(all().find("Refused: COPY missing.dll b.dll\r\n"), std::string::npos);
}

// A run whose every archive was refused says so, not "Update complete"; the
// window stays open with the reasons. The program is started again only
// when an archive named it (its commands failed and were undone).
TEST_F(UpdateRun, ARunThatInstalledNothingSaysSoAndStartsNoEmptyName) {
  // The two cases differ in how far the archive gets. The older one is refused without giving a
  // program name, so nothing can be started. The other is unpacked and its control file names Orv
  // before a command fails, so the program starts again although nothing was installed.
  const struct {
    const char* what;
    std::function<void(UpdateRun&)> prepare;
    const char* reason;
    const char* started;  // nullptr: nothing started
  } cases[] = {
      {"older than the installed version",
       [](UpdateRun& t) {
         t.dir.write("CURR.VER", "20250109");
         makeZip(t.dir / "Upd_20250105.zip", {{"CONTROL.TXT", "Orv\r\nCOPY a a\r\n"}, {"a", "x"}});
       },
       "Zip contains old Version 20250105, installed version 20250109 - nothing installed, kept as "
       "Upd_20250105.zip.failed\r\n",
       nullptr},
      {"a command failed",
       [](UpdateRun& t) {
         makeZip(t.dir / "Upd_20250105.zip", {{"CONTROL.TXT", "Orv\r\nCOPY missing.dll b.dll\r\n"}});
       },
       "A command failed, its changes are undone - nothing installed, kept as Upd_20250105.zip.failed\r\n",
       "Orv"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    messages.clear();
    // The hooks only ever set these flags, so the first case would otherwise decide the checks of
    // the second.
    closed = nothingInstalled = false;
    fs::remove(dir / "Upd_20250105.zip.failed");
    // The recorder keeps its list over the whole test, so each case is measured by how much the
    // list grows.
    const size_t launchesBefore = launches->launches().size();
    c.prepare(*this);
    run();
    const std::string said = kept();
    EXPECT_NE(said.find(std::string(c.reason) +
                        "\r\nNo update was installed: every update archive was refused.\r\n"),
              std::string::npos)
        << said;
    EXPECT_EQ(said.find("Update complete"), std::string::npos) << said;
    // This text would mean a restart was tried with an empty program name.
    EXPECT_EQ(said.find("Process ><"), std::string::npos) << said;
    EXPECT_TRUE(nothingInstalled);
    EXPECT_FALSE(closed);
    EXPECT_FALSE(has("CURR.VER") || has("Progupdate.txt"));
    ASSERT_EQ(launches->launches().size(), launchesBefore + (c.started ? 1 : 0));
    if (c.started) {
      EXPECT_EQ(launches->launches().back().program, (dir / "Orv.exe").string());
      EXPECT_NE(said.find(std::string("Process >") + c.started + "< has Started."), std::string::npos);
    }
  }
}

// Each line tries one way out of the program folder: parent steps with either slash, absolute
// paths, drive and share names, and a link inside the folder that leads outside. Copy, delete,
// rename, make and start commands are covered. Besides the outside file staying as it was, a
// refusal must be reported, so a command that is silently skipped does not pass.
TEST_F(UpdateRun, HostileNamesChangeNothingOutside) {
  test::TempDir outside;
  outside.write("victim", "v");
  fs::create_directory_symlink(outside.path(), dir / "link");
  const std::string abs = (outside / "victim").string();
  const std::vector<std::string> lines = {
      "COPY a ../victim",        "COPY a " + abs,      "DELETE ..\\victim", "DELETE " + abs,
      "DELETE link/victim",      "RENAME a.txt ../x",  "DELETE C:\\victim", "DELETE \\\\srv\\share\\victim",
      "COPY ../../victim local", "MAKEDIR ..\\newdir", "START /bin/sh",     "START ..\\Orv.exe",
  };
  int n = 10;
  for (const auto& line : lines) {
    SCOPED_TRACE(line);
    messages.clear();
    dir.write("a.txt", "a");
    // The number rises with each line, from 20250110 to 20250121, so no archive repeats the
    // version or the name of an earlier one and a refusal cannot come from its age.
    makeZip(dir / ("Upd_202501" + std::to_string(n++) + ".zip"),
            {{"CONTROL.TXT", "Orv\r\n" + line + "\r\n"}, {"a", "x"}});
    run();
    EXPECT_EQ(outside.read("victim"), "v");
    EXPECT_FALSE(fs::exists(outside.path().parent_path() / "newdir"));
    // The search heeds case: the closing sentence "every update archive was refused" does not
    // satisfy it, the report on the command does.
    EXPECT_NE(all().find("Refused"), std::string::npos);
  }
  // Only the restarts ran, each by its full path.
  for (const auto& l : launches->launches()) EXPECT_EQ(l.program, (dir / "Orv.exe").string());
}

// The settings make this a local workstation with a server folder, and the tool still starts a
// single time. The restart name "Orv x" is more than a plain name, so it is reported as not
// started and the one recorded launch is the tool's.
TEST_F(UpdateRun, StartRunsBareNamesOnceAndRestartMustBePlain) {
  fs::create_directories(dir / "srv");
  dir.write("tool", "#!/bin/sh\n");
  makeZip(dir / "Upd_20250109.zip", {{"CONTROL.TXT", "Orv x\r\nSTART tool a b YES\r\n"}});
  run("[USER]\r\nMULTIUSER=YES\r\nMULTITYPE=LOCAL\r\nSERVERPATH=srv\\\r\n");
  ASSERT_EQ(launches->launches().size(), 1u);
  EXPECT_EQ(launches->launches()[0].program, (dir / "tool").string());
  EXPECT_NE(kept().find("Process >Orv x< has not Started."), std::string::npos);
}

// The archive lies in the server folder alone, so the run has to fetch it. The copy with a second
// flag YES arrives in the server folder, the one without flags in the program folder. Afterwards
// the server still has its archive for other workstations, while the fetched one is gone.
TEST_F(UpdateRun, LocalModeFetchesFromServerAndCopiesThere) {
  fs::create_directories(dir / "srv");
  makeZip(dir / "srv" / "Upd_20250111.zip",
          {{"CONTROL.TXT", "Orv\r\nCOPY a a.dll NO YES\r\nCOPY a b.dll\r\n"}, {"a", "x"}});
  run("[USER]\r\nMULTIUSER=YES\r\nMULTITYPE=LOCAL\r\nSERVERPATH=srv\\\r\n");
  EXPECT_EQ(dir.read("srv/a.dll"), "x");
  EXPECT_EQ(dir.read("b.dll"), "x");
  EXPECT_TRUE(has("srv/Upd_20250111.zip"));
  EXPECT_FALSE(has("Upd_20250111.zip"));
}

// MULTIUSER as the shop spelled it: the installer works as a local
// workstation of a shared folder exactly where the program does, and takes
// unsigned archives exactly where the program's hand-over does.
TEST_F(UpdateRun, TheWorkstationsFlagsReadAsTheProgramReadsThem) {
  // The test computes the expected result twice, from the program's own INI reader and from a
  // plain search for "YES", and compares the installer with it. So "YES" and " YES" switch the
  // mode on, while "yes", "Y", "TRUE" and "1" do not.
  const char* const spellings[] = {"YES", "yes", "Yes", "Y", "TRUE", "1", " YES", "NO", "no", ""};
  int n = 20;
  for (const char* multi : spellings) {
    SCOPED_TRACE(std::string("MULTIUSER=") + multi);
    // The server keeps its archive after a run, so the folder is rebuilt. Otherwise the previous
    // spelling's archive would still be there to be fetched.
    fs::remove_all(dir / "srv");
    fs::create_directories(dir / "srv");
    fs::remove(dir / "a.dll");
    // The counter runs on through both loops, giving 20250220 to 20250229 and then 20250330 to
    // 20250334. The versions keep rising, so no archive is refused as older than one installed by
    // an earlier spelling.
    const std::string archive = "Upd_202502" + std::to_string(n++) + ".zip";
    makeZip(dir / "srv" / archive, {{"CONTROL.TXT", "Orv\r\nCOPY a a.dll\r\n"}, {"a", "x"}});
    run(std::string("[USER]\r\nMULTIUSER=") + multi + "\r\nMULTITYPE=LOCAL\r\nSERVERPATH=srv\\\r\n");
    const bool local = config::TIniFile("user.ini").getLogical("USER", "MULTIUSER", false);
    EXPECT_EQ(local, std::string_view(multi).find("YES") != std::string_view::npos);
    EXPECT_EQ(has("a.dll"), local) << all();
  }
  for (const char* allow : {"YES", "yes", "Y", "TRUE", "NO"}) {
    SCOPED_TRACE(std::string("ALLOWUNSIGNED=") + allow);
    fs::remove(dir / "a.dll");
    dir.write("Merovant.ini", std::string("[UPDATE]\r\nPROGRAMFILE=Upd\r\nALLOWUNSIGNED=") + allow + "\r\n");
    // The archive now lies in the program folder itself, so whether a.dll appears depends on the
    // ALLOWUNSIGNED spelling alone.
    makeZip(dir / ("Upd_202503" + std::to_string(n++) + ".zip"),
            {{"CONTROL.TXT", "Orv\r\nCOPY a a.dll\r\n"}, {"a", "x"}});
    run();
    EXPECT_EQ(has("a.dll"), config::TIniFile("Merovant.ini").getLogical("UPDATE", "ALLOWUNSIGNED", false))
        << all();
    EXPECT_EQ(has("a.dll"), std::string_view(allow) == "YES");
  }
}

// Another system user swaps a folder the update writes into, in the shop's
// shared folder, again and again for a link to a folder of the program's
// user alone: the server folder it copies into, or the update folder it
// unpacks into and keeps aside in. Nothing in the user's folder changes.
TEST_F(UpdateRun, AFolderSwappedForALinkByAnotherUserTakesNothingOfTheUpdate) {
  // Changing owners and running children under two other user ids needs root; without it the test
  // is skipped, not failed.
  if (::geteuid() != 0) GTEST_SKIP() << "acting as two system users needs root";
  constexpr uid_t kProgram = 4343, kOther = 4242;
  constexpr int kRounds = 500;
  const struct {
    const char* what;
    const char* updatePath;
  } cases[] = {
      {"the server folder", "IMPORT\\"},
      {"the update folder", "shop\\share\\"},
  };
  // "share" is the folder the update uses and the one that gets swapped, "away" the private folder
  // the link leads to. Both "share" and the link lie in "shop", because that is the folder the
  // other user may write.
  const fs::path shop = dir / "shop", share = shop / "share", away = dir / "away";
  for (const fs::path& folder : {shop, share, away, away / ".nivora-staging"}) fs::create_directory(folder);
  // A control file there would steer the update: it removes a program file.
  const std::map<std::string, std::string> before = {
      {"x.dll", "private"},
      {"CONTROL.TXT", "private"},
      {".nivora-staging/a", "private"},
      {".nivora-staging/CONTROL.TXT", "Orv\r\nDELETE keep.txt\r\n"}};
  dir.write("keep.txt", "program");
  for (const auto& [name, text] : before) dir.write("away/" + name, text);
  makeZip(dir / "seed.zip", {{"CONTROL.TXT", "Orv\r\nCOPY a x.dll YES YES\r\n"}, {"a", "shop"}});
  dir.write("user.ini", "[USER]\r\nMULTIUSER=YES\r\nMULTITYPE=LOCAL\r\nSERVERPATH=shop\\share\\\r\n");
  // Everything is made by root and then handed to the program's user, who must be able to change
  // it in the child process. lchown changes a link itself, not what it leads to.
  for (const auto& e : fs::recursive_directory_iterator(dir.path()))
    ASSERT_EQ(::lchown(e.path().c_str(), kProgram, kProgram), 0) << e.path();
  ASSERT_EQ(::lchown(dir.path().c_str(), kProgram, kProgram), 0);
  // The modes set the stage: 0755 lets the other user pass through to "shop", 0777 lets him rename
  // entries there, and 0700 keeps him out of "away". So a change in "away" could come from the
  // program's process, not from his.
  ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
  ASSERT_EQ(::chmod(shop.c_str(), 0777), 0);
  ASSERT_EQ(::chmod(away.c_str(), 0700), 0);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    dir.write("Merovant.ini", std::string("[UPDATE]\r\nPROGRAMFILE=Upd\r\nUPDATEPATH=") + c.updatePath +
                                  "\r\nALLOWUNSIGNED=YES\r\n");
    // The flag must lie in shared memory. After a fork each process has its own copy of ordinary
    // variables, so the swapper would not see the parent's store and would loop without end.
    auto* stop = static_cast<std::atomic<bool>*>(::mmap(
        nullptr, sizeof(std::atomic<bool>), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0));
    ASSERT_NE(stop, MAP_FAILED);
    new (stop) std::atomic<bool>(false);
    const long swapper = test::forkRunningAs(kOther, [&] {
      const fs::path link = shop / "swap";
      std::error_code ec;
      // In the second case the link is still there from the first. The error code takes up that
      // failure, where the other overload would throw.
      fs::create_directory_symlink(away, link, ec);
      while (!stop->load()) {
        ::renameat2(AT_FDCWD, link.c_str(), AT_FDCWD, share.c_str(), RENAME_EXCHANGE);
        // RENAME_EXCHANGE swaps both names in one step, so "share" exists at every moment, as the
        // folder or as the link. The short pause leaves the update time to run into either state.
        std::this_thread::sleep_for(std::chrono::microseconds(50));
      }
      // The shop's folder back in its place for the next case.
      if (fs::is_symlink(share))
        ::renameat2(AT_FDCWD, link.c_str(), AT_FDCWD, share.c_str(), RENAME_EXCHANGE);
      return 0;
    });
    const long program = test::forkRunningAs(kProgram, [&] {
      int installed = 0;
      // Each round starts from the same state. Without removing INSTALLED.VER the second round
      // would refuse 20250101 as not newer, and the archive has to be put back because a run takes
      // it away.
      for (int r = 0; r < kRounds; ++r) {
        std::error_code ec;
        fs::remove(dir / "INSTALLED.VER", ec);
        fs::copy_file(dir / "seed.zip", dir / "Upd_20250101.zip", fs::copy_options::overwrite_existing, ec);
        IniText user("user.ini");
        IniText main("Merovant.ini");
        // The hooks stay empty here, so the procedure also has to work with none of them set.
        UpdateHooks hooks;
        runUpdate(user, main, hooks);
        installed += fs::exists(dir / "Upd_20250101.zip") ? 0 : 1;
      }
      // Code 4 is returned if the archive was still in place after every round. The check on
      // "away" would mean nothing if the update had not taken up a single archive.
      return installed > 0 ? 0 : 4;
    });
    // The order matters: the swapper has to stay active until the program's process has ended. It
    // is then told to stop and waited for, and the shared memory is released after that, when no
    // child uses it any more.
    EXPECT_EQ(test::exitCodeOf(program), 0) << "no round installed";
    stop->store(true);
    EXPECT_EQ(test::exitCodeOf(swapper), 0);
    ::munmap(stop, sizeof(std::atomic<bool>));
    // Reading the whole folder again and comparing maps shows a changed file, a missing one and an
    // added one in a single check.
    std::map<std::string, std::string> after;
    for (const auto& e : fs::recursive_directory_iterator(away)) {
      const fs::path name = e.path().lexically_relative(away);
      if (!e.is_directory()) after[name.string()] = dir.read("away/" + name.string());
    }
    EXPECT_EQ(after, before);
    EXPECT_TRUE(has("keep.txt")) << "a control file of the user's folder steered the update";
    // Restores the private folder, so that damage in the first case is not reported again in the
    // second.
    for (const auto& [name, text] : before) {
      fs::create_directories((away / name).parent_path());
      dir.write("away/" + name, text);
    }
  }
}

// Keys made with the openssl command and archives signed with the project's
// own signing script, a signer independent of the installer's own check.
std::string runTool(const QString& program, const QStringList& args) {
  // Waits up to 30 seconds. A timeout or an exit code other than zero is recorded with the tool's
  // error output and gives an empty string. The failure is not fatal, so the calling test goes on
  // and may report further failures that follow from it.
  QProcess p;
  p.start(program, args);
  if (!p.waitForFinished(30000) || p.exitCode() != 0) {
    ADD_FAILURE() << program.toStdString() << " " << args.join(' ').toStdString() << ": "
                  << p.readAllStandardError().toStdString();
    return {};
  }
  return p.readAllStandardOutput().toStdString();
}

QString q(const fs::path& p) { return QString::fromStdString(p.string()); }

// Adds signing to the base fixture. The keys lie in a folder of their own, away from the program
// folder, so an update run does not meet them. Two key pairs are made: "good", whose public half
// goes into the settings, and "other" for signatures that must not match.
struct SignedUpdate : UpdateRun {
  test::TempDir keys;
  std::string publicKey;
  std::vector<std::string> logged;
  platform::RuntimeLogHook savedLog;

  // The base set-up leaves settings that allow unsigned archives, so a test that wants signatures
  // enforced must call setKey before it runs. The previous log hook is saved here.
  void SetUp() override {
    UpdateRun::SetUp();
    publicKey = makeKey("good");
    makeKey("other");
    savedLog = platform::setRuntimeLogHook([this](std::string_view line) { logged.emplace_back(line); });
  }
  // The hook refers to this fixture, so it must be replaced before the object is destroyed. This
  // also undoes a hook that a test set itself.
  void TearDown() override { platform::setRuntimeLogHook(savedLog); }
  // The one-line form of the public key, as the setting holds it.
  std::string makeKey(const std::string& name) {
    runTool("openssl", {"genpkey", "-algorithm", "ed25519", "-out", q(keys / (name + ".pem"))});
    std::string line = runTool(ORV_SIGN_SCRIPT, {"--public", q(keys / (name + ".pem"))});
    // Cuts at the first line break. If there is none, the whole text is taken, so a failed tool
    // run gives an empty key.
    return line.substr(0, line.find('\n'));
  }
  // The script leaves its signature beside the archive with ".sig" added. Asking for another name
  // moves it there, which is how a case attaches one file's signature to a different archive.
  void sign(const std::string& archive, const std::string& key, const std::string& signature) {
    runTool(ORV_SIGN_SCRIPT, {q(keys / (key + ".pem")), q(dir / archive)});
    if (archive + ".sig" != signature) fs::rename(dir / (archive + ".sig"), dir / signature);
  }
  // Rewrites the whole settings file, so ALLOWUNSIGNED is gone unless it is passed in "more". That
  // text lands after PUBLICKEY and so still belongs to the UPDATE section.
  void setKey(const std::string& key, const std::string& more = "") {
    dir.write("Merovant.ini",
              "[UPDATE]\r\nPROGRAMFILE=Upd\r\nUPDATEPATH=IMPORT\\\r\nPUBLICKEY=" + key + "\r\n" + more);
  }
};

TEST_F(SignedUpdate, OnlyArchivesSignedWithTheSetKeyAreInstalled) {
  struct Case {
    const char* what;
    std::function<void(SignedUpdate&)> prepare;
    const char* refusal;  // nullptr: installed
    bool unsignedWarned = false;
  };
  // Each case starts from a valid archive and the good key, then changes one thing or a few. The
  // refusal texts differ for a missing signature, a missing key, an unreadable key, a signature
  // without a version and one that does not match, so a case cannot pass on the wrong reason.
  const std::vector<Case> cases = {
      {"signed", [](SignedUpdate& t) { t.sign("Upd_20250105.zip", "good", "Upd_20250105.zip.sig"); },
       nullptr},
      {"unsigned", [](SignedUpdate&) {}, "Signature missing"},
      {"no key set", [](SignedUpdate& t) { t.setKey(""); }, "No update key PUBLICKEY set"},
      {"no key set, signed all the same",
       [](SignedUpdate& t) {
         t.setKey("");
         t.sign("Upd_20250105.zip", "good", "Upd_20250105.zip.sig");
       },
       "No update key PUBLICKEY set"},
      {"signed by another key",
       [](SignedUpdate& t) { t.sign("Upd_20250105.zip", "other", "Upd_20250105.zip.sig"); },
       "Signature does not match"},
      {"signature of other bytes",
       [](SignedUpdate& t) {
         // This file has the same version in its name as the archive, so the signature differs in
         // the signed bytes and not in the version.
         t.dir.write("other_20250105.zip", "not the archive");
         t.sign("other_20250105.zip", "good", "Upd_20250105.zip.sig");
       },
       "Signature does not match"},
      {"signature cut short",
       [](SignedUpdate& t) {
         t.sign("Upd_20250105.zip", "good", "Upd_20250105.zip.sig");
         // An Ed25519 signature has 64 bytes, so 63 leaves it one byte short.
         t.dir.write("Upd_20250105.zip.sig", t.dir.read("Upd_20250105.zip.sig").substr(0, 63));
       },
       "Signature does not match"},
      {"archive changed after signing",
       [](SignedUpdate& t) {
         t.sign("Upd_20250105.zip", "good", "Upd_20250105.zip.sig");
         t.dir.write("Upd_20250105.zip", t.dir.read("Upd_20250105.zip") + "x");
       },
       "Signature does not match"},
      {"signed before signatures carried the version",
       [](SignedUpdate& t) {
         // Signs the bare archive with openssl instead of the script. The result is a signature
         // without a version behind it, which gets its own refusal text.
         runTool("openssl", {"pkeyutl", "-sign", "-rawin", "-inkey", q(t.keys / "good.pem"), "-in",
                             q(t.dir / "Upd_20250105.zip"), "-out", q(t.dir / "Upd_20250105.zip.sig")});
       },
       "Signature carries no version (sign the archive again with sign-update.sh)"},
      {"signed version changed",
       [](SignedUpdate& t) {
         t.sign("Upd_20250105.zip", "good", "Upd_20250105.zip.sig");
         std::string sig = t.dir.read("Upd_20250105.zip.sig");
         // The file holds the 64 signature bytes followed by the version text. Keeping the first
         // part and putting 20250109 behind it must fail, which shows that the signature covers
         // the version too.
         t.dir.write("Upd_20250105.zip.sig", sig.substr(0, 64) + "20250109");
       },
       "Signature does not match"},
      {"unreadable key",
       [](SignedUpdate& t) {
         t.sign("Upd_20250105.zip", "good", "Upd_20250105.zip.sig");
         // The key keeps its length and loses its first four characters, so it is refused for its
         // content and not for being too short.
         t.setKey("AAAA" + t.publicKey.substr(4));
       },
       "Update key PUBLICKEY unreadable"},
      // A test installation takes unsigned archives, but never a bad signature.
      {"unsigned where allowed", [](SignedUpdate& t) { t.setKey(t.publicKey, "ALLOWUNSIGNED=YES\r\n"); },
       nullptr, true},
      {"no key where unsigned allowed", [](SignedUpdate& t) { t.setKey("", "ALLOWUNSIGNED=YES\r\n"); },
       nullptr, true},
      {"bad signature where unsigned allowed",
       [](SignedUpdate& t) {
         // ALLOWUNSIGNED excuses a missing signature. One that is present is still checked, and a
         // wrong one refuses the archive.
         t.setKey(t.publicKey, "ALLOWUNSIGNED=YES\r\n");
         t.sign("Upd_20250105.zip", "other", "Upd_20250105.zip.sig");
       },
       "Signature does not match"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    messages.clear();
    logged.clear();
    // INSTALLED.VER matters most here: all cases use version 20250105, and with the record of an
    // earlier success the next one would be refused as not newer.
    for (const char* leftover : {"lib.dll", "Upd_20250105.zip.failed", "Upd_20250105.zip.failed.sig",
                                 "Progupdate.txt", "INSTALLED.VER"})
      fs::remove(dir / leftover);
    // The default key and the archive come before prepare, as a case may replace the setting and
    // needs the archive in place to sign it.
    setKey(publicKey);
    makeZip(dir / "Upd_20250105.zip", {{"CONTROL.TXT", "Orv\r\nCOPY n.dll lib.dll\r\n"}, {"n.dll", "new"}});
    c.prepare(*this);
    // Must be read before the run, which moves the signature away together with the archive.
    const bool hadSignature = has("Upd_20250105.zip.sig");
    run();
    EXPECT_FALSE(has("Upd_20250105.zip") || has("Upd_20250105.zip.sig"));
    const bool warned = kept().find(unsignedWarning("Upd_20250105.zip")) != std::string::npos;
    EXPECT_EQ(warned, c.unsignedWarned) << kept();
    // An unsigned installation is also written to the log, in exactly one line. The other cases
    // log nothing.
    EXPECT_EQ(logged.size(), c.unsignedWarned ? 1u : 0u);
    if (!c.refusal) {
      EXPECT_EQ(dir.read("lib.dll"), "new");
      EXPECT_EQ(dir.read("Progupdate.txt"), "20250105");
      continue;
    }
    EXPECT_NE(kept().find(std::string("Unzip Upd_20250105.zip...\r\n") + c.refusal +
                          " - nothing installed, kept as Upd_20250105.zip.failed\r\n"),
              std::string::npos)
        << kept();
    EXPECT_FALSE(has("lib.dll") || has("Progupdate.txt"));
    EXPECT_TRUE(has("Upd_20250105.zip.failed"));
    EXPECT_EQ(has("Upd_20250105.zip.failed.sig"), hadSignature);
  }
}

// The version is the one the signature covers: a genuinely signed older
// archive renamed to a newer version, or any older one, is refused while a
// newer version is installed, whether "CURR.VER" is there or not.
TEST_F(SignedUpdate, OnlyANewerSignedVersionIsInstalled) {
  // Signed under the name of its version, then renamed with its signature.
  auto archive = [&](const std::string& name, const std::string& mark, const std::string& signedAs) {
    // The file is signed under the name that carries signedAs, because the script takes the
    // version from there. Renaming it afterwards changes what the name says but not what the
    // signature covers.
    const std::string original = "Upd_" + signedAs + ".zip";
    makeZip(dir / original, {{"CONTROL.TXT", "Orv\r\nCOPY n.dll lib.dll\r\n"}, {"n.dll", mark}});
    sign(original, "good", original + ".sig");
    if (original == name) return;
    fs::rename(dir / original, dir / name);
    fs::rename(dir / (original + ".sig"), dir / (name + ".sig"));
  };
  struct Case {
    const char* what;
    const char* currVer;  // nullptr: none
    std::string name, signedAs;
    const char* refusal;  // nullptr: installed
  };
  // All cases begin with 20250107 installed. An archive signed as 20250105 and named 20250109 is
  // refused, because 5 January counts and not the 9th in the name. One signed as 20250108 but
  // named 20250103 installs for the same reason. With 20250112 in CURR.VER even 20250109 is
  // refused, although INSTALLED.VER alone would let it pass.
  const Case cases[] = {
      {"renamed to a newer name", nullptr, "Upd_20250109.zip", "20250105",
       "Zip contains old Version 20250105 (its name says 20250109), installed version 20250107"},
      {"renamed, with CURR.VER", "20250107", "Upd_20250109.zip", "20250105",
       "Zip contains old Version 20250105 (its name says 20250109), installed version 20250107"},
      {"older, without CURR.VER", nullptr, "Upd_20250105.zip", "20250105",
       "Zip contains old Version 20250105, installed version 20250107"},
      {"the installed one again", nullptr, "Upd_20250107.zip", "20250107",
       "Zip contains old Version 20250107, installed version 20250107"},
      {"older than CURR.VER names", "20250112", "Upd_20250109.zip", "20250109",
       "Zip contains old Version 20250109, installed version 20250112"},
      {"newer, named older", nullptr, "Upd_20250103.zip", "20250108", nullptr},
  };
  setKey(publicKey);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears archives, refused ones and signatures alike by their common start. INSTALLED.VER has
    // to go too, or 20250107 could not be installed again as the starting point.
    for (const auto& e : fs::directory_iterator(dir.path()))
      if (e.path().filename().string().rfind("Upd_", 0) == 0) fs::remove(e.path());
    fs::remove(dir / "INSTALLED.VER");
    archive("Upd_20250107.zip", "seven", "20250107");
    run();
    ASSERT_EQ(dir.read("lib.dll"), "seven") << kept();
    ASSERT_EQ(dir.read("INSTALLED.VER"), "20250107");
    // Written after the first run on purpose, since a run removes CURR.VER.
    if (c.currVer) dir.write("CURR.VER", c.currVer);
    archive(c.name, "other", c.signedAs);
    messages.clear();
    run();
    if (!c.refusal) {
      EXPECT_EQ(dir.read("lib.dll"), "other") << kept();
      EXPECT_EQ(dir.read("Progupdate.txt"), c.signedAs);
      EXPECT_EQ(dir.read("INSTALLED.VER"), c.signedAs);
      continue;
    }
    EXPECT_NE(kept().find("Unzip " + c.name + "...\r\n" + c.refusal + " - nothing installed, kept as " +
                          c.name + ".failed\r\n"),
              std::string::npos)
        << kept();
    // The content "seven" shows that the refused archive left the installed file alone, and the
    // version record still belongs to it.
    EXPECT_EQ(dir.read("lib.dll"), "seven");
    EXPECT_EQ(dir.read("INSTALLED.VER"), "20250107");
    EXPECT_TRUE(has((c.name + ".failed").c_str()) && has((c.name + ".failed.sig").c_str()));
  }
}

// The program's own version (its version resource, set at start-up), for
// as long as a test needs it.
struct ScopedOwnVersion {
  // Member initializers run before the constructor's body, so this holds the earlier value before
  // the body replaces it. If none was set, the destructor puts an empty list in its place.
  std::optional<platform::VersionPairs> before = platform::versionResource();
  explicit ScopedOwnVersion(const std::string& version) {
    platform::setVersionResource({{"UpdateVersion", version}});
  }
  ~ScopedOwnVersion() { platform::setVersionResource(before.value_or(platform::VersionPairs{})); }
};

// A folder that records no version (a first installation) has the version
// of the running program: a signed older release is refused there. A record
// that is no version refuses every archive, as nothing can be judged by it.
TEST_F(SignedUpdate, WithoutARecordTheProgramsOwnVersionCountsAndABadRecordRefuses) {
  struct Case {
    const char* what;
    std::map<std::string, std::string> records;  // file, content
    const char* signedAs;
    const char* refusal;  // nullptr: installed
  };
  // With no record, the program's own 20250107 is the measure: 20250105 and 20250107 are refused,
  // 20250108 installs. A record takes precedence even when it is lower, so with 20250104 recorded
  // 20250105 installs. An empty CURR.VER counts as no record, but an empty INSTALLED.VER as a bad
  // one, and a bad INSTALLED.VER is not made up for by a good CURR.VER.
  const Case cases[] = {
      {"older than the program",
       {},
       "20250105",
       "Zip contains old Version 20250105, installed version 20250107"},
      {"older, an empty CURR.VER",
       {{"CURR.VER", "\r\n"}},
       "20250105",
       "Zip contains old Version 20250105, installed version 20250107"},
      {"the program's own version",
       {},
       "20250107",
       "Zip contains old Version 20250107, installed version 20250107"},
      {"newer than the program", {}, "20250108", nullptr},
      {"a recorded version decides", {{"INSTALLED.VER", "20250104"}}, "20250105", nullptr},
      {"INSTALLED.VER no number",
       {{"INSTALLED.VER", "five"}},
       "20250109",
       "Installed version unknown: INSTALLED.VER holds no version number"},
      {"INSTALLED.VER empty",
       {{"INSTALLED.VER", ""}},
       "20250109",
       "Installed version unknown: INSTALLED.VER holds no version number"},
      {"INSTALLED.VER bad beside a good CURR.VER",
       {{"INSTALLED.VER", "4 4"}, {"CURR.VER", "20250103"}},
       "20250109",
       "Installed version unknown: INSTALLED.VER holds no version number"},
      {"CURR.VER no number",
       {{"CURR.VER", "-3"}},
       "20250109",
       "Installed version unknown: CURR.VER holds no version number"},
      {"INSTALLED.VER unreadable",
       {{"INSTALLED.VER/", ""}},
       "20250109",
       "Installed version unknown: INSTALLED.VER cannot be read"},
  };
  setKey(publicKey);
  // Has to live through the whole loop, and its destructor gives the process its earlier version
  // back for the tests that follow.
  const ScopedOwnVersion own("20250107");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    messages.clear();
    // One case makes INSTALLED.VER a folder, which is why remove_all is used for the clean-up.
    for (const auto& e : fs::directory_iterator(dir.path()))
      if (const std::string n = e.path().filename().string();
          n.rfind("Upd_", 0) == 0 || n == "INSTALLED.VER" || n == "CURR.VER" || n == "lib.dll")
        fs::remove_all(e.path());
    for (const auto& [file, text] : c.records) {
      // A name with a slash at the end stands for a folder in this table. It makes a record that
      // exists but cannot be read as a file.
      if (file.back() == '/')
        fs::create_directory(dir / file);  // there, but no file to read
      else
        dir.write(file, text);
    }
    const std::string name = std::string("Upd_") + c.signedAs + ".zip";
    makeZip(dir / name, {{"CONTROL.TXT", "Orv\r\nCOPY n.dll lib.dll\r\n"}, {"n.dll", "new"}});
    sign(name, "good", name + ".sig");
    run();
    if (!c.refusal) {
      EXPECT_EQ(dir.read("lib.dll"), "new") << kept();
      EXPECT_EQ(dir.read("INSTALLED.VER"), c.signedAs);
      continue;
    }
    EXPECT_NE(kept().find("Unzip " + name + "...\r\n" + c.refusal + " - nothing installed, kept as " + name +
                          ".failed\r\n"),
              std::string::npos)
        << kept();
    EXPECT_FALSE(has("lib.dll") || has(name.c_str()));
    EXPECT_TRUE(has((name + ".failed").c_str()) && has((name + ".failed.sig").c_str()));
  }
}

// The archive is read once: a file put in its place after the check is not
// what gets unpacked.
TEST_F(SignedUpdate, AnArchiveSwappedAfterTheCheckIsNotWhatInstalls) {
  // Allowing unsigned archives is what makes this test work: the warning it causes is logged
  // between the check and the unpacking, which gives the hook below its moment to act.
  setKey(publicKey, "ALLOWUNSIGNED=YES\r\n");
  makeZip(dir / "Upd_20250105.zip", {{"CONTROL.TXT", "Orv\r\nCOPY n.dll lib.dll\r\n"}, {"n.dll", "checked"}});
  // The replacement has the same commands and differs in the content of n.dll, so lib.dll tells
  // which archive was unpacked. It waits in the key folder, where the run does not find it.
  makeZip(keys / "swap.zip", {{"CONTROL.TXT", "Orv\r\nCOPY n.dll lib.dll\r\n"}, {"n.dll", "swapped"}});
  // The log line comes when the archive was read and judged, before it unpacks.
  platform::setRuntimeLogHook([this](std::string_view) {
    fs::copy_file(keys / "swap.zip", dir / "Upd_20250105.zip", fs::copy_options::overwrite_existing);
  });
  run();
  EXPECT_EQ(dir.read("lib.dll"), "checked") << kept();
}

TEST_F(SignedUpdate, LocalModeFetchesTheSignatureWithTheArchive) {
  // Without ALLOWUNSIGNED in these settings, an archive fetched without its signature would be
  // refused as "Signature missing". The new lib.dll therefore proves that both files came over.
  setKey(publicKey);
  fs::create_directories(dir / "srv");
  makeZip(dir / "srv" / "Upd_20250106.zip",
          {{"CONTROL.TXT", "Orv\r\nCOPY n.dll lib.dll\r\n"}, {"n.dll", "new"}});
  sign("srv/Upd_20250106.zip", "good", "srv/Upd_20250106.zip.sig");
  run("[USER]\r\nMULTIUSER=YES\r\nMULTITYPE=LOCAL\r\nSERVERPATH=srv\\\r\n");
  EXPECT_EQ(dir.read("lib.dll"), "new");
  // The server keeps both files, and the fetched pair is removed from the program folder after the
  // installation.
  EXPECT_TRUE(has("srv/Upd_20250106.zip") && has("srv/Upd_20250106.zip.sig"));
  EXPECT_FALSE(has("Upd_20250106.zip") || has("Upd_20250106.zip.sig"));
}

TEST(ArchiveVersion, TextAndNumber) {
  // Twelve digits give the first eight, the last four being dropped, while a short number such as
  // 17 stays as it is. A name without digits gives no value, which callers must tell apart from a
  // version.
  EXPECT_EQ(archiveVersion("Upd_123456780000.zip"), "12345678");
  EXPECT_EQ(archiveVersion("Upd_a_17.zip"), "17");
  EXPECT_EQ(archiveVersion("Upd.zip"), std::nullopt);
  // The value exceeds 32 bits, so the number must be held in a wider type. Spaces around it are
  // ignored, but the rest has to be a number throughout: "12a" gives 0, not 12, and so does an
  // empty text.
  EXPECT_EQ(versionNumber(" 9000000000 "), 9000000000);
  EXPECT_EQ(versionNumber("12a"), 0);
  EXPECT_EQ(versionNumber(""), 0);
}

}  // namespace
}  // namespace orv::updater
