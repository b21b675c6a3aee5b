// The real installer program, run offscreen in a program folder of its own.
#include <gtest/gtest.h>
#include <quazip5/quazip.h>
#include <quazip5/quazipfile.h>
#include <quazip5/quazipnewinfo.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <chrono>
#include <filesystem>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "support/TempDir.h"

namespace {
namespace fs = std::filesystem;

struct Ran {
  int code = -1;
  std::string out, err;
};

// Runs a program to its end in folder, with the environment changed as given
// (an empty value removes the variable).
Ran runIn(const fs::path& folder, const QString& program, const QStringList& args,
          const std::vector<std::pair<QString, QString>>& env = {}) {
  QProcess p;
  auto e = QProcessEnvironment::systemEnvironment();
  for (const auto& [k, v] : env) {
    if (v.isEmpty())
      e.remove(k);
    else
      e.insert(k, v);
  }
  p.setProcessEnvironment(e);
  p.setWorkingDirectory(QString::fromStdString(folder.string()));
  p.start(program, args);
  Ran r;
  if (!p.waitForFinished(150000)) {
    ADD_FAILURE() << program.toStdString() << " did not end";
    p.kill();
    p.waitForFinished();
    return r;
  }
  r.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  r.out = p.readAllStandardOutput().toStdString();
  r.err = p.readAllStandardError().toStdString();
  return r;
}

TEST(NivoraProgram, InstallsRestartsWritesDebugLogAndQuits) {
  orv::test::TempDir dir;
  orv::test::TempDir keys;
  const QString key = QString::fromStdString((keys / "update.pem").string());
  ASSERT_EQ(runIn(keys.path(), "openssl", {"genpkey", "-algorithm", "ed25519", "-out", key}).code, 0);
  const Ran publicKey = runIn(keys.path(), ORV_SIGN_SCRIPT, {"--public", key});
  ASSERT_EQ(publicKey.code, 0) << publicKey.err;
  dir.write("Merovant.ini", "[MEROVANT]\r\nDEBUG=YES\r\n[UPDATE]\r\nPROGRAMFILE=Upd\r\nPUBLICKEY=" +
                                publicKey.out.substr(0, publicKey.out.find('\n')) + "\r\n");
  dir.write("Orv.exe", "#!/bin/sh\necho started > restarted.txt\n");
  fs::permissions(dir / "Orv.exe", fs::perms::owner_all);
  {
    QuaZip zip(QString::fromStdString((dir / "Upd_202501042.zip").string()));
    ASSERT_TRUE(zip.open(QuaZip::mdCreate));
    for (const auto& [name, data] :
         {std::pair{"CONTROL.TXT", "Orv\r\nCOPY n.dll lib.dll\r\n"}, {"n.dll", "new"}}) {
      QuaZipFile f(&zip);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly, QuaZipNewInfo(name)));
      f.write(data);
      f.close();
    }
    zip.close();
  }
  ASSERT_EQ(runIn(dir.path(), ORV_SIGN_SCRIPT, {key, "Upd_202501042.zip"}).code, 0);
  dir.write("INSTALLED.VER", "202501041");
  const Ran nivora = runIn(dir.path(), NIVORA_BIN, {}, {{"QT_QPA_PLATFORM", "offscreen"}});
  EXPECT_EQ(nivora.code, 0) << nivora.err;
  // Debug lines only with the switch.
  EXPECT_EQ(nivora.err.find("A.exec"), std::string::npos) << nivora.err;
  EXPECT_EQ(dir.read("lib.dll"), "new");
  EXPECT_EQ(dir.read("Progupdate.txt"), "202501042");
  const std::string log = dir.read("log_XUT.txt");
  EXPECT_NE(log.find("Copy file n.dll\r\n"), std::string::npos);
  EXPECT_NE(log.find("Process >Orv< has Started."), std::string::npos);
  // The restarted program runs detached; poll for its mark.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!fs::exists(dir / "restarted.txt") && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_TRUE(fs::exists(dir / "restarted.txt"));
}

void writeArchive(const fs::path& path, const std::string& mark) {
  QuaZip zip(QString::fromStdString(path.string()));
  ASSERT_TRUE(zip.open(QuaZip::mdCreate));
  for (const auto& [name, data] :
       {std::pair<std::string, std::string>{"CONTROL.TXT", "Orv\r\nCOPY n.dll lib.dll\r\n"},
        {"n.dll", mark}}) {
    QuaZipFile f(&zip);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly, QuaZipNewInfo(QString::fromStdString(name))));
    f.write(data.data(), static_cast<qint64>(data.size()));
    f.close();
  }
  zip.close();
}

// The installed version lasts from one run to the next, without "CURR.VER":
// a genuinely signed older archive is refused, also when it and its
// signature are renamed to a newer version.
TEST(NivoraProgram, AnOlderSignedArchiveIsRefusedInALaterRun) {
  orv::test::TempDir dir;
  orv::test::TempDir keys;
  const QString key = QString::fromStdString((keys / "update.pem").string());
  ASSERT_EQ(runIn(keys.path(), "openssl", {"genpkey", "-algorithm", "ed25519", "-out", key}).code, 0);
  const Ran publicKey = runIn(keys.path(), ORV_SIGN_SCRIPT, {"--public", key});
  ASSERT_EQ(publicKey.code, 0) << publicKey.err;
  dir.write("Merovant.ini", "[MEROVANT]\r\nDEBUG=YES\r\n[UPDATE]\r\nPROGRAMFILE=Upd\r\nPUBLICKEY=" +
                                publicKey.out.substr(0, publicKey.out.find('\n')) + "\r\n");
  dir.write("Orv.exe", "#!/bin/sh\n");
  fs::permissions(dir / "Orv.exe", fs::perms::owner_all);
  for (const char* version : {"202501040", "202501050", "202501070"}) {
    writeArchive(keys / (std::string("Upd_") + version + ".zip"), version);
    ASSERT_EQ(runIn(keys.path(), ORV_SIGN_SCRIPT, {key, QString("Upd_") + version + ".zip"}).code, 0);
  }
  auto place = [&](const std::string& from, const std::string& to) {
    fs::copy_file(keys / from, dir / to);
    fs::copy_file(keys / (from + ".sig"), dir / (to + ".sig"));
  };
  const std::vector<std::pair<QString, QString>> env = {{"QT_QPA_PLATFORM", "offscreen"}};
  dir.write("INSTALLED.VER", "20241231");
  place("Upd_202501070.zip", "Upd_202501070.zip");
  ASSERT_EQ(runIn(dir.path(), NIVORA_BIN, {}, env).code, 0);
  ASSERT_EQ(dir.read("lib.dll"), "202501070");
  EXPECT_FALSE(fs::exists(dir / "CURR.VER"));

  place("Upd_202501050.zip", "Upd_202501050.zip");
  place("Upd_202501040.zip", "Upd_202501090.zip");
  const Ran second = runIn(dir.path(), NIVORA_BIN, {}, env);
  // Nothing installed: a code that says so.
  EXPECT_EQ(second.code, 1) << second.err;
  EXPECT_EQ(dir.read("lib.dll"), "202501070");
  EXPECT_EQ(dir.read("Progupdate.txt"), "202501070");
  for (const char* kept : {"Upd_202501050.zip.failed", "Upd_202501050.zip.failed.sig",
                           "Upd_202501090.zip.failed", "Upd_202501090.zip.failed.sig"})
    EXPECT_TRUE(fs::exists(dir / kept)) << kept;
  const std::string log = dir.read("log_XUT.txt");
  EXPECT_NE(log.find("Zip contains old Version 202501050, installed version 202501070 - nothing installed"),
            std::string::npos)
      << log;
  EXPECT_NE(log.find("Zip contains old Version 202501040 (its name says 202501090), installed version "
                     "202501070 - nothing installed"),
            std::string::npos)
      << log;
  EXPECT_NE(log.find("No update was installed: every update archive was refused."), std::string::npos) << log;
  EXPECT_EQ(log.find("Update complete"), std::string::npos) << log;
}

// A first installation records no version: the program's own counts, so
// its own release and older ones are refused and a newer one installs. A
// record that is no version refuses every archive. Without a display a run
// that installed nothing tells its reasons on standard error and ends.
TEST(NivoraProgram, AFirstInstallationTakesOnlyUpdatesNewerThanItself) {
  orv::test::TempDir dir;
  orv::test::TempDir keys;
  const QString key = QString::fromStdString((keys / "update.pem").string());
  ASSERT_EQ(runIn(keys.path(), "openssl", {"genpkey", "-algorithm", "ed25519", "-out", key}).code, 0);
  const Ran publicKey = runIn(keys.path(), ORV_SIGN_SCRIPT, {"--public", key});
  ASSERT_EQ(publicKey.code, 0) << publicKey.err;
  dir.write("Merovant.ini", "[UPDATE]\r\nPROGRAMFILE=Upd\r\nPUBLICKEY=" +
                                publicKey.out.substr(0, publicKey.out.find('\n')) + "\r\n");
  const long long own = std::stoll(NIVORA_UPDATE_VERSION);
  const std::vector<std::pair<QString, QString>> noDisplay = {
      {"QT_QPA_PLATFORM", ""}, {"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}};
  // One archive signed as version v, in the program folder.
  auto place = [&](const std::string& v) {
    const std::string name = "Upd_" + v + ".zip";
    writeArchive(keys / name, v);
    const Ran s = runIn(keys.path(), ORV_SIGN_SCRIPT, {key, QString::fromStdString(name)});
    ASSERT_EQ(s.code, 0) << s.err;
    fs::copy_file(keys / name, dir / name);
    fs::copy_file(keys / (name + ".sig"), dir / (name + ".sig"));
  };
  // Older: a release of the last day of 2024 (one less than the program's
  // own could name no date).
  const std::string older = "202412310";
  place(older);
  place(std::to_string(own));
  const Ran refused = runIn(dir.path(), NIVORA_BIN, {}, noDisplay);
  EXPECT_EQ(refused.code, 1);
  for (const std::string& v : {older, std::to_string(own)})
    EXPECT_NE(refused.err.find("Zip contains old Version " + v + ", installed version " +
                               std::to_string(own) + " - nothing installed"),
              std::string::npos)
        << refused.err;
  EXPECT_NE(refused.err.find("nivora: No update was installed: every update archive was refused.\n"),
            std::string::npos)
      << refused.err;
  EXPECT_FALSE(fs::exists(dir / "lib.dll") || fs::exists(dir / "INSTALLED.VER"));

  dir.write("INSTALLED.VER", "new");
  place(std::to_string(own + 1));
  const Ran unreadable = runIn(dir.path(), NIVORA_BIN, {}, noDisplay);
  EXPECT_EQ(unreadable.code, 1);
  EXPECT_NE(unreadable.err.find("Installed version unknown: INSTALLED.VER holds no version number - nothing "
                                "installed, kept as Upd_" +
                                std::to_string(own + 1) + ".zip.failed"),
            std::string::npos)
      << unreadable.err;
  EXPECT_FALSE(fs::exists(dir / "lib.dll"));

  fs::remove(dir / "INSTALLED.VER");
  fs::remove(dir / ("Upd_" + std::to_string(own + 1) + ".zip.failed"));
  fs::remove(dir / ("Upd_" + std::to_string(own + 1) + ".zip.failed.sig"));
  place(std::to_string(own + 1));
  const Ran newer = runIn(dir.path(), NIVORA_BIN, {}, noDisplay);
  EXPECT_EQ(newer.code, 0) << newer.err;
  EXPECT_EQ(dir.read("lib.dll"), std::to_string(own + 1));
  EXPECT_EQ(dir.read("INSTALLED.VER"), std::to_string(own + 1));

  // A build left at its default carries its date in the form archive names
  // give; releases named by date alone (8 digits) compare as the same dates.
  if (std::string_view(NIVORA_UPDATE_VERSION).size() != 9) return;
  fs::remove(dir / "INSTALLED.VER");
  for (const char* v : {"202501010", "20250101", "209901010", "20990102"}) place(v);
  const Ran dated = runIn(dir.path(), NIVORA_BIN, {}, noDisplay);
  EXPECT_EQ(dated.code, 0) << dated.err;
  // The older two are refused and kept aside, the newer two installed.
  for (const char* v : {"202501010", "20250101"})
    EXPECT_TRUE(fs::exists(dir / ("Upd_" + std::string(v) + ".zip.failed"))) << v;
  EXPECT_EQ(dir.read("lib.dll"), "20990102");
  EXPECT_EQ(dir.read("INSTALLED.VER"), "20990102");
}

// A version is a date of 8 digits or a date and its digit (9): an archive
// signed or named with another is refused and nothing is recorded; a record
// of another form counts as none, so the program's own version decides; a
// newer release of either form is taken over a record of the other. The
// signing script signs no other.
TEST(NivoraProgram, OnlyVersionsOfTheTwoFormsAreJudged) {
  orv::test::TempDir keys;
  const QString key = QString::fromStdString((keys / "update.pem").string());
  ASSERT_EQ(runIn(keys.path(), "openssl", {"genpkey", "-algorithm", "ed25519", "-out", key}).code, 0);
  const Ran publicKey = runIn(keys.path(), ORV_SIGN_SCRIPT, {"--public", key});
  ASSERT_EQ(publicKey.code, 0) << publicKey.err;
  const std::string own = NIVORA_UPDATE_VERSION;
  const std::vector<std::pair<QString, QString>> noDisplay = {
      {"QT_QPA_PLATFORM", ""}, {"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}};
  struct Case {
    const char* what;
    const char* recorded;  // INSTALLED.VER, nullptr: none
    std::string name;      // the archive in the program folder
    const char* signedAs;  // nullptr: unsigned, where the settings allow it
    std::string refusal;   // empty: installed
  };
  const Case cases[] = {
      {"signed with ten digits", nullptr, "Upd.zip", "2025010100",
       "Signed version 2025010100 is no version: a version is a date of 8 digits (YYYYMMDD) or 9 with its "
       "digit"},
      {"signed with a date that is none", nullptr, "Upd.zip", "202513010",
       "Signed version 202513010 is no version: its first 8 digits are no date"},
      {"signed with February 30", nullptr, "Upd.zip", "202702300",
       "Signed version 202702300 is no version: its first 8 digits are no date"},
      {"unsigned, named with April 31", nullptr, "Upd_20270431.zip", nullptr,
       "Version 20270431 of the archive name is no version: its first 8 digits are no date"},
      {"signed with the date that stands for never", nullptr, "Upd.zip", "999912310",
       "Signed version 999912310 is no version: its year lies past 2099"},
      {"a record of the date that stands for never keeps no update out", "99991231", "Upd.zip", "209901010",
       ""},
      {"a leap day over a record of 2095", "20950101", "Upd.zip", "20960229", ""},
      {"unsigned, named with thirteen digits", nullptr, "Upd_2025010100001.zip", nullptr,
       "Version 2025010100001 of the archive name is no version"},
      {"a record of seven digits, a release of 2025", "2025010", "Upd.zip", "20250101",
       "Zip contains old Version 20250101, installed version " + own},
      {"a record of 0, a release of 2025", "0", "Upd.zip", "202501010",
       "Zip contains old Version 202501010, installed version " + own},
      {"a record of ten digits, a release of 2099", "2025010100", "Upd.zip", "209901010", ""},
      {"a 9-digit release over an 8-digit record", "20990101", "Upd.zip", "209901020", ""},
      {"an 8-digit release over a 9-digit record", "209901010", "Upd.zip", "20990102", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    orv::test::TempDir dir;
    dir.write("Merovant.ini", "[UPDATE]\r\nPROGRAMFILE=Upd\r\nALLOWUNSIGNED=YES\r\nPUBLICKEY=" +
                                  publicKey.out.substr(0, publicKey.out.find('\n')) + "\r\n");
    if (c.recorded) dir.write("INSTALLED.VER", c.recorded);
    writeArchive(dir / c.name, "new");
    if (c.signedAs) {
      // Signed as the script signs, with a version it would refuse.
      const std::string archive = (dir / c.name).string(), message = (keys / "message").string();
      const Ran signedNow =
          runIn(keys.path(), "sh",
                {"-c", QString::fromStdString(
                           "printf 'Orvessa update\\nversion %s\\nsha256 %s\\n' " + std::string(c.signedAs) +
                           " $(openssl dgst -sha256 -r '" + archive + "' | cut -d' ' -f1) > '" + message +
                           "' && openssl pkeyutl -sign -rawin -inkey '" + key.toStdString() + "' -in '" +
                           message + "' -out '" + message + ".sig' && { cat '" + message +
                           ".sig'; printf %s " + c.signedAs + "; } > '" + archive + ".sig'")});
      ASSERT_EQ(signedNow.code, 0) << signedNow.err;
    }
    const Ran nivora = runIn(dir.path(), NIVORA_BIN, {}, noDisplay);
    if (c.refusal.empty()) {
      EXPECT_EQ(nivora.code, 0) << nivora.err;
      EXPECT_EQ(dir.read("lib.dll"), "new");
      EXPECT_EQ(dir.read("INSTALLED.VER"), c.signedAs);
      continue;
    }
    EXPECT_EQ(nivora.code, 1);
    EXPECT_NE(nivora.err.find(c.refusal), std::string::npos) << nivora.err;
    EXPECT_NE(nivora.err.find("nothing installed, kept as " + c.name + ".failed"), std::string::npos)
        << nivora.err;
    EXPECT_FALSE(fs::exists(dir / "lib.dll"));
    EXPECT_EQ(fs::exists(dir / "INSTALLED.VER") ? dir.read("INSTALLED.VER") : std::string(),
              c.recorded ? c.recorded : "");
  }

  // The signing script refuses to sign a version of neither form.
  writeArchive(keys / "Upd_2025010100001.zip", "new");
  for (const QStringList& args : {QStringList{key, "Upd_2025010100001.zip"},
                                  QStringList{"--version", "2025010100", key, "Upd_2025010100001.zip"},
                                  QStringList{"--version", "20251301", key, "Upd_2025010100001.zip"},
                                  QStringList{"--version", "20270231", key, "Upd_2025010100001.zip"},
                                  QStringList{"--version", "202704310", key, "Upd_2025010100001.zip"}}) {
    SCOPED_TRACE(args.join(' ').toStdString());
    const Ran refused = runIn(keys.path(), ORV_SIGN_SCRIPT, args);
    EXPECT_EQ(refused.code, 1);
    EXPECT_NE(refused.err.find("is no version for Upd_2025010100001.zip"), std::string::npos) << refused.err;
    EXPECT_FALSE(fs::exists(keys / "Upd_2025010100001.zip.sig"));
  }
  const Ran taken =
      runIn(keys.path(), ORV_SIGN_SCRIPT, {"--version", "202402290", key, "Upd_2025010100001.zip"});
  EXPECT_EQ(taken.code, 0) << taken.err;
}

TEST(NivoraProgram, HelpPrintsTheUsageAndEnds) {
  orv::test::TempDir dir;
  for (const char* option : {"--help", "-h"}) {
    SCOPED_TRACE(option);
    const Ran r = runIn(dir.path(), NIVORA_BIN, {option}, {{"QT_QPA_PLATFORM", ""}, {"DISPLAY", ""}});
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out.rfind("Usage: nivora", 0), 0u) << r.out;
    EXPECT_NE(r.out.find("--debug"), std::string::npos);
    EXPECT_EQ(r.err, "");
  }
  EXPECT_TRUE(fs::is_empty(dir.path()));
}

// Started where there is nothing to install and no display: one line on
// standard error, a code that is not 0, and no window waiting for anyone.
TEST(NivoraProgram, WithoutAnUpdateFileItSaysSoOnceAndEnds) {
  orv::test::TempDir dir;
  const std::vector<std::pair<QString, QString>> noDisplay = {
      {"QT_QPA_PLATFORM", ""}, {"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}};
  const Ran quiet = runIn(dir.path(), NIVORA_BIN, {}, noDisplay);
  EXPECT_EQ(quiet.code, 1);
  // Qt may add its own warnings about the environment; the program's line comes once.
  const std::string line = "nivora: No update file(s) found -- ERROR.\n";
  const size_t at = quiet.err.find(line);
  EXPECT_NE(at, std::string::npos) << quiet.err;
  EXPECT_EQ(quiet.err.find(line, at + 1), std::string::npos) << quiet.err;
  EXPECT_EQ(quiet.err.find("A.exec"), std::string::npos) << quiet.err;
  EXPECT_EQ(quiet.out, "");

  const Ran debug = runIn(dir.path(), NIVORA_BIN, {"--debug"}, noDisplay);
  EXPECT_EQ(debug.code, 1);
  EXPECT_NE(debug.err.find("A.exec"), std::string::npos) << debug.err;
  EXPECT_NE(debug.err.find("nivora: No update file(s) found -- ERROR.\n"), std::string::npos);
}

}  // namespace
