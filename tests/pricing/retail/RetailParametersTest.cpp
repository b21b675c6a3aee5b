/*
 * Checks how the retail calculation's parameters are enciphered, told apart from plain numbers,
 * saved and loaded. A save enciphers the text fields one by one into a supplier's section of
 * USER.INI, and a program-wide counter gives each value another framing character. A load asks
 * USER.INI before PRICE.INI, takes plain and enciphered values alike and formats them for their
 * controls. Because the counter outlives a single call, tests that look at frames or counts reset
 * it first.
 */
#include <gtest/gtest.h>

#include <string>

#include "RetailCatalogue.h"
#include "config/DefaultSettings.h"
#include "config/IniDocument.h"
#include "config/PriceCipherKey.h"
#include "platform/VQ_Crypt.h"
#include "pricing/retail/RetailParameters.h"
#include "tables/DbfTablesTestSupport.h"

namespace orv::pricing::retail {
namespace {

using test::RetailCatalogue;

class RetailParameters : public RetailCatalogue {
 protected:
  std::string user(const std::string& section, const char* key) {
    return pubValues->oUserIni->GetString(section, key);
  }
  // Writes to PRICE.INI itself, through an object without an upper layer, so the value stands for
  // an installation's default that USER.INI may hide.
  void price(const char* section, const char* key, const char* value) {
    config::TIniFile("PRICE.INI").SetString(section, key, value);
  }
  // The framing character's code of a stored value.
  static int frame(const std::string& stored) {
    // Deciphers with the default key, so it is only meaningful while no other key is set.
    const std::string plain = platform::VQ_CRYPT(stored, config::kDefaultPriceKey, "D");
    // The cast keeps codes above 127 positive where char is signed; -1 is left to mean an empty
    // text.
    return plain.empty() ? -1 : static_cast<unsigned char>(plain.front());
  }
};

TEST_F(RetailParameters, CounterFramesEachValueAndWrapsAfter255) {
  resetParameterCounter();
  const std::string first = ENCRYPTPARVALUE(" 7.7 ");
  // The blanks are trimmed first. The lengths fit Base64 without padding over the text and two
  // framing characters: 3 + 2 = 5 bytes make 7 characters, 0 + 2 make 3, and 5 + 2 make 10.
  EXPECT_EQ(first.size(), 7u);
  EXPECT_EQ(frame(first), 1);
  EXPECT_EQ(DECRYPTPARVALUE(first), "7.7");
  const std::string empty = ENCRYPTPARVALUE("");
  EXPECT_EQ(empty.size(), 3u);
  EXPECT_EQ(frame(empty), 2);
  EXPECT_EQ(DECRYPTPARVALUE(empty), "");
  EXPECT_EQ(ENCRYPTPARVALUE("12.50").size(), 10u);

  // The counter is stepped before use, so from 254 the next two values are framed 255 and 0.
  platform::programVariables().set("nPubPricCount", platform::Value(254.0));
  const std::string at255 = ENCRYPTPARVALUE("20");
  const std::string at0 = ENCRYPTPARVALUE("20");
  // The cipher wraps at 255, so frames 255 and 0 encipher alike.
  EXPECT_EQ(frame(at0), 0);
  EXPECT_EQ(DECRYPTPARVALUE(at255), "20");
  EXPECT_EQ(DECRYPTPARVALUE(at0), "20");
  EXPECT_EQ(parameterCounter(), 0);
}

TEST_F(RetailParameters, DecipheringShortTextsGivesNothing) {
  // One or two characters are framing alone, with no text between them.
  const std::string key(config::kDefaultPriceKey);
  for (const std::string& stored :
       {std::string(), platform::VQ_CRYPT("A", key, "E"), platform::VQ_CRYPT("AB", key, "E")})
    EXPECT_EQ(DECRYPTPARVALUE(stored), "") << stored;
}

// Plain numbers as an installation writes them are never taken for
// enciphered values, whatever Base64 they happen to be; what a save writes
// always is.
TEST_F(RetailParameters, TellsPlainFromEnciphered) {
  for (const char* plain :
       {"7.7", "12.50", "-3", "+2", "8", "20", "0", "0.0", "2.5", "100.00", "1.5", "abc", ""})
    EXPECT_FALSE(isEnciphered(plain)) << plain;
  resetParameterCounter();
  // 1800 values take the counter round its 256 codes seven times. As 6 texts are enciphered in a
  // round, one text meets only every second code, 128 in all, and 300 rounds are more than enough
  // to reach them.
  for (int i = 0; i < 300; ++i)
    for (const char* typed : {"", "7.7", "12.50", "20", "1000", "2.5"}) {
      const std::string stored = ENCRYPTPARVALUE(typed);
      ASSERT_TRUE(isEnciphered(stored)) << typed << " framed " << parameterCounter();
    }
  // Enciphered text that is not a page number reads as plain.
  EXPECT_FALSE(isEnciphered(platform::VQ_CRYPT("xhellox", config::kDefaultPriceKey, "E")));

  for (const auto& file : config::defaults::files()) {
    if (file.name != "PRICE.INI") continue;
    const config::IniDocument doc(file.bytes);
    const auto lines = doc.sectionLines("PRICCALC");
    // Without this an empty section would pass, as the loop below would check nothing.
    ASSERT_TRUE(lines && !lines->empty());
    // In a line without an equals sign find gives npos, and npos + 1 is 0, so the whole line is
    // checked.
    for (const std::string& line : *lines)
      EXPECT_FALSE(isEnciphered(line.substr(line.find('=') + 1))) << line;
  }
}

TEST_F(RetailParameters, SaveAndLoadRoundTripThroughTheLayers) {
  price("PRICCALC", "MEHRWERTSTEUER", "7.7");
  price("PRICCALC", "INDEX", "0");
  resetParameterCounter();
  ParameterSet loaded = loadParameters("");
  // Texts come back right-aligned in the width of their control: five characters here, four for
  // INDEX, three for BERES. A value of 0 is shown as an empty text, and a missing rounding gives
  // 4.
  EXPECT_EQ(loaded.text("MWST"), "  7.7");
  EXPECT_EQ(loaded.text("INDEX"), "");
  EXPECT_EQ(loaded.text("BERES"), "");
  EXPECT_EQ(loaded.rounding, 4);

  loaded.setText("AUFSCHLAG", "12.50");
  loaded.setText("BERES", " 20");
  loaded.setText("INDEX", "0.0");
  loaded.rounding = 2;
  saveParameters("", loaded);
  // TYPE and RUNDUNG are stored plain; only the text fields are enciphered.
  EXPECT_EQ(user("PRICCALC", "TYPE"), "CH");
  EXPECT_EQ(user("PRICCALC", "RUNDUNG"), "2");
  EXPECT_EQ(user("PRICCALC", "MEHRWERTSTEUER").size(), 7u);
  EXPECT_EQ(user("PRICCALC", "ESZEITINDIVIDUAL").size(), 3u);  // hidden and empty fields are written too
  const std::string firstSave = user("PRICCALC", "AUFSCHLAG");

  const ParameterSet again = loadParameters("");
  // PRICE.INI still holds the plain 7.7, but this one is deciphered from USER.INI, which is asked
  // first.
  EXPECT_EQ(again.text("MWST"), "  7.7");
  EXPECT_EQ(again.text("AUFSCHLAG"), " 12.50");
  EXPECT_EQ(again.text("BERES"), " 20");
  EXPECT_EQ(again.text("INDEX"), "");
  EXPECT_EQ(again.rounding, 2);

  saveParameters("", again);
  // The same 12.50 gets another frame in the second save, so its stored text differs while the
  // loaded value does not.
  EXPECT_NE(user("PRICCALC", "AUFSCHLAG"), firstSave);
  EXPECT_EQ(loadParameters("").texts, again.texts);
  // Two saves of 17 values each; loading does not step the counter.
  EXPECT_EQ(parameterCounter(), 34);
}

TEST_F(RetailParameters, RoundingAndFieldFormats) {
  struct Case {
    const char* stored;
    int rounding;
  };
  // Leading digits count, so 1x is 1, and whatever does not give 1 to 4 falls back to 4.
  for (const Case& c : {Case{"1", 1}, Case{"2", 2}, Case{"3", 3}, Case{"4", 4}, Case{"", 4}, Case{"9", 4},
                        Case{"1x", 1}, Case{"x1", 4}}) {
    price("PRICCALC", "RUNDUNG", c.stored);
    EXPECT_EQ(loadParameters("").rounding, c.rounding) << c.stored;
  }
  struct Field {
    const char* key;
    const char* stored;
    const char* control;
    const char* shown;
  };
  // A number too wide for its control becomes asterisks, as 1000 does in three characters.
  // Negative and unreadable values are shown empty, and trailing letters are dropped: 2.25xyz
  // reads as 2.25 and rounds up to 2.3.
  for (const Field& f :
       {Field{"GRENZELOGISTIKZUSCH", "8.5", "GRENZE", "  8.50"},
        Field{"ESZEITBERATUNG", "15", "BERES", " 15"}, Field{"ESZEITATELIER", "1000", "MONES", "***"},
        Field{"RABATT", "-5", "BONUS", ""}, Field{"INDEX", "abc", "INDEX", ""},
        Field{"INDEXOPT", " 2.25xyz", "INDEXOPT", " 2.3"}}) {
    price("PRICCALC", f.key, f.stored);
    EXPECT_EQ(loadParameters("").text(f.control), f.shown) << f.key;
  }
}

TEST_F(RetailParameters, SupplierSectionsAreSeparate) {
  ParameterSet values;
  values.setText("MWST", "8.1");
  // The supplier code is put before the section name, giving QOPRICCALC. Neither section stands in
  // for the other when a value is missing.
  saveParameters("QO", values);
  EXPECT_EQ(user("QOPRICCALC", "TYPE"), "CH");
  EXPECT_EQ(user("PRICCALC", "TYPE"), "");
  EXPECT_EQ(loadParameters("QO").text("MWST"), "  8.1");
  EXPECT_EQ(loadParameters("").text("MWST"), "");
}

// The one-time clearing of old keys in editions XUH and QOD, into the file
// the session writes; an empty edition code is in no list.
TEST_F(RetailParameters, ClearsOldKeysOnceInXuhAndQod) {
  struct Case {
    const char* edition;
    bool localUser;
    bool clears;
  };
  for (const Case& c : {Case{"XUH", false, true}, Case{"QOD", false, true}, Case{"XUH", true, true},
                        Case{"", false, false}, Case{"OXU", false, false}}) {
    SCOPED_TRACE(c.edition + std::string(c.localUser ? " local" : ""));
    // Both files go before new settings objects are made; otherwise the CHECKPAR mark of an
    // earlier round would suppress the clearing in this one.
    std::filesystem::remove(dir_.path() / "USER.INI");
    std::filesystem::remove(dir_.path() / "ADD.INI");
    pubValues->oUserIni = std::make_shared<config::TIniFile>("USER.INI");
    pubValues->oUserAdd = std::make_shared<config::TIniFile>("ADD.INI");
    // For a local user ADD.INI lies above USER.INI, which lies above PRICE.INI, so the first file
    // holding a key wins.
    pubValues->oPriceIni = std::make_shared<config::TIniFile>(
        "PRICE.INI", c.localUser ? std::make_shared<config::TIniFile>("ADD.INI", pubValues->oUserIni)
                                 : pubValues->oUserIni);
    // Ends the local session of an earlier round, which would otherwise still decide where the
    // clearing goes.
    pubValues->oPubUser = platform::Value();
    if (c.localUser) {
      auto user = std::make_shared<test::SessionStub>();
      user->lMulti = true;
      user->cType = "LOCAL";
      pubValues->oPubUser = platform::Value(user);
    }
    setting("CONFIGURATION", "TYPE", c.edition);
    config::TIniFile old(c.localUser ? "ADD.INI" : "USER.INI");
    old.SetString("PRICCALC", "INDEX", "3.0");
    old.SetString("PRICCALC", "INDEXOPT", "3.0");
    config::TIniFile("USER.INI").SetString("QOPRICCALC", "INDEX", "3.0");
    // The lower layer's 2.0 makes the clearing visible: once INDEX is gone from the upper file,
    // 2.0 shows through instead of 3.0. INDEXOPT is not among the cleared keys and keeps its 3.0,
    // as does the supplier section QOPRICCALC.
    price("PRICCALC", "INDEX", "2.0");

    const ParameterSet loaded = loadParameters("");
    config::TIniFile& target = c.localUser ? *pubValues->oUserAdd : *pubValues->oUserIni;
    EXPECT_EQ(loaded.text("INDEX"), c.clears ? " 2.0" : " 3.0");
    EXPECT_EQ(loaded.text("INDEXOPT"), " 3.0");
    // The mark in the file just cleared is what makes this happen once.
    EXPECT_EQ(target.GetString("PRICCALC", "CHECKPAR"), c.clears ? "YES" : "");
    EXPECT_EQ(user("QOPRICCALC", "INDEX"), "3.0");
    if (!c.clears) continue;
    // Once done, a value saved afterwards stays.
    config::TIniFile(c.localUser ? "ADD.INI" : "USER.INI").SetString("PRICCALC", "INDEX", "4.0");
    pubValues->oUserIni = std::make_shared<config::TIniFile>("USER.INI");
    EXPECT_EQ(loadParameters("").text("INDEX"), " 4.0");
  }
}

// Another workstation saving into the shared USER.INI: what it stored
// loads here unchanged.
TEST_F(RetailParameters, AnotherProcessSavesWhatThisOneLoads) {
  const int rc = test::inOtherProcess([] {
    // Resets the child's copy of the counter only. Loading needs no matching counter in the
    // parent, since the frame is part of the stored text.
    resetParameterCounter();
    ParameterSet values;
    values.rounding = 3;
    values.setText("MWST", "7.7");
    values.setText("PSK", "90.00");
    saveParameters("AB", values);
    return true;
  });
  ASSERT_EQ(rc, 0);
  // New settings objects make the parent read the file as the child left it.
  pubValues->oUserIni = std::make_shared<config::TIniFile>("USER.INI");
  pubValues->oPriceIni = std::make_shared<config::TIniFile>("PRICE.INI", pubValues->oUserIni);
  const ParameterSet loaded = loadParameters("AB");
  EXPECT_EQ(loaded.rounding, 3);
  EXPECT_EQ(loaded.text("MWST"), "  7.7");
  EXPECT_EQ(loaded.text("PSK"), " 90.00");
}

// The key is a setting; values stored under one key mean nothing under
// another.
TEST_F(RetailParameters, KeyIsASetting) {
  EXPECT_EQ(config::priceCipherKey(), config::kDefaultPriceKey);
  const std::string stored = ENCRYPTPARVALUE("7.7");
  // The setting holds the key as hex digits, and it takes effect at once for the next value
  // enciphered or deciphered.
  setting("CONFIGURATION", "PRICEKEY", "4B6579");  // "Key"
  EXPECT_EQ(config::priceCipherKey(), "Key");
  EXPECT_NE(DECRYPTPARVALUE(stored), "7.7");
  EXPECT_EQ(DECRYPTPARVALUE(ENCRYPTPARVALUE("7.7")), "7.7");
  // A setting that gives no usable key, such as one with an odd number of digits or with letters
  // outside hex, falls back to the default key.
  for (const char* invalid : {"4B657", "zz", "", "00"}) {
    setting("CONFIGURATION", "PRICEKEY", invalid);
    EXPECT_EQ(config::priceCipherKey(), config::kDefaultPriceKey) << invalid;
  }
}

}  // namespace
}  // namespace orv::pricing::retail
