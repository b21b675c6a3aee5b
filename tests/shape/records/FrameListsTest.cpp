/*
 * Checks the lists of frame materials and bevels that are read from numbered entries in FRAME.INI,
 * with texts taken from the language table or from a description in the entry. Most tests write
 * small settings files first and then create the settings objects over them, since the lists are
 * read through those shared objects. The lookups for a single text work on a codes array that the
 * caller passes in and keeps between calls. The last tests use the shipped settings in two
 * languages and the same functions called by name.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "config/DefaultSettings.h"
#include "config/TIniFile.h"
#include "config/VQ_Language.h"
#include "platform/runtime/FunctionRegistry.h"
#include "shape/records/FrameLists.h"
#include "support/CallByName.h"
#include "util/SettingsFixture.h"

namespace orv::shape::records {
namespace {

using orv::test::shown;
using platform::Value;

class FrameListsTest : public orv::test::SettingsFixture {
 protected:
  // The files have to be in place before start() creates the objects that read them.
  void useFiles(const char* frameIni, const char* langEn) {
    dir.write("PROG/FRAME.INI", frameIni);
    dir.write("SYSTEM/LANG_en.INI", langEn);
    start("en");
  }
  // Can be called again within a test to change the language; it replaces both settings objects.
  void start(const char* language) {
    pubValues->oFrameIni = std::make_shared<config::TIniFile>("FRAME.INI");
    pubValues->oLang = std::make_shared<config::VQ_Language>();
    pubValues->oLang->setLang(language);
  }
};

// Text numbers are stored with leading zeros, so LANG01=101 finds 0000101. The odd capitals in
// "PLASTIC Frame" make the change of case in joined texts visible.
constexpr const char* kLang =
    "[LANG]\r\n0000101=Metal\r\n0000102=PLASTIC "
    "Frame\r\n0000103=Groove\r\n0000104=Bevel\r\n0000105=Centre\r\n";

TEST_F(FrameListsTest, TextsFollowTheLanguageTableOrTheDescription) {
  // 101+102 joins two texts and lowers the second, giving "Metal plastic frame", and its
  // description is ignored. A number of 0 or one that cannot be read falls back to the
  // description, and with neither the text is empty. CONTROL06 is missing, which ends the list
  // before CONTROL07.
  useFiles(
      "[MATERIAL]\r\nCONTROL01=M\r\nLANG01=101\r\nCONTROL02=K\r\nLANG02=101+102\r\nDESCRIPTION02=unused\r\n"
      "CONTROL03=3;N\r\nLANG03=0\r\nDESCRIPTION03=Nylon\r\nCONTROL04=X\r\nLANG04=abc\r\nDESCRIPTION04="
      "Other\r\n"
      "CONTROL05=Y\r\nCONTROL07=after a gap\r\n",
      kLang);
  EXPECT_EQ(shown(Value::newArray(frameList("MATERIAL"))),
            "{{M,Metal},{K,Metal plastic frame},{3;N,Nylon},{X,Other},{Y,}}");
  // The count limits the texts to the first three entries, so the last one is that of CONTROL03.
  EXPECT_EQ(frameListTexts("MATERIAL", 3).back(), "Nylon");
  EXPECT_TRUE(frameList("BEVEL").empty());  // a missing section
}

TEST_F(FrameListsTest, WiderNumberingIsFound) {
  // The controls have three digits and the texts two: the numbering of each key is found for
  // itself.
  useFiles("[BEVEL]\r\nCONTROL001=7;0\r\nCONTROL002=2;2\r\nLANG01=103\r\nLANG02=104\r\n", kLang);
  EXPECT_EQ(shown(Value::newArray(frameList("BEVEL"))), "{{7;0,Groove},{2;2,Bevel}}");
}

TEST_F(FrameListsTest, MaterialTextBySearchText) {
  useFiles(
      "[MATERIAL]\r\nCONTROL01=MT\r\nDESCRIPTION01=Metal titanium\r\nCONTROL02=M\r\nDESCRIPTION02=Metal\r\n"
      "CONTROL03=3;M\r\nDESCRIPTION03=Metal in groove frame\r\n",
      kLang);
  struct Case {
    const char* code;
    const char* frameType;
    const char* text;
  };
  // A frame type goes in front of the code, so " M " with "3" searches for "3;M" after trimming.
  // An empty code matches the first entry, and a search without a match gives an empty text, as
  // "4;M" does.
  const Case cases[] = {
      {"M", "", "Metal titanium"},  // the first code that begins with it
      {" M ", "3", "Metal in groove frame"}, {"", "", "Metal titanium"}, {"K", "", ""}, {"M", "4", ""},
  };
  platform::Array codes, texts;
  for (const Case& c : cases) EXPECT_EQ(materialText(c.code, c.frameType, codes, texts), c.text) << c.code;
  EXPECT_EQ(codes.size(), 3u);  // filled once, kept for the next call
  // Arrays that already hold something are searched as they are: K is not in the settings, yet the
  // caller's text is found.
  platform::Array mine{Value("K")}, myTexts{Value("From the caller")};
  EXPECT_EQ(materialText("K", "", mine, myTexts), "From the caller");
}

TEST_F(FrameListsTest, BevelTextWithValueAndUnit) {
  useFiles(
      "[BEVEL]\r\nCONTROL01=7;0\r\nLANG01=103\r\nCONTROL02=4;2\r\nDESCRIPTION02=Bevel at\r\n"
      "CONTROL03=4;0;50\r\nLANG03=105+104\r\nCONTROL04=2;2\r\nLANG04=104\r\n"
      "CONTROL05=1;1\r\nDESCRIPTION05=Front\r\nCONTROL06=9;0; 5\r\nDESCRIPTION06=Five\r\n",
      kLang);
  struct Case {
    const char* position;
    double modifier;
    const char* text;
  };
  const Case cases[] = {
      {"4", 50, "Centre"},  // the exact entry before the general one, its first text number only, no unit
      {"4", 40, "Bevel at 40.00 %"},
      {"2", 33, "Bevel 33.00 %"},
      {"2", 0, "Bevel"},
      {" 1 ", 1.25, "Front 1.25 mm"},
      {"9", 5, "Five"},
      {"9", 105, "Five"},  // too wide for an exact entry: the position's first
      {"6", 3, "Groove"},  // the fallback entry
  };
  platform::Array codes;
  for (const Case& c : cases) EXPECT_EQ(bevelText(c.position, c.modifier, codes), c.text) << c.position;
}

TEST_F(FrameListsTest, NoSettingsGiveEmptyTexts) {
  pubValues->oFrameIni.reset();
  platform::Array codes, texts;
  EXPECT_EQ(materialText("M", "", codes, texts), "");
  EXPECT_EQ(bevelText("2", 10, codes), "");
  EXPECT_TRUE(frameList("MATERIAL").empty());
}

TEST_F(FrameListsTest, DescriptionOfACode) {
  // Entries with both parts, with a code alone and with no array at all: the last must be passed
  // over without harm to the search.
  const platform::Array pairs{Value::newArray({Value(" AB "), Value(" Long ")}),
                              Value::newArray({Value("A")}), Value("no pair")};
  struct Case {
    const char* code;
    std::optional<std::string> fallback;
    const char* text;
  };
  // A code that is found without a text gives an empty text, while an unknown code gives itself,
  // or the fallback if there is one. Codes, texts and fallbacks are trimmed.
  const Case cases[] = {
      {"AB", std::nullopt, "Long"},
      {" A", std::nullopt, ""},
      {"B", std::nullopt, "B"},
      {" C ", std::nullopt, "C"},
      {"C", std::string(" default "), "default"},
  };
  for (const Case& c : cases) EXPECT_EQ(describe(pairs, c.code, c.fallback), c.text) << c.code;
}

TEST_F(FrameListsTest, ShippedListsInTwoLanguages) {
  // Both folders are needed: the tests above put FRAME.INI in the program folder and the language
  // files in SYSTEM.
  ASSERT_TRUE(config::writeDefaultSettings(prog()));
  ASSERT_TRUE(config::writeDefaultSettings(dir / "SYSTEM"));
  start("de");
  EXPECT_EQ(shown(Value::newArray(frameList("MATERIAL"))),
            "{{M,Metall},{K,Kunststoff},{T,Titan},{3;N,Nylonfaden kunststoff},{3;2,Randlos gebohrt}}");
  platform::Array codes;
  EXPECT_EQ(bevelText("4", 50, codes), "Mittige Facette");
  start("en");
  EXPECT_EQ(shown(Value::newArray(frameList("MATERIAL"))),
            "{{M,Metal},{K,Plastic},{T,Titanium},{3;N,Nylon thread plastic},{3;2,Rimless drilled}}");
  // The codes array was first used under German and is passed on unchanged; the text still comes
  // out in English, so the array does not tie later calls to a language.
  EXPECT_EQ(bevelText("2", 30, codes), "Bevel 30.00 %");
  EXPECT_EQ(bevelText("3", 0, codes), "Standard edge");
}

TEST_F(FrameListsTest, ByName) {
  useFiles("[MATERIAL]\r\nCONTROL01=M\r\nLANG01=101\r\n[BEVEL]\r\nCONTROL01=7;0\r\nLANG01=103\r\n", kLang);
  platform::FunctionRegistry registry;
  registerFrameListFunctions(registry);
  using orv::test::byRef;
  // Shows the third argument, the codes array, to prove that the call fills it for the caller by
  // reference.
  auto firstArg = [](const Value&, const std::vector<Value>& a) { return shown(a[2]); };
  orv::test::runNamedCalls(
      registry, {
                    {"GETMATERIALARRAY", {}, "{{M,Metal}}"},
                    {"GETBEVELARRAY", {}, "{{7;0,Groove}}"},
                    {"GETMATERIALLANG", {Value::newArray({Value("Z"), Value("Y")})}, "{Metal,}"},
                    {"GETBEVELLANG", {Value::newArray({Value("x")})}, "{Groove}"},
                    {"GETMATERIALTEXT", {"M", "", byRef(Value()), byRef(Value())}, "{M}", firstArg},
                    {"GETBEVELTEXT", {"5", 2.0}, "Groove"},
                    {"getDescription", {Value::newArray({}), " q "}, "q"},
                    {"getDescription", {Value::newArray({}), "q", "d"}, "d"},
                });
}

}  // namespace
}  // namespace orv::shape::records
