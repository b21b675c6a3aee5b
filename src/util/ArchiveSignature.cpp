#include "util/ArchiveSignature.h"

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

#include <cctype>
#include <memory>
#include <system_error>

#include "config/ZipFile.h"
#include "platform/Paths.h"
#include "platform/PlainFile.h"
#include "util/InstalledVersion.h"
#include "util/ZipArchive.h"

namespace orv::util {
namespace fs = std::filesystem;

namespace {

constexpr size_t kSignatureSize = 64;  // Ed25519

struct KeyFree {
  void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
};
struct ContextFree {
  void operator()(EVP_MD_CTX* c) const { EVP_MD_CTX_free(c); }
};
struct BioFree {
  void operator()(BIO* b) const { BIO_free(b); }
};
using Key = std::unique_ptr<EVP_PKEY, KeyFree>;

Key readKey(std::string_view base64) {
  if (base64.empty()) return nullptr;
  for (char c : base64)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '/' && c != '=') return nullptr;
  const std::string pem =
      "-----BEGIN PUBLIC KEY-----\n" + std::string(base64) + "\n-----END PUBLIC KEY-----\n";
  std::unique_ptr<BIO, BioFree> bio(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())));
  if (!bio) return nullptr;
  Key key(PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr));
  // Only the one algorithm is accepted, so a key of another kind cannot
  // change how the archive is judged.
  if (key && EVP_PKEY_get_id(key.get()) != EVP_PKEY_ED25519) key.reset();
  return key;
}

bool verifies(EVP_PKEY* key, std::string_view sig, std::string_view message) {
  std::unique_ptr<EVP_MD_CTX, ContextFree> ctx(EVP_MD_CTX_new());
  if (!ctx || EVP_DigestVerifyInit(ctx.get(), nullptr, nullptr, nullptr, key) != 1) return false;
  return EVP_DigestVerify(ctx.get(), reinterpret_cast<const unsigned char*>(sig.data()), sig.size(),
                          reinterpret_cast<const unsigned char*>(message.data()), message.size()) == 1;
}

bool isVersionText(std::string_view v) {
  if (v.empty() || v.size() > kMaxSignedVersion) return false;
  for (char c : v)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

SignatureCheck check(std::string_view data, const fs::path& signature, std::string_view publicKey,
                     std::string* version) {
  Key key = readKey(publicKey);
  if (!key) return SignatureCheck::KeyUnreadable;
  std::error_code ec;
  if (!fs::exists(fs::symlink_status(signature, ec))) return SignatureCheck::Missing;
  auto file = readWholeFile(signature, kSignatureSize + kMaxSignedVersion);
  if (!file || file->size() < kSignatureSize) return SignatureCheck::Bad;
  const std::string_view sig = std::string_view(*file).substr(0, kSignatureSize);
  const std::string_view signedVersion = std::string_view(*file).substr(kSignatureSize);
  if (signedVersion.empty())
    return verifies(key.get(), sig, data) ? SignatureCheck::NoVersion : SignatureCheck::Bad;
  if (!isVersionText(signedVersion) || !verifies(key.get(), sig, signedMessage(signedVersion, data)))
    return SignatureCheck::Bad;
  if (version) *version = std::string(signedVersion);
  return SignatureCheck::Good;
}

}  // namespace

std::optional<std::string> readWholeFile(const fs::path& path, uintmax_t limit) {
  std::error_code ec;
  const uintmax_t size = fs::file_size(path, ec);
  if (ec || size > limit) return std::nullopt;
  // A download lies in a folder other users may write: only a plain file
  // with one name is read, never what a link placed there points at.
  std::optional<std::string> data = platform::readPlainFile(path, limit).bytes;
  // A file that grew or shrank while read is not the file that was sized.
  if (!data || data->size() != size) return std::nullopt;
  return data;
}

fs::path signatureFile(fs::path archive) {
  archive += ".sig";
  return archive;
}

std::string signedMessage(std::string_view version, std::string_view data) {
  return "Orvessa update\nversion " + std::string(version) + "\nsha256 " + sha256Hex(data) + "\n";
}

SignatureCheck checkSignature(std::string_view data, const fs::path& signature, std::string_view publicKey,
                              std::string* version) {
  SignatureCheck result = check(data, signature, publicKey, version);
  // Failures leave entries in the thread's error queue; nothing else reads them.
  ERR_clear_error();
  return result;
}

ArchiveVerdict judgeArchive(std::string_view data, const fs::path& archive, std::string_view publicKey,
                            bool allowUnsigned) {
  ArchiveVerdict v;
  const fs::path signature = signatureFile(archive);
  std::error_code ec;
  const bool signaturePresent = fs::exists(fs::symlink_status(signature, ec));
  if (publicKey.empty() || !signaturePresent) {
    if (allowUnsigned) {
      v.install = true;
      v.unsigned_ = true;
      return v;
    }
    v.reason = publicKey.empty() ? "No update key PUBLICKEY set" : "Signature missing";
    return v;
  }
  switch (checkSignature(data, signature, publicKey, &v.version)) {
    case SignatureCheck::Good:
      // A signed number of neither form would be recorded and judge every
      // later release wrongly.
      if (const std::string problem = versionFormProblem(v.version); !problem.empty()) {
        v.reason = "Signed version " + v.version + " is " + problem;
        v.version.clear();
        break;
      }
      v.install = true;
      break;
    case SignatureCheck::Missing:
      v.reason = "Signature missing";
      break;
    case SignatureCheck::Bad:
      v.reason = "Signature does not match";
      break;
    case SignatureCheck::KeyUnreadable:
      v.reason = "Update key PUBLICKEY unreadable";
      break;
    case SignatureCheck::NoVersion:
      v.reason = "Signature carries no version (sign the archive again with sign-update.sh)";
      break;
  }
  return v;
}

std::optional<std::string> archiveContentProblem(std::string_view archive) {
  if (!TESTUNZIP(archive)) return std::string("the archive is damaged (its test failed)");
  config::ZipFile z;
  if (!z.open(platform::hostPath(archive), config::ZipFile::Mode::Read))
    return std::string("the archive is damaged (its test failed)");
  for (std::int64_t i = 0; i < z.count(); ++i) {
    const std::string name = z.rawName(static_cast<std::uint64_t>(i));
    if (name.empty() || !platform::staysInside(name) || z.isLink(static_cast<std::uint64_t>(i)))
      return "the archive holds entries that leave the program folder or are links (" + name + ")";
  }
  return std::nullopt;
}

std::string sha256Hex(std::string_view data) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  if (EVP_Digest(data.data(), data.size(), digest, &size, EVP_sha256(), nullptr) != 1) return {};
  static const char* const kHex = "0123456789abcdef";
  std::string out;
  for (unsigned int i = 0; i < size; ++i) {
    out += kHex[digest[i] >> 4];
    out += kHex[digest[i] & 15];
  }
  return out;
}

}  // namespace orv::util
