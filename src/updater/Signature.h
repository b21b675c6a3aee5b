#pragma once
// Detached signatures of update archives: "<archive>.sig" beside the archive
// holds the Ed25519 signature of the archive's bytes. The public key is the
// base64 text between the PEM lines of `openssl pkey -pubout`, kept in one
// line of the main INI file.
#include <filesystem>
#include <string_view>

namespace orv::updater {

enum class SignatureCheck { Good, Missing, Bad, KeyUnreadable };

SignatureCheck checkSignature(const std::filesystem::path& archive, const std::filesystem::path& signature,
                              std::string_view publicKey);

}  // namespace orv::updater
