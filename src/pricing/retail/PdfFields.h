#pragma once
// The field names of a PDF form, taken out of the file by a text scan: what
// the price list's form data fills. Names held in compressed object
// streams are not found.
#include <string>
#include <vector>

namespace orv::pricing::retail {

// The names of the widget and field objects of name + ".pdf", in file
// order: the string after a "/T" key (not "/TU", "/Type" ...), read with
// balanced parentheses and the PDF escapes. Empty for a missing or
// unreadable file, or one above 64 MiB.
std::vector<std::string> GETPDFFIELDS(const std::string& name);

// The older, narrower scan, kept as it was: the text between "/T(" and the
// next ")" after each "<</Type/Annot/Subtype/Widget/", the search going on
// one character past that marker.
std::vector<std::string> GETPDFFIELDSOLD(const std::string& name);

// The scans over a file's bytes.
std::vector<std::string> pdfFieldNames(const std::string& pdf);
std::vector<std::string> pdfFieldNamesOld(const std::string& pdf);

}  // namespace orv::pricing::retail
