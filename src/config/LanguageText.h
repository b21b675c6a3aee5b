#pragma once
// A text of the language table (pub().oLang) by its number.
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "config/VQ_Language.h"
#include "platform/PlainFile.h"

namespace orv::config {

// A missing text is "L_" and its number, so the user sees which one is
// missing; so is every text while no language table is loaded (a test, an
// early start-up error).
std::string text(long number);
// The same with the #1#, #2# ... and #name# places filled.
std::string text(long number, const std::vector<LangParam>& params);
// While the start has no language table yet (the user's settings, and so
// the language, are known only later): on, each text asked for is kept as
// its number and parameters, and put in the user's language where it is
// shown (inLanguage), rather than being "L_" and its number.
void keepTextsForLanguage(bool on);
// Words with texts kept so, each put in the language table's words (or
// "L_" and its number where there is still none); other words as they are.
std::string inLanguage(std::string_view words);
// Why a folder cannot be written, in the user's words where the user can
// mend it (a part of the path is a file, no rights, a read-only disk); else
// the system's own words.
std::string folderProblemText(const std::error_code& code, const std::string& systemWords);
// Why nothing is written at shown (a file as the user knows it): what stands
// at its name instead of a plain file, who put it there and what to do; or
// whose plain file it is that this user may neither write nor replace.
// Empty for any other reason.
std::string nameRefusalText(const std::string& shown, const platform::NameLook& found);
// Why a file waiting in a shared folder is not read: what stands at its
// name instead of a plain file with one name, who put it there and what to
// do. Empty for a plain file or nothing.
std::string readRefusalText(const std::string& shown, const platform::NameLook& found);
// A status catalogue's TextCode names the status by a language text number
// ("7033", as the first start writes it) or by a text of the shop's own:
// the text to show either way.
std::string catalogueText(const std::string& textCode);

}  // namespace orv::config
