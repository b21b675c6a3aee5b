#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zip.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <random>

#include "support/ShopUsers.h"
#include "support/TempDir.h"
#include "util/LogCapture.h"
#include "util/SettingsFixture.h"
#include "util/ZipArchive.h"

namespace fs = std::filesystem;
using namespace orv;
using namespace orv::util;
using orv::test::ScopedCwd;
using orv::test::TempDir;

namespace {

// An archive written with the given raw entry names, as another tool may write it.
void writeRawZip(const fs::path& path, const std::vector<std::pair<std::string, std::string>>& entries) {
  int err = 0;
  zip_t* z = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
  ASSERT_NE(z, nullptr);
  for (const auto& [name, data] : entries) {
    char* copy = static_cast<char*>(malloc(data.size() + 1));
    memcpy(copy, data.data(), data.size());
    zip_source_t* src = zip_source_buffer(z, copy, data.size(), 1);
    ASSERT_GE(zip_file_add(z, name.c_str(), src, ZIP_FL_ENC_RAW), 0);
  }
  ASSERT_EQ(zip_close(z), 0);
}

}  // namespace

TEST(Zip, PacksAndExtractsWithDefaultArchiveName) {
  TempDir tmp;
  ScopedCwd cwd(tmp.path());
  tmp.write("ORDERS.DBF", "orders");
  tmp.write("data.v1/x", "");
  ASSERT_TRUE(ZIPFILE("ORDERS.DBF"));
  EXPECT_TRUE(fs::exists(tmp / "ORDERS.ZIP"));
  EXPECT_EQ(VIEWZIP("ORDERS.ZIP"), std::vector<std::string>{"ORDERS.DBF"});
  EXPECT_TRUE(TESTUNZIP("ORDERS.ZIP"));

  fs::create_directory(tmp / "OUT");
  EXPECT_EQ(UNZIPFILE("ORDERS.ZIP", "OUT\\"), std::vector<std::string>{"ORDERS.DBF"});
  EXPECT_EQ(UNZIPFILE("ORDERS.ZIP", "OUT", true), std::vector<std::string>{"OUT\\ORDERS.DBF"});
  EXPECT_EQ(tmp.read("OUT/ORDERS.DBF"), "orders");
  // No message file is left behind.
  for (const auto& e : fs::directory_iterator(tmp.path()))
    EXPECT_NE(e.path().extension(), ".TMP") << e.path();
}

// Names with umlauts (program text, OEM): the archive and the extracted file
// on disk and the entry inside carry the letters the user reads (UTF-8, so
// another tool shows them), and the program lists the entry in its own text.
// A file an archive's entry replaces in the shop's shared folder, unpacked
// by another user of the shop: the shop's group keeps reading and writing it.
TEST(Zip, AnUnpackedFileTakesTheRightsOfTheOneItReplaces) {
  const std::optional<orv::test::ShopUsers> users = orv::test::shopUsers();
  if (!users) GTEST_SKIP() << "needs root to make the shop's system users";
  TempDir tmp;
  ScopedCwd cwd(tmp.path());
  tmp.write("ORDERS.DBF", "orders");
  ASSERT_TRUE(ZIPFILE("ORDERS.DBF"));
  tmp.write("OUT/ORDERS.DBF", "older");
  orv::test::makeShopFolder(tmp.path(), users->first.uid, users->shop, 0660, false);
  {
    const orv::test::ActingAs second(users->second);
    EXPECT_EQ(UNZIPFILE("ORDERS.ZIP", "OUT\\"), std::vector<std::string>{"ORDERS.DBF"});
  }
  EXPECT_EQ(tmp.read("OUT/ORDERS.DBF"), "orders");
  struct stat st {};
  ASSERT_EQ(::lstat((tmp / "OUT/ORDERS.DBF").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0660u);
  EXPECT_EQ(st.st_gid, users->shop);
}

TEST(Zip, NamesWithUmlautsKeepTheirLetters) {
  TempDir tmp;
  ScopedCwd cwd(tmp.path());
  tmp.write("M\u00fcller-Wei\u00df.ini", "order");
  const std::string file = "M\x81ller-Wei\xe1.ini";  // "Müller-Weiß.ini"
  ASSERT_TRUE(ZIPFILE(std::vector<std::string>{file}, "Auftr\x84ge.zip"));
  ASSERT_TRUE(fs::is_regular_file(tmp / "Auftr\u00e4ge.zip"));
  int err = 0;
  zip_t* z = zip_open((tmp / "Auftr\u00e4ge.zip").c_str(), ZIP_RDONLY, &err);
  ASSERT_NE(z, nullptr);
  EXPECT_STREQ(zip_get_name(z, 0, ZIP_FL_ENC_RAW), "M\u00fcller-Wei\u00df.ini");
  zip_close(z);
  EXPECT_EQ(VIEWZIP("Auftr\x84ge.zip"), std::vector<std::string>{file});
  EXPECT_TRUE(TESTUNZIP("Auftr\x84ge.zip"));
  fs::create_directory(tmp / "OUT");
  EXPECT_EQ(UNZIPFILE("Auftr\x84ge.zip", "OUT\\"), std::vector<std::string>{file});
  EXPECT_EQ(tmp.read("OUT/M\u00fcller-Wei\u00df.ini"), "order");
}

TEST(Zip, DefaultArchiveNameCutsAtFirstDot) {
  TempDir tmp;
  ScopedCwd cwd(tmp.path());
  tmp.write("NODOT", "a");
  tmp.write("dir.v1/file.txt", "b");
  EXPECT_TRUE(ZIPFILE("NODOT"));
  EXPECT_TRUE(fs::exists(tmp / "ZIP"));
  EXPECT_TRUE(ZIPFILE("dir.v1\\file.txt"));
  EXPECT_TRUE(fs::exists(tmp / "dir.ZIP"));
}

TEST(Zip, MissingFileCreatesNothing) {
  TempDir tmp;
  ScopedCwd cwd(tmp.path());
  tmp.write("A.TXT", "a");
  orv::test::LogCapture log;
  EXPECT_FALSE(ZIPFILE(std::vector<std::string>{"A.TXT", "B.TXT"}, "X.ZIP"));
  EXPECT_FALSE(fs::exists(tmp / "X.ZIP"));
  EXPECT_TRUE(log.contains("B.TXT"));
}

TEST(Zip, ExtendsAndReplacesEntries) {
  TempDir tmp;
  ScopedCwd cwd(tmp.path());
  tmp.write("A.TXT", "one");
  tmp.write("sub/B.TXT", "two");
  ASSERT_TRUE(ZIPFILE(std::vector<std::string>{"A.TXT", " sub\\B.TXT "}, "ARC.ZIP"));
  tmp.write("a.txt", "three");  // same entry name in another case replaces it
  ASSERT_TRUE(ZIPFILE("a.txt", "ARC.ZIP"));
  auto details = VIEWZIPDETAILS("ARC.ZIP");
  ASSERT_EQ(details.size(), 2u);
  EXPECT_EQ(details[1][0], "B.TXT");  // no folder names stored
  EXPECT_EQ(details[1][1], "3");
  fs::create_directory(tmp / "OUT");
  UNZIPFILE("ARC.ZIP", "OUT");
  EXPECT_EQ(tmp.read("OUT/A.TXT"), "three");
}

TEST(Zip, ExtractionRefusesEntriesLeavingTheTarget) {
  TempDir tmp;
  ScopedCwd cwd(tmp.path());
  fs::create_directories(tmp / "target");
  writeRawZip(tmp / "evil.zip", {{"../escaped.txt", "x"},
                                 {"/tmp/orv-abs-entry.txt", "x"},
                                 {"sub/../../up.txt", "x"},
                                 {"C:\\win.txt", "x"},
                                 {"ok/good.txt", "fine"}});
  orv::test::LogCapture log;
  for (bool restore : {false, true}) {
    auto names = UNZIPFILE("evil.zip", "target\\", false, restore);
    EXPECT_EQ(names, std::vector<std::string>{"good.txt"}) << restore;
  }
  EXPECT_TRUE(fs::exists(tmp / "target/good.txt"));
  EXPECT_TRUE(fs::exists(tmp / "target/ok/good.txt"));
  EXPECT_FALSE(fs::exists(tmp / "escaped.txt"));
  EXPECT_FALSE(fs::exists(tmp / "up.txt"));
  EXPECT_FALSE(fs::exists("/tmp/orv-abs-entry.txt"));
  EXPECT_TRUE(log.contains("../escaped.txt") || log.contains("..\\escaped.txt"));
}

TEST(Zip, CorruptArchives) {
  TempDir tmp;
  ScopedCwd cwd(tmp.path());
  tmp.write("A.TXT", std::string(5000, 'a'));
  ASSERT_TRUE(ZIPFILE("A.TXT", "GOOD.ZIP"));
  std::string bytes = tmp.read("GOOD.ZIP");
  tmp.write("TRUNC.ZIP", bytes.substr(0, bytes.size() / 2));
  std::string flipped = bytes;
  flipped[40] ^= 0x55;  // inside the packed data
  tmp.write("FLIP.ZIP", flipped);
  tmp.write("JUNK.ZIP", "not a zip at all");

  orv::test::LogCapture log;
  for (const char* name : {"TRUNC.ZIP", "FLIP.ZIP", "JUNK.ZIP", "MISSING.ZIP"}) {
    EXPECT_FALSE(TESTUNZIP(name)) << name;
    fs::create_directories(tmp / "out");
    EXPECT_TRUE(UNZIPFILE(name, "out").empty()) << name;
  }
  EXPECT_FALSE(fs::exists(tmp / "out/A.TXT"));
  EXPECT_FALSE(log.lines.empty());
}

namespace {

std::string le(uint64_t v, int n) {
  std::string out;
  for (int k = 0; k < n; ++k) out += static_cast<char>(v >> (8 * k));
  return out;
}

// The archive's end record in its Zip64 form: the record and its locator
// before the classic end record, whose fields then only point there. What
// is not given is the archive's own: where the locator says the record
// stands, the record's size, the directory's offset and size it names.
struct Zip64Fields {
  std::optional<uint64_t> locatedAt, recordSize, offset, size;
};
std::string asZip64(const std::string& zip, const Zip64Fields& given = {}) {
  const size_t end = zip.size() - 22;
  const auto field = [&](size_t at, int n) {
    uint64_t v = 0;
    for (int k = n; k-- > 0;) v = v << 8 | static_cast<unsigned char>(zip[end + at + k]);
    return v;
  };
  const uint64_t entries = field(10, 2);
  std::string out = zip.substr(0, end);
  const uint64_t record = out.size();
  out += "PK\6\6" + le(given.recordSize.value_or(44), 8) + le(45, 2) + le(45, 2) + le(0, 4) + le(0, 4) +
         le(entries, 8) + le(entries, 8) + le(given.size.value_or(field(12, 4)), 8) +
         le(given.offset.value_or(field(16, 4)), 8);
  out += "PK\6\7" + le(0, 4) + le(given.locatedAt.value_or(record), 8) + le(1, 4);
  out +=
      "PK\5\6" + le(0, 4) + le(0xFFFF, 2) + le(0xFFFF, 2) + le(0xFFFFFFFF, 4) + le(0xFFFFFFFF, 4) + le(0, 2);
  return out;
}

}  // namespace

// A file counts as one archive only from its first byte to its last: its
// end record (with the comment it names) closes the file, and its directory
// ends where that record or its Zip64 form begins. A Zip64 record named
// anywhere outside the bytes before its locator refuses the file unread.
TEST(Zip, OneWholeArchiveFromItsFirstByteToItsLast) {
  TempDir tmp;
  ScopedCwd cwd(tmp.path());
  tmp.write("A.TXT", "one entry");
  ASSERT_TRUE(ZIPFILE("A.TXT", "GOOD.ZIP"));
  const std::string zip = tmp.read("GOOD.ZIP");
  ASSERT_EQ(zip.compare(zip.size() - 22, 4, "PK\5\6"), 0) << "an end record without a comment";
  std::string commented = zip + "note";
  commented[commented.size() - 6] = 4;  // the comment's length
  struct Case {
    const char* name;
    std::string bytes;
    bool whole;
  };
  const Case cases[] = {
      {"the archive", zip, true},
      {"the comment its end record names", commented, true},
      {"in its Zip64 form", asZip64(zip), true},
      {"bytes after its end record", zip + "trailing text", false},
      {"a comment shorter than what follows", commented + "x", false},
      {"bytes before it", "head" + zip, false},
      {"a second archive behind it", zip + zip, false},
      {"a Zip64 record named after its locator", asZip64(zip, {.locatedAt = zip.size()}), false},
      {"a Zip64 record named near the end of the number range", asZip64(zip, {.locatedAt = ~uint64_t{0} - 7}),
       false},
      {"a Zip64 record of another size", asZip64(zip, {.recordSize = 45}), false},
      {"a directory whose offset and size wrap to its end",
       asZip64(zip, {.offset = ~uint64_t{0} - 9, .size = zip.size() - 22 + 10}), false},
  };
  for (const Case& c : cases) {
    tmp.write("CASE.ZIP", c.bytes);
    EXPECT_EQ(isOneWholeArchive("CASE.ZIP"), c.whole) << c.name;
  }
  EXPECT_FALSE(isOneWholeArchive("MISSING.ZIP"));
}

namespace {

std::string noise(size_t n) {
  std::mt19937 r(7);
  std::string s(n, '\0');
  for (char& c : s) c = static_cast<char>(r());
  return s;
}

// Sets the 32-bit little-endian field at offset after each signature.
void patchField(std::string& bytes, std::string_view signature, size_t offset, uint32_t value) {
  for (size_t at = bytes.find(signature); at != std::string::npos; at = bytes.find(signature, at + 1))
    for (int k = 0; k < 4; ++k) bytes[at + offset + k] = static_cast<char>(value >> (8 * k));
}

class ZipLimits : public orv::test::SettingsFixture {};

}  // namespace

TEST_F(ZipLimits, ArchivesPastALimitAreRefusedAndSayWhy) {
  writeRawZip("BOMB.ZIP", {{"a.txt", "small"}, {"zeros.bin", std::string(3 << 20, '\0')}});
  writeRawZip("BIG.ZIP", {{"n1.bin", noise(700 << 10)}, {"n2.bin", noise(700 << 10)}});
  writeRawZip("MANY.ZIP", {{"1", "a"}, {"2", "b"}, {"3", "c"}, {"4", "d"}, {"5", "e"}});
  // A directory that claims 1000 bytes for the 3 MB of zeros: caught while reading.
  writeRawZip("LIAR.ZIP", {{"zeros.bin", std::string(3 << 20, '\0')}});
  std::ifstream in("LIAR.ZIP", std::ios::binary);
  std::string liar((std::istreambuf_iterator<char>(in)), {});
  patchField(liar, "PK\3\4", 22, 1000);
  patchField(liar, "PK\1\2", 24, 1000);
  std::ofstream("LIAR.ZIP", std::ios::binary | std::ios::trunc) << liar;

  struct Case {
    const char* archive;
    const char* key;  // the limit lowered for the case; the defaults otherwise
    const char* value;
    const char* reason;
  };
  const Case cases[] = {
      {"BOMB.ZIP", "", "", "times its packed size"},
      {"BIG.ZIP", "MAXSIZEMB", "1", "more than 1 MB"},
      {"MANY.ZIP", "MAXENTRIES", "4", "5 entries"},
      {"LIAR.ZIP", "", "", "zeros.bin"},
  };
  for (const Case& c : cases) {
    if (*c.key) lens().SetString("ZIP", c.key, c.value);
    orv::test::LogCapture log;
    EXPECT_FALSE(TESTUNZIP(c.archive)) << c.archive;
    fs::remove_all("out");
    fs::create_directory("out");
    EXPECT_TRUE(UNZIPFILE(c.archive, "out").empty()) << c.archive;
    EXPECT_TRUE(fs::is_empty("out")) << c.archive;
    EXPECT_TRUE(log.contains(c.reason)) << c.archive;
    if (*c.key) lens().SetString("ZIP", c.key, "");
  }

  // Limits raised in the settings let the same archives through.
  lens().SetString("ZIP", "MAXRATIO", "5000");
  lens().SetString("ZIP", "MAXSIZEMB", "10");
  lens().SetString("ZIP", "MAXENTRIES", "5");
  for (const char* archive : {"BOMB.ZIP", "BIG.ZIP", "MANY.ZIP"}) {
    EXPECT_TRUE(TESTUNZIP(archive)) << archive;
    EXPECT_FALSE(UNZIPFILE(archive, "out").empty()) << archive;
  }
  EXPECT_EQ(fs::file_size("out/zeros.bin"), 3u << 20);
}

// Workstations sharing a data folder pack into one monthly archive: each
// packer's entries survive the others' rewrites of the archive, also when
// the archive does not exist yet.
TEST(Zip, ProcessesPackingIntoOneArchiveLoseNoEntry) {
  TempDir tmp;
  ScopedCwd cwd(tmp.path());
  fs::create_directory(tmp / "ARCHIVE");
  constexpr int kProcesses = 4, kFiles = 12;
  for (int c = 0; c < kProcesses; ++c)
    for (int i = 0; i < kFiles; ++i)
      tmp.write("P" + std::to_string(c) + "_" + std::to_string(i) + ".dat", std::string(2000 + i, 'x'));
  int go[2];
  ASSERT_EQ(pipe(go), 0);
  std::vector<pid_t> children;
  for (int c = 0; c < kProcesses; ++c) {
    const pid_t pid = fork();
    if (pid == 0) {
      close(go[1]);
      char b;
      if (read(go[0], &b, 1) != 1) _exit(3);
      int failed = 0;
      for (int i = 0; i < kFiles; ++i)
        if (!ZIPFILE(std::vector<std::string>{"P" + std::to_string(c) + "_" + std::to_string(i) + ".dat"},
                     "ARCHIVE\\EDI202612.zip"))
          ++failed;
      _exit(failed == 0 ? 0 : 1);
    }
    children.push_back(pid);
  }
  close(go[0]);
  const std::string start(kProcesses, 'x');
  ASSERT_EQ(write(go[1], start.data(), start.size()), static_cast<ssize_t>(start.size()));
  close(go[1]);
  for (pid_t pid : children) {
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
  }
  EXPECT_EQ(VIEWZIP("ARCHIVE\\EDI202612.zip").size(), static_cast<std::size_t>(kProcesses * kFiles));
  EXPECT_TRUE(TESTUNZIP("ARCHIVE\\EDI202612.zip"));
}

// The unzip frame's message file has a name another user of the working
// folder can guess: whatever stands there is never written through.
TEST(Zip, AMessageFileNameTakenByAnotherIsNeverWrittenThrough) {
  TempDir tmp;
  ScopedCwd cwd(tmp.path());
  tmp.write("victim", "v");
  fs::create_symlink(tmp / "victim", tmp / "Z7.TMP");
  fs::create_symlink(tmp / "made", tmp / "Z8.TMP");
  tmp.write("Z9.TMP", "someone's");
  for (const char* name : {"Z7.TMP", "Z8.TMP", "Z9.TMP"}) {
    UNZIPCALLBACK(0, {}, name);
    UNZIPCALLBACK(21, "ENTRY");
    UNZIPCALLBACK(0, {}, {}, true);
  }
  EXPECT_EQ(tmp.read("victim"), "v");
  EXPECT_FALSE(fs::exists(tmp / "made"));
  EXPECT_EQ(tmp.read("Z9.TMP"), "someone's");
}

TEST(Zip, SplitZipMessage) {
  EXPECT_EQ(SPLITZIPMESSAGE("A|B|C"), (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(SPLITZIPMESSAGE("A|B|"), (std::vector<std::string>{"A", "B"}));
  EXPECT_TRUE(SPLITZIPMESSAGE("ABC").empty());
  EXPECT_EQ(SPLITZIPMESSAGE("||"), (std::vector<std::string>{"", ""}));
}

TEST(Zip, ReadFlatRecord) {
  TempDir tmp;
  tmp.write("f.txt", "one\r\ntwo\r\n" + std::string(1200, 'x') + "\r\nlast");
  std::FILE* f = std::fopen((tmp / "f.txt").c_str(), "rb");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(READFLATRECORD(f), "one");
  EXPECT_EQ(READFLATRECORD(f), "two");
  EXPECT_EQ(READFLATRECORD(f), "");  // a line of 1000 or more without CR reads empty
  EXPECT_EQ(READFLATRECORD(f, 2), "two");
  EXPECT_EQ(READFLATRECORD(f, 1), "one");
  std::string rest;
  EXPECT_EQ(READFLATRECORD(f, 5, &rest), "");
  std::fclose(f);

  tmp.write("g.txt", "a\r\nb");
  f = std::fopen((tmp / "g.txt").c_str(), "rb");
  EXPECT_EQ(READFLATRECORD(f), "a");
  EXPECT_EQ(READFLATRECORD(f, std::nullopt, &rest), "");
  EXPECT_EQ(rest, "b");
  std::fclose(f);
}
