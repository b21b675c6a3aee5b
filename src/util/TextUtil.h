#pragma once
// Small text functions reached by name from settings expressions.
#include <string>
#include <string_view>

namespace orv::platform {
class FunctionRegistry;
}

namespace orv {

// Control characters 0..31 as readable names: mode "C" the ASCII abbreviations
// in angle brackets ("<NUL>", "<TAB>", "<CR>"), mode "N" two digits ("<13>").
// A blank text (empty, spaces, tabs, CR, LF only) gives "".
std::string VQ_ESCAPE(std::string_view text, std::string_view mode = "C");
std::string VQ_UNESCAPE(std::string_view text, std::string_view mode = "C");

// The value of tag in a text of entries "tag<tagSep>value<entrySep>". The tag
// must stand at the start of the text or right after an entry separator.
std::string GETDATAFROMFIELD(std::string_view text, std::string_view tag, std::string_view tagSep = ";",
                             std::string_view entrySep = "#");

// A date (yyyymmdd, yyyymmddhhmm, or with layout "DDMMYY" ddmmyy[hhmm]) as the
// number yyyymmddhhmm; 0 for an empty text.
double CONVERTCHECKDATE(std::string_view date, std::string_view layout = {});

// The active call chain, innermost first: "name(line)" + CR LF per routine.
std::string CALLSTACK();

// Registers the functions above by name.
void registerTextUtilFunctions(platform::FunctionRegistry& registry);

}  // namespace orv
