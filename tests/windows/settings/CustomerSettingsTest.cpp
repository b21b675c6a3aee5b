/*
 * Tests SETSPECIALINI, which lays a customer's own INI file between the shared settings files and
 * USER.INI. The fixture writes the files into a temporary directory, makes it the current one and
 * puts the user and lens objects into pub(); the call then reads the switch SPECIALINI and the
 * customer's name from them. On success the shared files have the special file as their oUser, and
 * the special file has the user's, so a lookup takes the customer's value before the shared one.
 * The tests cover this chain, the cases that leave it alone, the code page of the name, a reader
 * on another thread and the call by name.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <set>
#include <string>
#include <thread>

#include "config/Settings.h"
#include "config/TIniFile.h"
#include "platform/Pub.h"
#include "platform/runtime/FunctionRegistry.h"
#include "support/CallByName.h"
#include "support/TempDir.h"
#include "windows/settings/CustomerSettings.h"

namespace orv {

using config::TIniFile;

namespace {

class CustomerSettings : public ::testing::Test {
 protected:
  CustomerSettings() : cwd_(dir.path()) {
    dir.write("MEROVANT.INI", "[CONFIGURATION]\r\nSPECIALINI=YES\r\n[MEROVANT]\r\nTITLE=shared\r\n");
    dir.write("USER.INI", "[CUSTOMER]\r\nSPECIAL=HOUSE\r\n");
    dir.write("SPECIAL_HOUSE.INI", "[MEROVANT]\r\nTITLE=house\r\n");
    pub().oUserIni = std::make_shared<TIniFile>("USER.INI");
    pub().oLensIni = std::make_shared<TIniFile>("MEROVANT.INI", pub().oUserIni);
  }
  // Declared before cwd_, which is initialised from its path. On the way out the order is
  // reversed, so the working directory is released before the temporary directory goes.
  test::TempDir dir;

 private:
  test::ScopedCwd cwd_;
  ScopedPub values_;
};

TEST_F(CustomerSettings, TheCustomersFileIsLaidOverTheUsersSettingsUnderEverySharedFile) {
  ASSERT_TRUE(windows::settings::SETSPECIALINI());
  PubValues& p = pub();
  ASSERT_TRUE(p.oSpecialIni);
  EXPECT_EQ(p.oSpecialIni->Filename, ".\\SPECIAL_HOUSE.INI");
  EXPECT_EQ(p.oSpecialIni->oUser, p.oUserIni);
  // The fixture writes only MEROVANT.INI of these; the other objects are made although their files
  // do not exist.
  for (const auto& [ini, file] : {std::pair{p.oLensIni, "MEROVANT.INI"},
                                  {p.oShellIni, "SHELL.INI"},
                                  {p.oIndIni, "INDIVIDUAL.INI"},
                                  {p.oFrameIni, "FRAME.INI"},
                                  {p.oPriceIni, "PRICE.INI"},
                                  {p.oInterfaceIni, "INTERFACE.INI"},
                                  {p.oTableIni, "TABLE.INI"},
                                  {p.oSalesIni, "SALES.INI"}}) {
    SCOPED_TRACE(file);
    ASSERT_TRUE(ini);
    EXPECT_EQ(ini->Filename, std::string(".\\") + file);
    EXPECT_EQ(ini->oUser, p.oSpecialIni);
  }
  EXPECT_EQ(p.oLensIni->GetString("MEROVANT", "TITLE"), "house");
}

TEST_F(CustomerSettings, NothingChangesWithoutTheSwitchTheNameOrTheFile) {
  struct Case {
    const char* what;
    const char* lens;
    const char* user;
  };
  const Case cases[] = {
      {"switch off", "[CONFIGURATION]\r\nSPECIALINI=NO\r\n", "[CUSTOMER]\r\nSPECIAL=HOUSE\r\n"},
      {"switch missing", "", "[CUSTOMER]\r\nSPECIAL=HOUSE\r\n"},
      {"no name", "[CONFIGURATION]\r\nSPECIALINI=YES\r\n", "[CUSTOMER]\r\nSPECIAL=\r\n"},
      {"no such file", "[CONFIGURATION]\r\nSPECIALINI=YES\r\n", "[CUSTOMER]\r\nSPECIAL=OTHER\r\n"},
      {"a folder in the name", "[CONFIGURATION]\r\nSPECIALINI=YES\r\n",
       "[CUSTOMER]\r\nSPECIAL=..\\HOUSE\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    dir.write("MEROVANT.INI", c.lens);
    dir.write("USER.INI", c.user);
    pub().oUserIni = std::make_shared<TIniFile>("USER.INI");
    pub().oLensIni = std::make_shared<TIniFile>("MEROVANT.INI", pub().oUserIni);
    // Holds the object itself, so the comparison below shows that it was not replaced by an equal
    // one.
    const auto lens = pub().oLensIni;
    EXPECT_FALSE(windows::settings::SETSPECIALINI());
    EXPECT_FALSE(pub().oSpecialIni);
    EXPECT_EQ(pub().oLensIni, lens);
  }
}

// The customer page writes the name in USER.INI's code page; the file is
// the one the shop named, in the program's text.
TEST_F(CustomerSettings, TheNameIsReadInTheFilesCodePage) {
  struct Case {
    const char* what;
    const char* utf8;     // HANDLEUTF8
    const char* written;  // [CUSTOMER] SPECIAL
  };
  // Both spellings are the same letter, FC in the ANSI page and C3 BC in UTF-8. The literals are
  // split before the D because a hex escape would otherwise take it in as a further digit.
  const Case cases[] = {
      {"the language's ANSI page", "NO",
       "S\xFC"
       "D"},
      {"UTF-8 where the language files are", "YES",
       "S\xC3\xBC"
       "D"},
  };
  dir.write(
      "SPECIAL_S\xC3\xBC"
      "D.INI",
      "[MEROVANT]\r\nTITLE=south\r\n");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    dir.write("MEROVANT.INI",
              std::string("[CONFIGURATION]\r\nSPECIALINI=YES\r\nHANDLEUTF8=") + c.utf8 + "\r\n");
    dir.write("USER.INI", std::string("[CUSTOMER]\r\nSPECIAL=") + c.written + "\r\n");
    pub().oUserIni = std::make_shared<TIniFile>("USER.INI");
    pub().oLensIni = std::make_shared<TIniFile>("MEROVANT.INI", pub().oUserIni);
    ASSERT_TRUE(windows::settings::SETSPECIALINI());
    // In either case the name ends up with 81, the letter's code in the OEM pages 437 and 850.
    EXPECT_EQ(pub().oSpecialIni->Filename,
              ".\\SPECIAL_S\x81"
              "D.INI");
    EXPECT_EQ(config::lensSettings().text("MEROVANT", "TITLE"), "south");
  }
}

TEST_F(CustomerSettings, AReaderOnAnotherThreadSeesTheOldOrTheNewLayeringWhileItIsLaid) {
  std::atomic<bool> stop{false};
  // Only the reader writes to it while it runs; the test looks at it after join, so it needs no
  // lock.
  std::set<std::string> seen;
  std::thread reader([&] {
    while (!stop) {
      seen.insert(config::lensSettings().text("MEROVANT", "TITLE"));
      seen.insert(config::shellSettings() ? "shell" : "no shell");
    }
  });
  // Laying the files again and again gives the reader many chances to meet a half-made chain,
  // which would show as a title other than the two expected.
  for (int i = 0; i < 200; ++i) ASSERT_TRUE(windows::settings::SETSPECIALINI());
  stop = true;
  reader.join();
  for (const std::string& v : seen)
    EXPECT_TRUE(v == "house" || v == "shared" || v == "shell" || v == "no shell") << v;
}

TEST_F(CustomerSettings, IsCalledByName) {
  platform::FunctionRegistry registry;
  windows::settings::registerSettingsFunctions(registry);
  test::runNamedCalls(registry, {{"SETSPECIALINI", {}, ".T."}});
}

}  // namespace
}  // namespace orv
