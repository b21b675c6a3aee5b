/*
 * Checks which store, dBASE or SQL, the program uses for each kind of data. storageMode reads the
 * DATAACCESS word of one section as it stands; storageFor combines the words of [MEROVANT] and
 * [CONFIGURATION] by a rule that depends on the purpose. Both read the shared pubValues->oLensIni
 * unless they are given a settings object, so the tests replace that object after each change of
 * the file. One test also counts how often the files are looked at.
 */
#include "IniFixture.h"
#include "config/Settings.h"
#include "config/StorageMode.h"
#include "config/TIniFile.h"
#include "support/SettingsReads.h"

namespace orv::config {
namespace {

using test::IniFixture;
using StorageModeTest = IniFixture;

TEST_F(StorageModeTest, ValueAsWrittenInTheFile) {
  struct Case {
    const char* line;  // the DATAACCESS line of [CONFIGURATION], "" for none
    StorageMode mode;
  };
  // The word has to be in capitals and complete; only blanks and tabs around it are ignored. An
  // empty value counts as no key, Unset, whereas an unknown word is Other, and callers can tell
  // the two apart.
  for (const Case& c :
       {Case{"DATAACCESS=SQL", StorageMode::Sql}, Case{"DATAACCESS=  SQL \t", StorageMode::Sql},
        Case{"DATAACCESS=DBASE", StorageMode::Dbf}, Case{"DATAACCESS= DBASE ", StorageMode::Dbf},
        Case{"DATAACCESS=sql", StorageMode::Other}, Case{"DATAACCESS=dbase", StorageMode::Other},
        Case{"DATAACCESS=SQLX", StorageMode::Other}, Case{"DATAACCESS=ODBC", StorageMode::Other},
        Case{"DATAACCESS=", StorageMode::Unset}, Case{"DATAACCESS=   ", StorageMode::Unset},
        Case{"", StorageMode::Unset}}) {
    SCOPED_TRACE(c.line);
    // [MEROVANT] always says DBASE here, so a read that strayed into that section would show in
    // the cases that expect another mode.
    prog("MEROVANT.INI",
         std::string("[MEROVANT]\r\nDATAACCESS=DBASE\r\n[CONFIGURATION]\r\n") + c.line + "\r\n");
    const TIniFile ini("MEROVANT.INI");
    EXPECT_EQ(storageMode(ini, "CONFIGURATION"), c.mode);
    EXPECT_EQ(storageMode(&ini, "CONFIGURATION"), c.mode);
  }
}

TEST_F(StorageModeTest, SectionsAreReadApartAndTheOverlayWins) {
  prog("USER.INI", "[MEROVANT]\r\nDATAACCESS=SQL\r\n");
  prog("MEROVANT.INI", "[MEROVANT]\r\nDATAACCESS=DBASE\r\n[CONFIGURATION]\r\nDATAACCESS=DBASE\r\n");
  // USER.INI sets the key in [MEROVANT] alone. That section therefore reads SQL, and
  // [CONFIGURATION] keeps the DBASE of the file below.
  pubValues->oLensIni = std::make_shared<TIniFile>("MEROVANT.INI", std::make_shared<TIniFile>("USER.INI"));
  EXPECT_EQ(storageMode("MEROVANT"), StorageMode::Sql);
  EXPECT_EQ(storageMode("CONFIGURATION"), StorageMode::Dbf);
  EXPECT_EQ(storageMode("KESTROLIN"), StorageMode::Unset);

  pubValues->oLensIni.reset();
  EXPECT_EQ(storageMode("MEROVANT"), StorageMode::Unset);
  EXPECT_EQ(storageMode(nullptr, "MEROVANT"), StorageMode::Unset);
}

// Each kind of data by its rule, for every combination of the two keys and
// for a word that names neither store.
TEST_F(StorageModeTest, EachKindOfDataByItsRule) {
  constexpr StorageMode D = StorageMode::Dbf, S = StorageMode::Sql, U = StorageMode::Unset,
                        O = StorageMode::Other;
  struct Case {
    const char* own;            // DATAACCESS of [MEROVANT], nullptr: no key
    const char* configuration;  // DATAACCESS of [CONFIGURATION], nullptr: no key
    StorageMode orders, customers, sessions, catalogue, frames, installation;
  };
  // Keys naming two stores refuse the orders (and end the start); each
  // other kind reads its own section meanwhile.
  const Case cases[] = {
      {nullptr, nullptr, D, D, S, S, D, U}, {nullptr, "DBASE", D, D, D, D, D, D},
      {nullptr, "SQL", S, S, S, S, S, S},   {"DBASE", nullptr, D, D, D, D, D, D},
      {"DBASE", "DBASE", D, D, D, D, D, D}, {"DBASE", "SQL", O, D, D, D, S, S},
      {"SQL", nullptr, S, S, S, S, S, S},   {"SQL", "DBASE", O, S, S, D, S, D},
      {"SQL", "SQL", S, S, S, S, S, S},     {"sql", "SQL", O, S, S, S, S, S},
      {"ODBC", "DBASE", O, D, D, D, D, D},  {"", "SQL", S, S, S, S, S, S},
      {"DBASE", "NONE", D, D, D, D, D, D},  {"SQL", "NONE", S, S, S, S, S, S},
      {nullptr, "NONE", D, D, S, S, D, U},  {"", "DBASE", D, D, D, D, D, D},
  };
  for (const Case& c : cases) {
    std::string ini;
    // nullptr leaves the section out, while "" writes the key without a value; the table expects
    // both to be treated alike.
    if (c.own) ini += std::string("[MEROVANT]\r\nDATAACCESS=") + c.own + "\r\n";
    if (c.configuration) ini += std::string("[CONFIGURATION]\r\nDATAACCESS=") + c.configuration + "\r\n";
    SCOPED_TRACE(ini);
    prog("MEROVANT.INI", ini);
    pubValues->oLensIni = std::make_shared<TIniFile>("MEROVANT.INI");
    EXPECT_EQ(storageFor(StoragePurpose::Orders), c.orders);
    EXPECT_EQ(storageFor(StoragePurpose::Customers), c.customers);
    EXPECT_EQ(storageFor(StoragePurpose::Sessions), c.sessions);
    EXPECT_EQ(storageFor(StoragePurpose::Options), c.sessions);
    EXPECT_EQ(storageFor(StoragePurpose::Catalogue), c.catalogue);
    EXPECT_EQ(storageFor(StoragePurpose::Frames), c.frames);
    EXPECT_EQ(storageFor(StoragePurpose::Installation), c.installation);
    // The product connection matches the frames as long as the file has no further sections with a
    // DATAACCESS key.
    EXPECT_EQ(storageFor(StoragePurpose::ProductConnection), c.frames);
    // A settings object of its own is read by the same rules.
    const TIniFile own("MEROVANT.INI");
    EXPECT_EQ(storageFor(StoragePurpose::Orders, &own), c.orders);
    EXPECT_EQ(storageFor(StoragePurpose::Catalogue, &own), c.catalogue);
  }
}

// A storage question reads its two keys and nothing else of the settings:
// outside an operation as often as two reads of those keys look at the
// files, within one's read scope not at all.
TEST_F(StorageModeTest, AQuestionLooksAtTheSettingsFilesNoMoreThanItsTwoKeysNeed) {
  for (const char* keys : {"[MEROVANT]\r\nDATAACCESS=DBASE\r\n",
                           "[MEROVANT]\r\nDATAACCESS=DBASE\r\n[CONFIGURATION]\r\nDATAACCESS=SQL\r\n"}) {
    SCOPED_TRACE(keys);
    prog("MEROVANT.INI", keys);
    prog("USER.INI", "[USER]\r\nNAME=shop\r\n");
    pubValues->oLensIni = std::make_shared<TIniFile>("MEROVANT.INI", std::make_shared<TIniFile>("USER.INI"));
    test::SettingsLooks looks;
    for (const char* section : {"MEROVANT", "CONFIGURATION"})
      (void)pubValues->oLensIni->GetString(section, "DATAACCESS");
    // The looks of two plain reads are the measure for each question below, so the limit follows
    // from the reader itself and not from a fixed count.
    const std::map<std::string, int> twoKeys = looks.take();
    // An empty measure would mean that nothing was counted, and the comparisons below would prove
    // nothing.
    ASSERT_FALSE(twoKeys.empty());
    for (const StoragePurpose purpose :
         {StoragePurpose::Orders, StoragePurpose::Customers, StoragePurpose::Sessions,
          StoragePurpose::Options, StoragePurpose::Catalogue, StoragePurpose::Frames,
          StoragePurpose::Installation}) {
      (void)storageFor(purpose);
      EXPECT_EQ(looks.take(), twoKeys) << static_cast<int>(purpose);
    }
    // The first question inside the scope may still look at the files; take() throws that count
    // away, and the second has to manage without a look. The scope ends with the loop body, before
    // the next round rewrites the file.
    const SettingsReadScope scope;
    (void)storageFor(StoragePurpose::Orders);
    looks.take();
    (void)storageFor(StoragePurpose::Orders);
    EXPECT_TRUE(looks.take().empty());
  }
}

TEST_F(StorageModeTest, TheLensProductConnectionAlsoFollowsTwoFurtherSections) {
  for (const char* section : {"KESTROLIN", "PELLUCAST"}) {
    SCOPED_TRACE(section);
    prog("MEROVANT.INI",
         std::string("[MEROVANT]\r\nDATAACCESS=DBASE\r\n[") + section + "]\r\nDATAACCESS=SQL\r\n");
    // SQL in either of these sections is enough to move the product connection, although
    // [MEROVANT] says DBASE. The orders don't take notice of them.
    pubValues->oLensIni = std::make_shared<TIniFile>("MEROVANT.INI");
    EXPECT_EQ(storageFor(StoragePurpose::ProductConnection), StorageMode::Sql);
    EXPECT_EQ(storageFor(StoragePurpose::Orders), StorageMode::Dbf);
  }
  // Without a settings object the answers are those of a file with neither key: dBASE for
  // connection and orders, SQL for the catalogue.
  pubValues->oLensIni.reset();
  EXPECT_EQ(storageFor(StoragePurpose::ProductConnection), StorageMode::Dbf);
  EXPECT_EQ(storageFor(StoragePurpose::Orders), StorageMode::Dbf);
  EXPECT_EQ(storageFor(StoragePurpose::Catalogue), StorageMode::Sql);
}

TEST_F(StorageModeTest, WordOfEachMode) {
  EXPECT_EQ(storageWord(StorageMode::Sql), "SQL");
  EXPECT_EQ(storageWord(StorageMode::Dbf), "DBASE");
  // Unset and Other share one word, so a mode can't be recovered from its word.
  EXPECT_EQ(storageWord(StorageMode::Unset), "");
  EXPECT_EQ(storageWord(StorageMode::Other), "");
}

}  // namespace
}  // namespace orv::config
