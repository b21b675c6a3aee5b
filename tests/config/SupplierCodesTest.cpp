// The keys naming suppliers as shops write them, in the file a shop writes
// them in, read by the one reading: the list, a route's suppliers and the
// send's code side by side; a code too long refuses its own supplier only,
// in words naming the file that really holds it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "IniFixture.h"
#include "config/DefaultSettings.h"
#include "config/SupplierCodes.h"
#include "config/TIniFile.h"
#include "config/VQ_Language.h"
#include "platform/Pub.h"

namespace orv::config {
namespace {

class SupplierCodesTest : public test::IniFixture {
 protected:
  void SetUp() override {
    IniFixture::SetUp();
    ASSERT_TRUE(writeDefaultSettings(dir.path() / "PROG"));
  }
  // The program's overlay chain: USER.INI over SPECIAL.INI over MEROVANT.INI.
  Settings chain(const std::string& file, const std::string& lines) {
    prog("USER.INI", "[LANGUAGE]\r\nLANG_GUI=en\r\n");
    prog("SPECIAL.INI", "");
    prog("MEROVANT.INI", "[PRODUCT]\r\nSUPPLIER=LUM\r\n");
    prog(file, (file == "USER.INI" ? "[LANGUAGE]\r\nLANG_GUI=en\r\n" : "") + lines);
    auto user = std::make_shared<TIniFile>("USER.INI");
    auto special = std::make_shared<TIniFile>("SPECIAL.INI", user);
    pubValues->oLensIni = std::make_shared<TIniFile>("MEROVANT.INI", special);
    pubValues->oLang = std::make_shared<VQ_Language>();
    return Settings(pubValues->oLensIni.get());
  }
};

std::string tooLong(const std::string& code, const std::string& file) {
  return "SUPPLIER in section PRODUCT of " + file + " lists \"" + code +
         "\", longer than the 3 letters of a supplier code: its catalogue and its orders are refused. Write "
         "the supplier's code of 3 letters there.";
}

// The start's words where orders go to another listed code that fits.
std::string storedUnder(const std::string& code, const std::string& file, const std::string& under) {
  return "SUPPLIER in section PRODUCT of " + file + " lists \"" + code +
         "\", longer than the 3 letters of a supplier code: its catalogue is refused, and orders are stored "
         "under " +
         under + ". Write the supplier's code of 3 letters there.";
}

TEST_F(SupplierCodesTest, EveryKeyNamingSuppliersReadsAsTheListAndALongCodeRefusesOnlyItsSupplier) {
  struct Case {
    const char* file;   // where the shop wrote the lines
    const char* list;   // [PRODUCT] SUPPLIER
    const char* route;  // [ORDER] SUPPLIER and SUPPCODE
    std::vector<std::string> codes, routeCodes;
    const char* longCode;  // the list's code too long, or nullptr
    // Catalogue heads that go in, and the one the long code stands for.
    std::vector<std::string> fitting;
    const char* refused;
    const char* first;  // the supplier an order of a lens in no catalogue gets
  };
  const Case cases[] = {
      {"MEROVANT.INI",
       "LUM;KWE;ABCD",
       "lum",
       {"LUM", "KWE", "ABCD"},
       {"LUM"},
       "ABCD",
       {"LUM", " lum ", "KWE"},
       "ABC",
       "LUM"},
      {"USER.INI",
       " lum ; \"kwe\" ;; abcd ",
       " \"lum\" ; kwe",
       {"LUM", "KWE", "ABCD"},
       {"LUM", "KWE"},
       "ABCD",
       {"LUM", "kwe"},
       "abc",
       "LUM"},
      {"SPECIAL.INI", "KWEX;lum", "kwe;", {"KWEX", "LUM"}, {"KWE"}, "KWEX", {"LUM"}, "KWE", "LUM"},
      {"SPECIAL.INI", "lum;kwe", "", {"LUM", "KWE"}, {}, nullptr, {"LUM", "KWE"}, nullptr, "LUM"},
      // The code that fits names its own supplier; the long one beside it
      // refuses only a catalogue whose head names it.
      {"MEROVANT.INI", "ABC;ABCD", "", {"ABC", "ABCD"}, {}, "ABCD", {"ABC", " abc "}, "ABCD", "ABC"},
      {"USER.INI", "abcd;lum;abc", "", {"ABCD", "LUM", "ABC"}, {}, "ABCD", {"ABC", "LUM"}, "ABCD", "LUM"},
      // A head that is only the start of a code that fits is that code's.
      {"MEROVANT.INI",
       "KST;KSTX",
       "",
       {"KST", "KSTX"},
       {},
       "KSTX",
       {"KST", "KS", " ks ", "K"},
       "KSTX",
       "KST"},
      // No code usable: an order names the long one, and its save refuses it.
      {"MEROVANT.INI", "ABCD", "", {"ABCD"}, {}, "ABCD", {}, "ABC", "ABCD"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + ": " + c.list);
    const Settings lens =
        chain(c.file, std::string("[PRODUCT]\r\nSUPPLIER=") + c.list + "\r\n[ORDER]\r\nSUPPLIER=" + c.route +
                          "\r\nSUPPCODE=" + c.route + "\r\n");
    EXPECT_EQ(supplierCodes(lens), c.codes);
    EXPECT_EQ(supplierCodes(lens, "ORDER", "SUPPLIER"), c.routeCodes);
    EXPECT_EQ(firstSupplierCode(lens, "ORDER", "SUPPCODE", "none"),
              c.routeCodes.empty() ? "none" : c.routeCodes.front());
    EXPECT_EQ(firstSupplierCode(lens), c.first);
    // Told once at the start, naming the file as it is and where the
    // orders go.
    const std::string words = c.longCode ? tooLong(c.longCode, c.file) : std::string();
    EXPECT_EQ(supplierListFault(lens), c.longCode && std::string(c.first).size() <= 3
                                           ? storedUnder(c.longCode, c.file, c.first)
                                           : words);
    // A catalogue of a listed supplier whose code fits goes in; the one the
    // long code stands for is refused in those words.
    for (const std::string& head : c.fitting) EXPECT_EQ(supplierCodeFault(lens, c.codes, head), "") << head;
    if (c.refused) {
      EXPECT_EQ(supplierCodeFault(lens, c.codes, c.refused), words);
    }
  }
}

}  // namespace
}  // namespace orv::config
