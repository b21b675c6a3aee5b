// The real installer program, run offscreen in a program folder of its own.
#include <gtest/gtest.h>
#include <quazip5/quazip.h>
#include <quazip5/quazipfile.h>
#include <quazip5/quazipnewinfo.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <chrono>
#include <filesystem>
#include <thread>

#include "support/TempDir.h"

namespace {
namespace fs = std::filesystem;

TEST(NivoraProgram, InstallsRestartsWritesDebugLogAndQuits) {
  orv::test::TempDir dir;
  dir.write("Merovant.ini", "[MEROVANT]\r\nDEBUG=YES\r\n[UPDATE]\r\nPROGRAMFILE=Upd\r\n");
  dir.write("Orv.exe", "#!/bin/sh\necho started > restarted.txt\n");
  fs::permissions(dir / "Orv.exe", fs::perms::owner_all);
  {
    QuaZip zip(QString::fromStdString((dir / "Upd_42.zip").string()));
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
  QProcess nivora;
  auto env = QProcessEnvironment::systemEnvironment();
  env.insert("QT_QPA_PLATFORM", "offscreen");
  nivora.setProcessEnvironment(env);
  nivora.setWorkingDirectory(QString::fromStdString(dir.path().string()));
  nivora.start(QStringLiteral(NIVORA_BIN), QStringList());
  ASSERT_TRUE(nivora.waitForFinished(150000));
  EXPECT_EQ(nivora.exitCode(), 0);
  EXPECT_EQ(dir.read("lib.dll"), "new");
  EXPECT_EQ(dir.read("Progupdate.txt"), "42");
  const std::string log = dir.read("log_XUT.txt");
  EXPECT_NE(log.find("Copy file n.dll\r\n"), std::string::npos);
  EXPECT_NE(log.find("Process >Orv< has Started."), std::string::npos);
  // The restarted program runs detached; poll for its mark.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!fs::exists(dir / "restarted.txt") && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_TRUE(fs::exists(dir / "restarted.txt"));
}

}  // namespace
