#include "data/SecretWords.h"

#include <cctype>
#include <string>

namespace orv::data {
namespace {

// Upper case without the marks that join words: "api_key", "Api-Key" and
// "APIKEY" are one name.
std::string plain(std::string_view name) {
  std::string out;
  for (char c : name)
    if (c != '_' && c != '-' && c != ' ' && c != '.')
      out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

bool endsWith(const std::string& s, std::string_view tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

bool namesSecret(std::string_view name) {
  const std::string n = plain(name);
  if (n.empty()) return false;
  // Anywhere in the name.
  for (std::string_view part : {"PASSW", "PWD", "KENNW", "SECRET", "GEHEIM", "TOKEN", "APIKEY", "CREDENTIAL",
                                "AUTHORIZATION", "PASSPHRASE", "PASSCODE"})
    if (n.find(part) != std::string::npos) return true;
  // A key that opens or signs: "privateKey", "ACCESS_KEY", "ssh-key" (not "publicKey", "KEYBOARD").
  for (std::string_view kind :
       {"PRIVATE", "PRIV", "ACCESS", "SIGNING", "ENCRYPTION", "CRYPT", "SSH", "SESSION", "MASTER"})
    if (n.find(std::string(kind) + "KEY") != std::string::npos) return true;
  // At the name's end: "SMTPPASS", "PROXYAUTH", "CARDPIN" (not "PASSAGE", "AUTHOR", "PINCODE" alone,
  // nor the words that merely end so: "BYPASS", "COMPASS").
  for (std::string_view word : {"BYPASS", "COMPASS", "TRESPASS", "OVERPASS", "UNDERPASS", "SURPASS"})
    if (endsWith(n, word)) return false;
  for (std::string_view tail : {"PASS", "AUTH", "PIN"})
    if (endsWith(n, tail)) return true;
  return false;
}

bool namesAccount(std::string_view name) {
  const std::string n = plain(name);
  for (std::string_view word : {"USER", "USERNAME", "USERID", "UID", "LOGIN", "LOGINNAME", "ACCOUNT",
                                "BENUTZER", "BENUTZERNAME", "ANMELDENAME", "KONTO"})
    if (n == word) return true;
  return false;
}

}  // namespace orv::data
