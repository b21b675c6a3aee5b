#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "support/TempDir.h"
#include "updater/IniText.h"
#include "updater/ZipFile.h"

namespace orv::updater {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

// Archives made by Python's zipfile module, which writes any entry name and
// attribute it is given, so hostile archives can be crafted.
const char* kMakeArchives = R"PY(
import os, sys, zipfile
out = sys.argv[1]
def make(name, entries, **kw):
    with zipfile.ZipFile(os.path.join(out, name), "w", zipfile.ZIP_DEFLATED) as z:
        for e in entries:
            if isinstance(e, zipfile.ZipInfo):
                z.writestr(e, kw.get("data", b"payload"))
            else:
                n, d = e
                z.writestr(n, d)
make("good.zip", [("PROG.EXE", b"new program"), ("sub/readme.txt", b"read me"), ("docs/", b"")])
make("twofolders.zip", [("a/x.txt", b"first"), ("b/x.txt", b"second")])
make("foldersonly.zip", [("a/", b""), ("a/b/", b"")])
make("empty.zip", [])
for tag, hostile in [("dotdot", "../x"), ("backslash", "a\\..\\..\\x"), ("drive", "C:x"),
                     ("absolute", "/tmp/x"), ("dot", "a/./x"), ("control", "a\x01b"),
                     ("longname", "n" * 300)]:
    make(tag + ".zip", [("ok.txt", b"harmless"), (hostile, b"escaped")])
link = zipfile.ZipInfo("link")
link.create_system = 3
link.external_attr = 0o120777 << 16
make("symlink.zip", [("ok.txt", b"harmless"), link], data=b"/etc/passwd")
make("encrypted.zip", [("secret.txt", b"sealed")])
raw = bytearray(open(os.path.join(out, "encrypted.zip"), "rb").read())
raw[6] |= 1
raw[raw.find(b"PK\x01\x02") + 8] |= 1
open(os.path.join(out, "encrypted.zip"), "wb").write(raw)
make("big.zip", [("big.bin", b"\0" * (2 << 20))])
with zipfile.ZipFile(os.path.join(out, "crc.zip"), "w", zipfile.ZIP_STORED) as z:
    z.writestr("data.bin", b"0123456789" * 100)
raw = bytearray(open(os.path.join(out, "crc.zip"), "rb").read())
at = raw.find(b"0123456789")
raw[at + 500] ^= 0x01
open(os.path.join(out, "crc.zip"), "wb").write(raw)
good = open(os.path.join(out, "good.zip"), "rb").read()
open(os.path.join(out, "truncated.zip"), "wb").write(good[: len(good) // 2])
open(os.path.join(out, "notzip.zip"), "wb").write(b"this is not a zip archive at all")
)PY";

std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> namesIn(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& e : fs::recursive_directory_iterator(folder))
    names.push_back(fs::relative(e.path(), folder));
  std::sort(names.begin(), names.end());
  return names;
}

class ZipFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(archives());
    fs::create_directories(dest());
    fs::create_directories(outside());
    TempDir scripts;
    scripts.write("make.py", kMakeArchives);
    std::string command = "python3 '" + (scripts / "make.py").string() + "' '" + archives().string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
  }
  // One level below the temporary folder, so an escape upwards still lands
  // where the test can see it, never in the shared temporary folder.
  fs::path root() const { return dir_ / "root"; }
  fs::path archives() const { return root() / "archives"; }
  fs::path dest() const { return root() / "work" / "dest"; }
  fs::path outside() const { return root() / "work" / "outside"; }
  std::string archive(const char* name) const { return (archives() / name).string(); }

  TempDir dir_;
};

TEST_F(ZipFileTest, HostileArchivesAreRefusedBeforeAnythingIsWritten) {
  struct Case {
    const char* archive;
    bool keepPaths;
    bool makeFolders;
    int error;
  } cases[] = {
      {"dotdot.zip", false, false, ZipError::kEntryRefused},
      {"dotdot.zip", true, true, ZipError::kEntryRefused},
      {"backslash.zip", true, true, ZipError::kEntryRefused},
      {"drive.zip", false, false, ZipError::kEntryRefused},
      {"absolute.zip", true, false, ZipError::kEntryRefused},
      {"dot.zip", true, true, ZipError::kEntryRefused},
      {"control.zip", false, false, ZipError::kEntryRefused},
      {"symlink.zip", false, false, ZipError::kEntryRefused},
      {"encrypted.zip", false, false, ZipError::kEntryRefused},
      // QuaZip hands such names back empty; they must not reach the unpacking.
      {"longname.zip", false, false, ZipError::kEntryRefused},
      {"longname.zip", true, true, ZipError::kEntryRefused},
      {"truncated.zip", false, false, ZipError::kOpenFailed},
      {"notzip.zip", false, false, ZipError::kOpenFailed},
      // QuaZip does not open an archive without entries.
      {"empty.zip", false, false, ZipError::kOpenFailed},
      {"missing.zip", false, false, ZipError::kArchiveMissing},
  };
  for (const Case& c : cases) {
    ZipFile zip;
    EXPECT_FALSE(zip.extract(archive(c.archive), dest().string(), c.keepPaths, c.makeFolders)) << c.archive;
    EXPECT_EQ(zip.error(), c.error) << c.archive;
    EXPECT_EQ(namesIn(root() / "work"), (std::vector<std::string>{"dest", "outside"})) << c.archive;
  }
  EXPECT_FALSE(fs::exists(root() / "x"));
  EXPECT_FALSE(fs::exists(dir_ / "x"));
}

// The bytes held are the bytes unpacked, whatever the file holds by then.
TEST_F(ZipFileTest, ArchiveInMemoryIsTestedAndUnpackedWithoutTheFile) {
  const std::string bytes = slurp(archives() / "good.zip");
  fs::copy_file(archives() / "notzip.zip", archives() / "good.zip", fs::copy_options::overwrite_existing);
  const QByteArray data(bytes.data(), static_cast<int>(bytes.size()));
  ZipFile zip;
  EXPECT_TRUE(zip.testData(data));
  ASSERT_TRUE(zip.extractData(data, dest().string(), false, false)) << zip.error();
  EXPECT_EQ(slurp(dest() / "PROG.EXE"), "new program");
  EXPECT_EQ(slurp(dest() / "readme.txt"), "read me");

  const std::string longName = slurp(archives() / "longname.zip");
  ZipFile refusing;
  EXPECT_FALSE(refusing.extractData(QByteArray(longName.data(), static_cast<int>(longName.size())),
                                    dest().string(), false, false));
  EXPECT_EQ(refusing.error(), ZipError::kEntryRefused);
  EXPECT_EQ(refusing.refusal().rfind("an entry name is longer than 255 bytes (nnn", 0), 0u)
      << refusing.refusal();
  EXPECT_FALSE(ZipFile().testData(QByteArray("PK not an archive")));
}

TEST_F(ZipFileTest, ExtractsBareNamesAndReplacesWholeFiles) {
  std::ofstream(dest() / "prog.exe") << "an old and much longer program file";
  ZipFile zip;
  ASSERT_TRUE(zip.extract(archive("good.zip"), dest().string(), false, false));
  EXPECT_EQ(zip.error(), 0);
  EXPECT_EQ(zip.zipError(), 0);
  // The existing name is found without regard to case and fully replaced.
  EXPECT_EQ(namesIn(dest()), (std::vector<std::string>{"prog.exe", "readme.txt"}));
  EXPECT_EQ(slurp(dest() / "prog.exe"), "new program");

  ZipFile same;
  ASSERT_TRUE(same.extract(archive("twofolders.zip"), dest().string(), false, false));
  EXPECT_EQ(slurp(dest() / "x.txt"), "second");

  ZipFile kept;
  ASSERT_TRUE(kept.extract(archive("good.zip"), outside().string(), true, true));
  EXPECT_EQ(namesIn(outside()), (std::vector<std::string>{"PROG.EXE", "docs", "sub", "sub/readme.txt"}));
}

TEST_F(ZipFileTest, FolderOnlyArchivesAndMissingDestination) {
  ZipFile folders;
  EXPECT_TRUE(folders.extract(archive("foldersonly.zip"), dest().string(), false, false));
  EXPECT_TRUE(namesIn(dest()).empty());
  ZipFile made;
  EXPECT_TRUE(made.extract(archive("foldersonly.zip"), dest().string(), true, true));
  EXPECT_EQ(namesIn(dest()), (std::vector<std::string>{"a", "a/b"}));

  ZipFile nowhere;
  EXPECT_FALSE(nowhere.extract(archive("good.zip"), (root() / "no-such").string(), false, false));
  EXPECT_EQ(nowhere.error(), 0);
}

TEST_F(ZipFileTest, PlantedLinksAreNeverWrittenThrough) {
  std::ofstream(outside() / "victim.txt") << "keep";
  fs::create_symlink(outside() / "victim.txt", dest() / "PROG.EXE");
  fs::create_directory_symlink(outside(), dest() / "sub");

  ZipFile bare;
  ASSERT_TRUE(bare.extract(archive("good.zip"), dest().string(), false, false));
  EXPECT_FALSE(fs::is_symlink(dest() / "PROG.EXE"));
  EXPECT_EQ(slurp(dest() / "PROG.EXE"), "new program");
  EXPECT_EQ(slurp(outside() / "victim.txt"), "keep");

  // "sub" leads outside: keeping paths would put readme.txt there.
  ZipFile kept;
  EXPECT_FALSE(kept.extract(archive("good.zip"), dest().string(), true, true));
  EXPECT_EQ(kept.error(), ZipError::kTargetOutside);
  EXPECT_EQ(namesIn(outside()), (std::vector<std::string>{"victim.txt"}));
}

TEST_F(ZipFileTest, DamagedDataLeavesTheOldFileAndNoPartialOne) {
  std::ofstream(dest() / "data.bin") << "old";
  ZipFile tester;
  EXPECT_FALSE(tester.testArchive(archive("crc.zip")));
  EXPECT_EQ(tester.error(), ZipError::kEntryDamaged);
  EXPECT_NE(tester.zipError(), 0);

  ZipFile zip;
  EXPECT_FALSE(zip.extract(archive("crc.zip"), dest().string(), false, false));
  EXPECT_EQ(zip.error(), ZipError::kEntryDamaged);
  EXPECT_EQ(namesIn(dest()), (std::vector<std::string>{"data.bin"}));
  EXPECT_EQ(slurp(dest() / "data.bin"), "old");

  ZipFile whole;
  EXPECT_TRUE(whole.testArchive(archive("good.zip")));
  EXPECT_TRUE(namesIn(outside()).empty());
}

TEST_F(ZipFileTest, LimitsCapEntriesAndUnpackedBytes) {
  struct Case {
    const char* archive;
    ZipLimits limits;
  } cases[] = {
      {"big.zip", {20000, 1 << 20}},
      {"good.zip", {2, int64_t{1} << 30}},
  };
  for (const Case& c : cases) {
    ZipFile zip;
    zip.setLimits(c.limits);
    EXPECT_FALSE(zip.extract(archive(c.archive), dest().string(), false, false)) << c.archive;
    EXPECT_EQ(zip.error(), ZipError::kOverLimit) << c.archive;
    EXPECT_TRUE(namesIn(dest()).empty()) << c.archive;
  }
  ZipFile defaults;
  EXPECT_TRUE(defaults.extract(archive("big.zip"), dest().string(), false, false));
}

TEST(ZipLimits, ReadFromSettingsWithDefaults) {
  TempDir dir;
  dir.write("a.ini", "[UPDATE]\r\nUNZIPMAXFILES=5\r\nUNZIPMAXMB=2\r\n");
  dir.write("b.ini", "[UPDATE]\r\nUNZIPMAXFILES=-1\r\nUNZIPMAXMB=lots\r\n");
  ZipLimits set = ZipLimits::fromIni(IniText((dir / "a.ini").string()));
  EXPECT_EQ(set.maxEntries, 5);
  EXPECT_EQ(set.maxTotalBytes, 2 << 20);
  ZipLimits bad = ZipLimits::fromIni(IniText((dir / "b.ini").string()));
  EXPECT_EQ(bad.maxEntries, ZipLimits{}.maxEntries);
  EXPECT_EQ(bad.maxTotalBytes, ZipLimits{}.maxTotalBytes);
}

TEST_F(ZipFileTest, ReadOnlyDestinationFailsWithoutWriting) {
  if (geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
  fs::permissions(dest(), fs::perms::owner_read | fs::perms::owner_exec);
  ZipFile zip;
  EXPECT_FALSE(zip.extract(archive("good.zip"), dest().string(), false, false));
  fs::permissions(dest(), fs::perms::owner_all);
  EXPECT_TRUE(namesIn(dest()).empty());
}

TEST_F(ZipFileTest, AddReplaceAndRemoveEntries) {
  test::ScopedCwd cwd(dir_.path());
  std::ofstream("a.txt") << "first a";
  std::ofstream("b.txt") << "bee";
  fs::create_directory("in");
  std::ofstream("in/c.txt") << "sea";

  ZipFile zip;
  ASSERT_TRUE(zip.addFiles({"a.txt", "b.txt", "in\\c.txt"}, "made.zip", false, false));
  EXPECT_EQ(zip.fileList("made.zip", true), (std::vector<std::string>{"a.txt", "b.txt", "c.txt"}));

  std::ofstream("a.txt") << "second a";
  ASSERT_TRUE(zip.addFile("A.TXT", "made.zip", true, false));
  EXPECT_EQ(zip.fileList("made.zip", true), (std::vector<std::string>{"b.txt", "c.txt", "A.TXT"}));

  ASSERT_TRUE(zip.removeFile("B.TXT", "made.zip", true));
  EXPECT_EQ(zip.fileList("made.zip", true), (std::vector<std::string>{"c.txt", "A.TXT"}));
  for (const auto& e : fs::directory_iterator(dir_.path()))
    EXPECT_NE(e.path().filename().string().rfind("Temp", 0), 0u) << e.path();

  // A second reader agrees the archive is whole.
  EXPECT_EQ(
      std::system(
          "python3 -c \"import zipfile,sys; sys.exit(zipfile.ZipFile('made.zip').testzip() is not None)\""),
      0);
  fs::create_directory("out");
  ASSERT_TRUE(zip.extract("made.zip", "out\\", false, false));
  EXPECT_EQ(slurp("out/A.TXT"), "second a");
  EXPECT_EQ(slurp("out/c.txt"), "sea");

  struct Case {
    const char* file;
    int error;
  } failures[] = {{"missing.txt", ZipError::kFileMissing}};
  for (const Case& c : failures) {
    ZipFile adder;
    EXPECT_FALSE(adder.addFile(c.file, "made.zip", false, false));
    EXPECT_EQ(adder.error(), c.error);
  }
  EXPECT_EQ(zip.fileList("made.zip", true).size(), 2u) << "a failed add keeps the archive";
}

}  // namespace
}  // namespace orv::updater
