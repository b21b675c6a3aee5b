// Files written anew in place of others in a shop's shared folder keep the
// rights the shop's other users need: each road that replaces a file, run
// by another user of the shop's group (umask 022) or by root.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <map>

#include "dbf/DbfTestSupport.h"
#include "platform/AtomicWrite.h"
#include "platform/PlainFile.h"
#include "platform/RuntimeLog.h"
#include "support/ShopUsers.h"

namespace orv::test::dbf {
namespace {

const std::vector<FieldInfo> kFields = {{"NAME", 'C', 12, 0}, {"NOTE", 'M', 10, 0}};

// A table of three records with memos and an index on NAME.
void makeTable(const fs::path& table) {
  std::string error;
  ASSERT_TRUE(createTable(table, kFields, &error)) << error;
  auto t = openTable(table, true);
  for (const char* name : {"Anna", "Bert", "Cleo"}) {
    ASSERT_EQ(t->appendBlank(), DbfStatus::Ok);
    ASSERT_TRUE(t->put("NAME", Value(name)));
    ASSERT_TRUE(t->put("NOTE", Value(std::string(600, name[0]))));
  }
  ASSERT_TRUE(t->commit());
  ASSERT_TRUE(t->createIndex(table.parent_path() / "T.NTX", "T", "NAME")) << t->error();
}

struct Road {
  const char* what;
  std::vector<const char*> files;  // what it writes anew
  std::function<bool(const fs::path& folder)> run;
};

const std::vector<Road>& roads() {
  static const std::vector<Road> all = {
      {"the table packed, its index built again",
       {"T.DBF", "T.NTX"},
       [](const fs::path& folder) {
         auto t = openTable(folder / "T.DBF", true);
         if (!t || !t->openIndex(folder / "T.NTX") || !t->gotoRecord(2) || !t->deleteRecord()) return false;
         return t->pack() && t->recordCount() == 2;
       }},
      {"the index built anew",
       {"T.NTX"},
       [](const fs::path& folder) {
         auto t = openTable(folder / "T.DBF", true);
         return t && t->createIndex(folder / "T.NTX", "T", "NAME");
       }},
      {"the table copied over its earlier copy",
       {"C.DBF", "C.DBT"},
       [](const fs::path& folder) {
         auto t = openTable(folder / "T.DBF", true);
         return t && t->copyTo(folder / "C.DBF");
       }},
      {"the settings written back",
       {"USER.INI"},
       [](const fs::path& folder) {
         return !platform::writeFileAtomically(folder / "USER.INI", "[LANGUAGE]\r\nLANG_GUI=de\r\n");
       }},
      {"the send file made anew",
       {"SEND.TXT"},
       [](const fs::path& folder) {
         return platform::writePlainFile(folder / "SEND.TXT", "order 2\r\n", platform::Into::Anew).error == 0;
       }},
  };
  return all;
}

TEST(RewriteRights, EveryFileWrittenAnewKeepsTheModeAndGroupTheShopsOtherUsersOpenItBy) {
  const std::optional<ShopUsers> users = shopUsers();
  if (!users) GTEST_SKIP() << "needs root to make the shop's system users";
  struct Case {
    bool setgid;  // the folder hands its group to new files
    mode_t mode;  // of the shop's files
    bool asRoot;  // root runs the road, else the shop's second user
  };
  for (const Case c :
       {Case{true, 0664, false}, Case{false, 0660, false}, Case{false, 0664, true}, Case{true, 0660, true}}) {
    for (const Road& road : roads()) {
      SCOPED_TRACE(std::string(road.what) + (c.setgid ? ", setgid folder" : ", folder without setgid") +
                   ", mode 0" + std::to_string(c.mode >> 6) + std::to_string((c.mode >> 3) & 7) +
                   std::to_string(c.mode & 7) + (c.asRoot ? ", by root" : ", by the second user"));
      TempDir dir;
      const fs::path folder = dir / "SHOP";
      fs::create_directories(folder);
      makeTable(folder / "T.DBF");
      {
        auto t = openTable(folder / "T.DBF", true);
        ASSERT_TRUE(t && t->copyTo(folder / "C.DBF"));
      }
      dir.write("SHOP/USER.INI", "[LANGUAGE]\r\nLANG_GUI=en\r\n");
      dir.write("SHOP/SEND.TXT", "order 1\r\n");
      ::chmod(dir.path().c_str(), 0755);
      makeShopFolder(folder, users->first.uid, users->shop, c.mode, c.setgid);

      const auto inFolder = [&](const fs::path& f) { return road.run(f) ? 0 : 1; };
      ASSERT_EQ(c.asRoot ? inFolder(folder) : asUser(users->second, [&] { return inFolder(folder); }), 0);

      for (const char* name : road.files) {
        struct stat st {};
        ASSERT_EQ(::lstat((folder / name).c_str(), &st), 0) << name;
        EXPECT_EQ(st.st_mode & 07777, c.mode) << name;
        EXPECT_EQ(st.st_gid, users->shop) << name;
        // Root gives a new file back to the owner, a send file made anew
        // too; another user's is its own (an index rewritten in place stays
        // the owner's).
        if (c.asRoot)
          EXPECT_EQ(st.st_uid, users->first.uid) << name;
        else
          EXPECT_TRUE(st.st_uid == users->second.uid || st.st_uid == users->first.uid) << name;
      }
      // The shop's first user still reads and writes each; one outside the
      // shop reads no more than before.
      for (const char* name : road.files) {
        const fs::path file = folder / name;
        EXPECT_EQ(asUser(users->first,
                         [&] {
                           const int fd = ::open(file.c_str(), O_RDWR);
                           return fd >= 0 && ::close(fd) == 0 ? 0 : 1;
                         }),
                  0)
            << name;
        EXPECT_EQ(asUser(users->outsider, [&] { return ::access(file.c_str(), R_OK) == 0 ? 0 : 1; }),
                  (c.mode & S_IROTH) ? 0 : 1)
            << name;
      }
    }
  }
}

// A file the program replaces whose group its user is not of: written with
// the user's own group, the mode as it was, and the log says so.
TEST(RewriteRights, AGroupTheUserIsNotOfIsLoggedAndTheModeStillKept) {
  const std::optional<ShopUsers> users = shopUsers();
  if (!users) GTEST_SKIP() << "needs root to make the shop's system users";
  TempDir dir;
  const fs::path folder = dir / "SHOP";
  fs::create_directories(folder);
  dir.write("SHOP/USER.INI", "[LANGUAGE]\r\nLANG_GUI=en\r\n");
  ::chmod(dir.path().c_str(), 0755);
  makeShopFolder(folder, users->outsider.uid, users->outsider.gid, 0666, false);
  ::chmod(folder.c_str(), 0777);
  const int written = asUser(users->second, [&] {
    std::string logged;
    platform::setRuntimeLogHook([&](std::string_view line) { logged += std::string(line) + "\n"; });
    if (platform::writeFileAtomically(folder / "USER.INI", "[LANGUAGE]\r\nLANG_GUI=de\r\n")) return 1;
    return logged.find("USER.INI written anew without the rights it had (0666, group orvother)") !=
                   std::string::npos
               ? 0
               : 2;
  });
  EXPECT_EQ(written, 0);
  struct stat st {};
  ASSERT_EQ(::lstat((folder / "USER.INI").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0666u);
  EXPECT_EQ(st.st_gid, users->second.gid);
}

// An index its builder may read but not write (the shop's group may only
// read it) is built as a new file put in its place: that file has the old
// one's mode and group, not the builder's umask and own group.
TEST(RewriteRights, AnIndexBuiltAsANewFileKeepsTheOldOnesModeAndGroup) {
  const std::optional<ShopUsers> users = shopUsers();
  if (!users) GTEST_SKIP() << "needs root to make the shop's system users";
  TempDir dir;
  const fs::path folder = dir / "SHOP";
  fs::create_directories(folder);
  makeTable(folder / "T.DBF");
  ::chmod(dir.path().c_str(), 0755);
  makeShopFolder(folder, users->first.uid, users->shop, 0664, false);
  ASSERT_EQ(::chmod((folder / "T.NTX").c_str(), 0640), 0);
  struct stat before {};
  ASSERT_EQ(::lstat((folder / "T.NTX").c_str(), &before), 0);
  EXPECT_EQ(asUser(users->second,
                   [&] {
                     auto t = openTable(folder / "T.DBF", true);
                     return t && t->createIndex(folder / "T.NTX", "T", "NAME") ? 0 : 1;
                   }),
            0);
  struct stat st {};
  ASSERT_EQ(::lstat((folder / "T.NTX").c_str(), &st), 0);
  EXPECT_NE(st.st_ino, before.st_ino) << "not built as a new file";
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(st.st_gid, users->shop);
}

}  // namespace
}  // namespace orv::test::dbf
