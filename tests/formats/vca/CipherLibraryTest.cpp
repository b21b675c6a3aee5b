#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "formats/vca/CipherLibrary.h"
#include "formats/vca/VcaFunctions.h"
#include "platform/OutsideLibrary.h"
#include "platform/RuntimeLog.h"
#include "support/CallByName.h"
#include "support/TempDir.h"

using namespace orv::formats::vca;
namespace fs = std::filesystem;

namespace {

constexpr const char* kKey =
    "0123456789abcdefghijklmnopqrstuvwxyzABCDEFG";  // 43 characters, as the shape writer's

// The program's loader pointed at a folder, with the settings' mapping of the
// cipher library; the lines the call logs are kept.
class CipherFolder {
 public:
  explicit CipherFolder(const fs::path& folder, const char* file = "libOrvCipher.so") {
    auto& loader = orv::platform::libraryLoader();
    saved_ = loader.folder();
    loader.setFolder(folder);
    loader.mapLibrary("XBTBASE4.DLL", file);
    savedHook_ =
        orv::platform::setRuntimeLogHook([this](std::string_view line) { logged.emplace_back(line); });
  }
  ~CipherFolder() {
    orv::platform::setRuntimeLogHook(savedHook_);
    orv::platform::libraryLoader().clearMappings();
    orv::platform::libraryLoader().setFolder(saved_);
  }
  std::vector<std::string> logged;

 private:
  fs::path saved_;
  orv::platform::RuntimeLogHook savedHook_;
};

// The folder the build put the library in: the program's own folder.
fs::path builtFolder() { return fs::path(ORV_CIPHER_LIBRARY).parent_path(); }

std::string decrypt(const std::string& key, const std::string& text, long long length) {
  std::string out;
  const int n = callCipherLibrary("Crypt_Decrypt", key, text, out, length);
  return n < 0 ? "error " + std::to_string(n) : out.substr(0, static_cast<std::size_t>(n));
}

}  // namespace

TEST(CipherLibrary, DecipheringRestoresTheInput) {
  CipherFolder folder(builtFolder());
  std::string binary;
  for (int c = 1; c < 256; ++c) binary += static_cast<char>(c);
  const std::string inputs[] = {"", "QUJD", "RGllIFJhbmRmb3JtIGRlcyBHbGFzZXM=", binary,
                                std::string(5000, 'x')};
  for (const std::string& input : inputs) {
    const long long room = 2 * static_cast<long long>(input.size());
    std::string buffer(static_cast<std::size_t>(room), ' ');
    const int n = CRYPT_ENCRYPT(kKey, input, buffer, room);
    ASSERT_EQ(n, room) << input.size();
    EXPECT_EQ(buffer.size(), static_cast<std::size_t>(room));
    EXPECT_EQ(buffer.find_first_of(" \0", 0, 2), std::string::npos) << "no blanks or NULs in the output";
    if (!input.empty()) {
      EXPECT_NE(buffer, input);
    }
    EXPECT_EQ(decrypt(kKey, buffer, static_cast<long long>(input.size())), input) << input.size();
    if (input.size() > 3) {
      EXPECT_NE(decrypt("another key", buffer, room), input);
    }
  }
  EXPECT_TRUE(folder.logged.empty());
}

TEST(CipherLibrary, OutputStaysInsideTheGivenLength) {
  CipherFolder folder(builtFolder());
  struct Case {
    const char* input;
    std::string buffer;
    long long length;
    int result;
    std::string after;  // the buffer after the call
  };
  const Case cases[] = {
      // More room than needed: the rest of the caller's buffer stays.
      {"A", "........", 8, 2, "??......"},
      // A shorter caller's buffer is blank-padded to the length.
      {"A", "", 4, 2, "??  "},
      // A longer one is cut to it.
      {"", "abcdef", 3, 0, "abc"},
      {"AB", "    ", 3, kCipherOutputTooShort, "    "},
      {"A", "", 0, kCipherOutputTooShort, ""},
      {"A", "..", -1, kCipherBadLength, ".."},
      {"A", "..", kMaxCipherLength + 1, kCipherBadLength, ".."},
  };
  for (const Case& c : cases) {
    std::string buffer = c.buffer;
    EXPECT_EQ(CRYPT_ENCRYPT(kKey, c.input, buffer, c.length), c.result) << c.input << " " << c.length;
    ASSERT_EQ(buffer.size(), c.after.size()) << c.input << " " << c.length;
    for (std::size_t i = 0; i < buffer.size(); ++i)
      if (c.after[i] != '?') {
        EXPECT_EQ(buffer[i], c.after[i]) << c.input << " at " << i;
      }
  }
  // A NUL byte cannot pass through the library's C texts: refused, not cut short.
  std::string buffer(8, ' ');
  EXPECT_EQ(CRYPT_ENCRYPT(std::string("k\0y", 3), "A", buffer, 8), kCipherNulByte);
  EXPECT_EQ(CRYPT_ENCRYPT(kKey, std::string("A\0B", 3), buffer, 8), kCipherNulByte);
  EXPECT_EQ(decrypt(kKey, "ABC", 8), "error " + std::to_string(kCipherNotEnciphered));
  EXPECT_EQ(decrypt(kKey, "XY", 8), "error " + std::to_string(kCipherNotEnciphered));
}

TEST(CipherLibrary, MissingLibraryOrExportIsOneLogLine) {
  const std::string secretKey = "SECRET-KEY-1234567890";
  const std::string secretText = "PLAIN-SHAPE-TEXT";
  struct Case {
    const char* file;
    int result;
  };
  orv::test::TempDir dir;
  fs::copy_file(ORV_STANDIN_LIBRARY, dir / "libOther.so");
  const Case cases[] = {{"libOrvCipher.so", kCipherNotInstalled}, {"libOther.so", kCipherMissingExport}};
  for (const Case& c : cases) {
    CipherFolder folder(dir.path(), c.file);
    std::string buffer(64, ' ');
    EXPECT_EQ(CRYPT_ENCRYPT(secretKey, secretText, buffer, 64), c.result) << c.file;
    EXPECT_EQ(buffer, std::string(64, ' '));
    ASSERT_EQ(folder.logged.size(), 1u) << c.file;
    EXPECT_NE(folder.logged[0].find("XBTBASE4.DLL"), std::string::npos) << folder.logged[0];
    EXPECT_EQ(folder.logged[0].find(secretKey), std::string::npos);
    EXPECT_EQ(folder.logged[0].find(secretText), std::string::npos);
  }
}

TEST(CipherLibrary, StaysLoadedOnceFound) {
  orv::test::TempDir dir;
  fs::copy_file(ORV_CIPHER_LIBRARY, dir / "libOrvCipher.so");
  CipherFolder folder(dir.path());
  std::string first(8, ' ');
  ASSERT_EQ(CRYPT_ENCRYPT(kKey, "abcd", first, 8), 8);
  // Gone from the folder, the library the run loaded still answers; a folder
  // without it is not served from another folder's library.
  fs::remove(dir / "libOrvCipher.so");
  std::string again(8, ' ');
  EXPECT_EQ(CRYPT_ENCRYPT(kKey, "abcd", again, 8), 8);
  EXPECT_EQ(again, first);
  orv::test::TempDir empty;
  CipherFolder elsewhere(empty.path());
  EXPECT_EQ(CRYPT_ENCRYPT(kKey, "abcd", again, 8), kCipherNotInstalled);
}

TEST(CipherLibrary, ByName) {
  CipherFolder folder(builtFolder());
  orv::platform::FunctionRegistry registry;
  registerVcaFunctions(registry);
  std::string expected(6, ' ');
  ASSERT_EQ(CRYPT_ENCRYPT(kKey, "abc", expected, 6), 6);
  orv::test::runNamedCalls(
      registry, {
                    {"CRYPT_ENCRYPT",
                     {kKey, "abc", orv::test::byRef(std::string(6, ' ')), 6},
                     "6",
                     [&](const orv::platform::Value& r, const std::vector<orv::platform::Value>& args) {
                       return orv::test::shown(r) + (args[2].text() == expected ? "" : " wrong buffer");
                     }},
                    {"CRYPT_ENCRYPT", {kKey, "abc", orv::test::byRef(std::string()), 2}, "-2"},
                });
}
