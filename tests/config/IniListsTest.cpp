/*
 * Checks how TIniFile reads and writes lists, colours and numbered keys, using small files in the
 * temporary program folder. A list is one value cut at a separator, a semicolon unless another is
 * given, and a colour is such a list of three numbers. Numbered keys form a run like K01, K02 that
 * ends at the first number not found. Only the caption test also needs the program-wide settings
 * and the language table.
 */
#include "IniFixture.h"
#include "config/TIniFile.h"
#include "config/VQ_Language.h"

namespace orv::config {
namespace {

using IniLists = test::IniFixture;
using Texts = std::vector<std::string>;
using Numbers = std::vector<double>;

TEST_F(IniLists, ArraysKeepEmptyPieces) {
  prog("L.INI", "[S]\r\nthree=a;;b\r\ntrail=a;\r\nempty=\r\n");
  TIniFile ini("L.INI");
  EXPECT_EQ(ini.getArray("S", "three"), (Texts{"a", "", "b"}));
  EXPECT_EQ(ini.getArray("S", "trail"), (Texts{"a", ""}));
  EXPECT_EQ(ini.getArray("S", "missing"), Texts{});
  // A key that is there without a value gives an empty list and leaves the default unused; the
  // default is only for a missing key.
  EXPECT_EQ(ini.getArray("S", "empty", ";", "x"), Texts{});
  // The default is cut by the same separator as a value would be, so x|y stays one piece under a
  // semicolon.
  EXPECT_EQ(ini.getArray("S", "missing", ";", "x|y"), Texts{"x|y"});
  EXPECT_EQ(ini.getArrayN("S", "missing", ";", "1;2"), (Numbers{1, 2}));

  ini.setArray("S", "cols", Numbers{255, 0, 128});
  EXPECT_EQ(ini.GetString("S", "cols"), "255;0;128");
  EXPECT_EQ(ini.getColorArray("S", "cols"), (Numbers{255, 0, 128}));
  ini.setArray("S", "mixed", Numbers{1.5, -2}, "|");
  EXPECT_EQ(ini.GetString("S", "mixed"), "1.5|-2");
  ini.setArray("S", "texts", Texts{"a", "", "b"});
  EXPECT_EQ(ini.getArray("S", "texts"), (Texts{"a", "", "b"}));
  // A list longer than the usual 499 characters is read whole.
  Texts many(300, "xy");
  ini.setArray("S", "long", many);
  EXPECT_EQ(ini.getArray("S", "long"), many);
}

TEST_F(IniLists, Colours) {
  prog("C.INI", "[S]\r\nred=255;0;0\r\nshort=10;20\r\nwild=300;-5;7.6\r\n");
  TIniFile ini("C.INI");
  EXPECT_EQ(ini.getColor("S", "red"), (RgbColor{255, 0, 0}));
  EXPECT_EQ(ini.getColor("S", "missing"), (RgbColor{220, 220, 220}));
  EXPECT_EQ(ini.getColor("S", "missing", {1, 2, 3}), (RgbColor{1, 2, 3}));
  EXPECT_EQ(ini.getColor("S", "short"), (RgbColor{10, 20, 0}));
  // Each part is brought into 0 to 255 and rounded: 300 becomes 255, -5 becomes 0 and 7.6 becomes
  // 8.
  EXPECT_EQ(ini.getColor("S", "wild"), (RgbColor{255, 0, 8}));
  EXPECT_EQ(ini.getColorArray("S", "missing"), (Numbers{220, 220, 220}));
  EXPECT_EQ(ini.getColorArray("S", "missing", {9, 9, 9}), (Numbers{9, 9, 9}));
  // -1 lies outside the colour numbers, so a caller can tell that no colour is set.
  EXPECT_EQ(ini.getColorConst("S", "missing", "", -1), -1);
  EXPECT_EQ(ini.getColorConst("S", "red"), 0x0000FF);

  ini.setColor("S", "new", RgbColor{1, 2, 3});
  EXPECT_EQ(ini.GetString("S", "new"), "1;2;3");
  // Red sits in the lowest byte and blue in the highest, so 1;2;3 becomes 0x030201.
  EXPECT_EQ(ini.getColorConst("S", "new"), 0x030201);
}

TEST_F(IniLists, NumberedKeys) {
  prog("N.INI",
       "[THREE]\r\nLINE001=a\r\nLINE002=b\r\nLINE003=c\r\n"
       "[GAP]\r\nLINE01=a\r\nLINE02=b\r\nLINE04=d\r\n"
       "[FROM]\r\nLINE04=d\r\nLINE05=e\r\nLINE06=f\r\n"
       "[NOFIVE]\r\nLINE04=d\r\nLINE06=f\r\n"
       "[ROWS]\r\nR01=A; x ;12\r\nR02=B;;\r\n");
  TIniFile ini("N.INI");
  struct Case {
    const char* section;
    int first;
    Texts expected;
  };
  // THREE has three-digit numbers although two are asked for, and is still found. GAP ends after b
  // because LINE03 is missing, and NOFIVE is empty because its very first number is.
  for (const Case& c : {Case{"THREE", 1, {"a", "b", "c"}}, Case{"GAP", 1, {"a", "b"}},
                        Case{"FROM", 5, {"e", "f"}}, Case{"NOFIVE", 5, {}}, Case{"MISSING", 1, {}}})
    EXPECT_EQ(ini.getComponents(c.section, "LINE", 2, c.first), c.expected) << c.section;
  EXPECT_EQ(ini.getComponentArray("ROWS", "R"), (std::vector<Texts>{{"A", " x ", "12"}, {"B", "", ""}}));
}

TEST_F(IniLists, NumberedKeysBeyondTheDigitsEndTheList) {
  std::string body = "[S]\r\n";
  // Only numbers below 10 get a zero, so the last key is K100, one digit wider than the rest, and
  // is not read.
  for (int i = 1; i <= 100; ++i) body += "K" + std::string(i < 10 ? "0" : "") + std::to_string(i) + "=v\r\n";
  prog("D.INI", body);
  EXPECT_EQ(TIniFile("D.INI").getComponents("S", "K").size(), 99u);
}

TEST_F(IniLists, SetComponentArrayLeavesLaterKeys) {
  prog("T.INI", "[S]\r\nK01=1\r\nK02=2\r\nK03=3\r\nK04=4\r\nK05=5\r\n");
  TIniFile ini("T.INI");
  // Pieces are trimmed when written, so " a " becomes a. Only K01 and K02 are replaced; a later
  // read runs on into the old K03 to K05.
  ini.setComponentArray("S", "K", {{" a ", "b"}, {"c"}});
  EXPECT_EQ(ini.GetString("S", "K01"), "a;b");
  EXPECT_EQ(ini.getComponents("S", "K"), (Texts{"a;b", "c", "3", "4", "5"}));
}

TEST_F(IniLists, ItemCaptionsComeFromTheLanguageTable) {
  // The third piece picks the caption: 12 is looked up as 0000012, a quoted word is put before the
  // text, 0 or no third piece keeps the second, and the unknown 99 shows as L_99.
  prog("I.INI",
       "[S]\r\nI01=A;x;12\r\nI02=B;y;\"Word\"+12\r\nI03=C;z;0\r\nI04=D\r\nI05=E;kept\r\nI06=F;w;99\r\n");
  prog("MEROVANT.INI", "[LANGUAGE]\r\nLANG_GUI=en\r\n");
  prog("LANG_en.INI", "[LANG]\r\n0000012=Twelve\r\n");
  pub().oLensIni = std::make_shared<TIniFile>("MEROVANT.INI");
  pub().oLang = std::make_shared<VQ_Language>();
  EXPECT_EQ(TIniFile("I.INI").getItems("S", "I"), (std::vector<IniItem>{{"A", "Twelve"},
                                                                        {"B", "WordTwelve"},
                                                                        {"C", "z"},
                                                                        {"D", std::nullopt},
                                                                        {"E", "kept"},
                                                                        {"F", "L_99"}}));
}

}  // namespace
}  // namespace orv::config
