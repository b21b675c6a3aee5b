#include "config/LanguageText.h"

#include <cerrno>
#include <utility>

#include "platform/Pub.h"

namespace orv::config {

std::string text(long number) { return text(number, {}); }

std::string text(long number, const std::vector<LangParam>& params) {
  if (const auto& lang = pub().oLang) return lang->getText(number, params);
  return "L_" + std::to_string(number);
}

std::string folderProblemText(const std::error_code& code, const std::string& systemWords) {
  if (code == std::errc::not_a_directory || code == std::errc::file_exists) return text(98300);
  if (code == std::errc::read_only_file_system) return text(98302);
  if (code == std::errc::permission_denied || code == std::errc::operation_not_permitted) return text(98301);
  return systemWords;
}

std::string nameRefusalText(const std::string& shown, const platform::NameLook& found) {
  using platform::AtName;
  static constexpr std::pair<AtName, long> kWords[] = {
      {AtName::Link, 98760}, {AtName::SecondName, 98761}, {AtName::Folder, 98762}, {AtName::Special, 98763}};
  long number = 0;
  for (const auto& [what, words] : kWords)
    if (what == found.what) number = words;
  // A plain file is named only where this user may neither write nor replace it.
  if (found.plain() && (found.error == EACCES || found.error == EPERM)) number = 98764;
  return number == 0 ? std::string() : text(number, {shown, platform::userName(found.owner)});
}

std::string readRefusalText(const std::string& shown, const platform::NameLook& found) {
  using platform::AtName;
  static constexpr std::pair<AtName, long> kWords[] = {
      {AtName::Link, 98773}, {AtName::SecondName, 98774}, {AtName::Special, 98775}};
  for (const auto& [what, words] : kWords)
    if (what == found.what) return text(words, {shown, platform::userName(found.owner)});
  return {};
}

std::string catalogueText(const std::string& textCode) {
  const auto first = textCode.find_first_not_of(' ');
  if (first == std::string::npos) return textCode;
  const auto last = textCode.find_last_not_of(' ');
  const std::string code = textCode.substr(first, last - first + 1);
  // Ten characters at most, so a number always fits a long.
  if (code.size() > 9 || code.find_first_not_of("0123456789") != std::string::npos) return textCode;
  return text(std::stol(code));
}

}  // namespace orv::config
