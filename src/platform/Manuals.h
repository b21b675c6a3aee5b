#pragma once
// The manuals in the folder "Documentation": "<stem>_<language>.PDF", else
// the English, else the German one. The language enters the file name only
// when it is letters, so a language code of the settings cannot name a file
// elsewhere.
#include <string>
#include <string_view>

namespace orv::platform {

// The first manual that exists; empty when there is none.
std::string findManual(std::string_view stem, std::string_view language);

}  // namespace orv::platform
