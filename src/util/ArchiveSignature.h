#pragma once
// Detached signatures of update archives: "<archive>.sig" beside the archive
// holds the Ed25519 signature of the archive's bytes. The public key is the
// base64 text between the PEM lines of `openssl pkey -pubout`, kept in one
// line of the main INI file (key PUBLICKEY of section UPDATE). Both the
// installer and the main program's hand-over judge archives by these rules.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace orv::util {

enum class SignatureCheck { Good, Missing, Bad, KeyUnreadable };

// The archive is read once into memory and the same bytes are then both
// checked and unpacked, so a file swapped in between is never installed.
constexpr uintmax_t kMaxSignedArchive = uintmax_t{1} << 30;

// The whole file, or nothing when it is not a regular file, is larger than
// limit or cannot be read through.
std::optional<std::string> readWholeFile(const std::filesystem::path& path, uintmax_t limit);

std::filesystem::path signatureFile(std::filesystem::path archive);

// Checks data against the signature file with the one-line public key.
SignatureCheck checkSignature(std::string_view data, const std::filesystem::path& signature,
                              std::string_view publicKey);

// What is to be done with an archive: installed (its signature is good, or
// unsigned archives are allowed), or refused for the reason given.
struct ArchiveVerdict {
  bool install = false;
  bool unsigned_ = false;  // installed only because unsigned archives are allowed
  std::string reason;      // the refusal, in English
};

// The rule both sides apply: with a key the signature must be good; without
// one the archive is refused unless allowUnsigned (a test installation).
ArchiveVerdict judgeArchive(std::string_view data, const std::filesystem::path& archive,
                            std::string_view publicKey, bool allowUnsigned);

// The SHA-256 digest of data as 64 lowercase hexadecimal digits.
std::string sha256Hex(std::string_view data);

// What every update archive passes before anything of it is kept or used:
// each entry read through with its check sum (and the unzip limits), none
// absolute, leaving the folder or a link. Why not, or nothing.
std::optional<std::string> archiveContentProblem(std::string_view archive);

}  // namespace orv::util
