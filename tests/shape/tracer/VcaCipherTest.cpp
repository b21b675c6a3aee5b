// Enciphered shape radii read back through the project's cipher library,
// enciphered here with the library's own encrypt under the installation key.
#include <filesystem>
#include <functional>

#include "TracerRecords.h"
#include "TracerTestSupport.h"
#include "config/ShapeCipherKey.h"
#include "config/TIniFile.h"
#include "platform/OutsideLibrary.h"
#include "platform/Pub.h"
#include "shape/tracer/VcaCipher.h"
#include "util/CipherCall.h"

namespace orv::shape::tracer::test {
namespace {

namespace fs = std::filesystem;
// Tests that VCA radii enciphered as format 6 load like plain ones, and that a record that cannot
// be read back is refused with one log line. The fixture writes the edition code and the fixed key
// part to the settings and points the library loader at the cipher library. record() enciphers
// under the key those settings give at that moment, and load() needs the same settings to
// decipher. Changing settings or library between the two calls is how some of the failures are
// made.
constexpr const char* kKeyPart = "5657474B443951654D546C33484333734B6D6336706C55754F5849";

class VcaCipher : public TracerTest {
 protected:
  VcaCipher() {
    pub_->oLensIni = std::make_shared<config::TIniFile>("MEROVANT.INI");
    edition("ABCDEFGH");
    libraryIn(fs::path(ORV_CIPHER_LIBRARY).parent_path());
  }
  // The library loader outlives the fixture, so its mapping and folder are put back for the tests
  // that follow.
  ~VcaCipher() override {
    platform::libraryLoader().clearMappings();
    platform::libraryLoader().setFolder(savedFolder_);
  }
  void edition(const std::string& code) {
    pub_->oLensIni->writeString("CONFIGURATION", "TYPE", code);
    pub_->oLensIni->writeString("CONFIGURATION", "SHAPEKEY", kKeyPart);
  }
  void libraryIn(const fs::path& folder) {
    platform::libraryLoader().setFolder(folder);
    platform::libraryLoader().mapLibrary("XBTBASE4.DLL", "libOrvCipher.so");
  }
  // The format-6 record of plain (Base64 text of escaped format-2 bytes).
  std::string record(const std::string& plain, const std::string& tail = "", const char* mode = "E") {
    // The key must exist here, since the optional is dereferenced unchecked: records have to be
    // made before a test clears SHAPEKEY.
    const std::string key = *config::shapeCipherKey();
    std::string cipher(2 * plain.size(), ' ');
    EXPECT_GT(util::callCipherLibrary("Crypt_Encrypt", key, plain, cipher, 2 * plain.size()), 0);
    return "TRCFMT=6;1;" + std::string(mode) + ";R;F\r\nR=" + hexOf(cipher) + "\r\n" + tail;
  }
  bool load(const std::string& r) { return t.SetTracerString(hexOf(r), "OMAVCA"); }

  ScopedPub pub_;
  // Filled before the constructor body runs, so it holds the folder from before libraryIn()
  // changes it.
  fs::path savedFolder_ = platform::libraryLoader().folder();
  VQ_TracerConvert t;
};

TEST_F(VcaCipher, KeyIsEditionThenFixedPartPaddedTo43) {
  EXPECT_EQ(config::shapeCipherKey(), "ABCDEFGHVWGKD9QeMTl3HC3sKmc6plUuOXI        ");
  // An edition of 50 characters fills the key by itself: it is cut at 43, which leaves no room for
  // the fixed part.
  edition(std::string(50, 'E'));
  EXPECT_EQ(config::shapeCipherKey(), std::string(43, 'E'));
  pub_->oLensIni->writeString("CONFIGURATION", "SHAPEKEY", "12");
  EXPECT_EQ(config::shapeCipherKey(), std::nullopt);
}

TEST_F(VcaCipher, DecipheredRadiiReadAsFormatTwo) {
  // C4 09 is 25.00; the angle line stays plain format-2 bytes.
  ASSERT_TRUE(load(record("xAk=   "))) << t2aLog();
  EXPECT_EQ(t.nValues, 1);
  EXPECT_DOUBLE_EQ(shapeOf(t.aTrcR)[0].radius, 25.0);
  // An escaped byte inside the plain text: ESC 141 is 13.
  ASSERT_TRUE(load(record("G40A"))) << t2aLog();
  EXPECT_DOUBLE_EQ(shapeOf(t.aTrcR)[0].radius, 0.13);
  // 28 23 is 2328 hex, 9000, or 90.00 degrees. With an angle list the shape is resampled, so even
  // one point gives 1000.
  ASSERT_TRUE(load(record("xAk=", "A=" + std::string("\x28\x23", 2) + "\r\n", "U"))) << t2aLog();
  EXPECT_EQ(shapeOf(t.aTrcR).size(), 1000u);
  EXPECT_EQ(t2aLog(), "");
}

TEST_F(VcaCipher, FailuresAreCleanAndNeverShowKeyOrText) {
  const std::string good = record("xAk=");
  struct Row {
    const char* name;
    std::string record;
    std::function<void()> setUp;
    const char* line;
  };
  const fs::path empty = fs::path(ORV_CIPHER_LIBRARY).parent_path() / "no-such-folder";
  // The records are enciphered while this list is built, under edition ABCDEFGH. setUp runs later,
  // after the good load, and so spoils the reading and not the writing.
  const Row rows[] = {
      {"another edition", good, [&] { edition("XYZ"); },
       ": VCA: ERROR: Enciphered radii are no Base64 text (another edition or key?)"},
      {"no library", good, [&] { libraryIn(empty); }, ": VCA: ERROR: Enciphered radii not deciphered (-101)"},
      {"no key part", good, [&] { pub_->oLensIni->writeString("CONFIGURATION", "SHAPEKEY", ""); },
       ": VCA: ERROR: No key for enciphered radii (setting SHAPEKEY)"},
      {"one byte for a point", record("xA=="), [] {},
       ": VCA: ERROR: Enciphered radii too short: 1 bytes for 1 points"},
      {"not Base64 inside", record("x*k="), [] {},
       ": VCA: ERROR: Enciphered radii are no Base64 text (another edition or key?)"},
      {"blank inside", record("    "), [] {}, ": VCA: ERROR: Enciphered radii deciphered to nothing"},
      {"radius line not hex", "TRCFMT=6;1;E;R;F\r\nR=zz\r\n", [] {},
       ": VCA: ERROR: Enciphered radii are no hexadecimal text"},
      // F5 C9 is 517.01 mm: valid text, but no frame has such a radius.
      {"a radius past any frame", record("9ck="), [] {},
       ": VCA: ERROR: Enciphered radii give no frame (side R): radius 1 is 517.010 mm"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Undoes what the row before changed, then loads the good record so that a shape of 25.00 mm
    // is there to be kept.
    edition("ABCDEFGH");
    libraryIn(fs::path(ORV_CIPHER_LIBRARY).parent_path());
    ASSERT_TRUE(load(good)) << t2aLog();
    row.setUp();
    const size_t logged = t2aLog().size();
    EXPECT_FALSE(load(row.record));
    EXPECT_EQ(t2aLog().substr(logged), t2aLine(row.line));
    // The refused record leaves the shape read before it.
    EXPECT_DOUBLE_EQ(shapeOf(t.aTrcR)[0].radius, 25.0);
  }
  // Neither a piece of the fixed key part nor the start of the plain text may turn up in what the
  // rows logged.
  EXPECT_EQ(t2aLog().find("VWGKD9Qe"), std::string::npos);
  EXPECT_EQ(t2aLog().find("xAk"), std::string::npos);
}

}  // namespace
}  // namespace orv::shape::tracer::test
