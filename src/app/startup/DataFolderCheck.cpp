/*
 * Turns a refused walk to the working folder into a message that names the folder, the link in the
 * way and that link's owner. The walk alone decides about the refusal; the link search that
 * follows only finds whom to name, and when it finds nothing the message still goes out with the
 * folder and "?".
 */
#include "app/startup/DataFolderCheck.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "config/DefaultSettings.h"
#include "config/VQ_Language.h"
#include "platform/CodePage.h"
#include "platform/PlainFile.h"

namespace orv::app {

namespace {

namespace fs = std::filesystem;

// The language the user's session asks for: German where it names German,
// else English.
std::string sessionLanguage() {
  // The first variable that is set and not empty decides, even when it names neither language:
  // LANGUAGE=fr with LANG=de_DE gives "en".
  for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"})
    if (const char* v = std::getenv(name); v != nullptr && *v != '\0')
      return std::string_view(v).substr(0, 2) == "de" ? "de" : "en";
  return "en";
}

std::string shippedText(long number, const std::vector<std::string>& params) {
  const std::string lang = sessionLanguage();
  char key[16];
  // Keys are padded to seven digits, so 98795 is looked up as "0098795".
  std::snprintf(key, sizeof key, "%07ld", number);
  std::string text =
      config::shippedValue("LANG_" + lang + ".INI", "LANG", key).value_or("L_" + std::to_string(number));
  for (size_t i = 0; i < params.size(); ++i) {
    const std::string mark = "#" + std::to_string(i + 1) + "#";
    // Searching on behind the inserted text keeps a parameter that contains its own mark from
    // being replaced without end.
    for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + params[i].size()))
      text.replace(at, mark.size(), params[i]);
  }
  return platform::convertCodePage(text, platform::kUtf8, config::codePagesOfLanguage(lang).ansi);
}

// The link on the path the walk refused, and who placed it: the first one
// of another user, else the first one.
std::optional<std::pair<fs::path, uid_t>> refusedLink(const fs::path& named) {
  std::optional<std::pair<fs::path, uid_t>> first;
  fs::path at;
  for (const fs::path& part : named) {
    at /= part;
    struct stat st {};
    // lstat looks at the link itself; stat would follow it and report its target's owner.
    if (::lstat(at.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) continue;
    if (st.st_uid != ::geteuid()) return std::pair{at, st.st_uid};
    if (!first) first = std::pair{at, st.st_uid};
  }
  return first;
}

}  // namespace

std::string dataFolderRefusal() {
  fs::path named;
  if (platform::walkWorkingFolder(&named) != ELOOP) return {};
  const auto link = refusedLink(named);
  return shippedText(98795, {named.string(), link ? link->first.string() : named.string(),
                             link ? platform::userName(link->second) : std::string("?")});
}

}  // namespace orv::app
