#pragma once
// Detached signatures of update archives: "<archive>.sig" beside the archive
// holds the Ed25519 signature (64 raw bytes) of the archive's version and
// the SHA-256 digest of its bytes (signedMessage), followed by that version
// as decimal text. The version is thus taken from what the signature covers,
// never from the archive's name, which anybody can change. The public key is
// the base64 text between the PEM lines of `openssl pkey -pubout`, kept in
// one line of the main INI file (key PUBLICKEY of section UPDATE). Both the
// installer and the main program's hand-over judge archives by these rules.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace orv::util {

// NoVersion: a good signature of the archive's bytes alone, as signatures
// were made before they carried the version.
enum class SignatureCheck { Good, Missing, Bad, KeyUnreadable, NoVersion };

// The archive is read once into memory and the same bytes are then both
// checked and unpacked, so a file swapped in between is never installed.
constexpr uintmax_t kMaxSignedArchive = uintmax_t{1} << 30;

// The whole file, or nothing when it is not a regular file, is larger than
// limit or cannot be read through.
std::optional<std::string> readWholeFile(const std::filesystem::path& path, uintmax_t limit);

std::filesystem::path signatureFile(std::filesystem::path archive);

// The longest version a signature carries (decimal digits).
constexpr std::size_t kMaxSignedVersion = 18;

// What the signature covers: the version and the digest of the archive.
std::string signedMessage(std::string_view version, std::string_view data);

// Checks data against the signature file with the one-line public key; on
// Good, version (when given) receives the signed version.
SignatureCheck checkSignature(std::string_view data, const std::filesystem::path& signature,
                              std::string_view publicKey, std::string* version = nullptr);

// What is to be done with an archive: installed (its signature is good, or
// unsigned archives are allowed), or refused for the reason given.
struct ArchiveVerdict {
  bool install = false;
  bool unsigned_ = false;  // installed only because unsigned archives are allowed
  std::string reason;      // the refusal, in English
  std::string version;     // the signed version; empty for an unsigned archive
};

// The rule both sides apply: with a key the signature must be good and carry
// the version; without one the archive is refused unless allowUnsigned (a
// test installation).
ArchiveVerdict judgeArchive(std::string_view data, const std::filesystem::path& archive,
                            std::string_view publicKey, bool allowUnsigned);

// The SHA-256 digest of data as 64 lowercase hexadecimal digits.
std::string sha256Hex(std::string_view data);

// What every update archive passes before anything of it is kept or used:
// each entry read through with its check sum (and the unzip limits), none
// absolute, leaving the folder or a link. Why not, or nothing.
std::optional<std::string> archiveContentProblem(std::string_view archive);

}  // namespace orv::util
