#pragma once
// The sample catalogue as the road reads it from the data folder's DBF
// tables, to check the prices the windows show.
#include <string>
#include <vector>

namespace orv::acceptance {

// The rows of a catalogue table of the data folder, the fields as text
// (run on the GUI thread: the program's tables are open there).
std::vector<std::vector<std::string>> catalogueRows(const char* file, const std::vector<std::string>& fields);
// A shown or stored number; 0 for a text that is none.
double number(const std::string& text);
// The catalogue's price of a lens (level 1) for the side's values; 0 when none.
double catalogueLensPrice(const std::string& code, const std::string& diameter, double sphere,
                          double cylinder);
// The catalogue's price of an option with the lens.
double catalogueOptionPrice(const std::string& option, const std::string& lens);
// The code of the catalogue row whose description is shown.
std::string catalogueCode(const char* file, const char* codeField, const std::string& shown);

}  // namespace orv::acceptance
