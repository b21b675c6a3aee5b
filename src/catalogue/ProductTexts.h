#pragma once
// Catalogue descriptions of a lens, option or colour code, here from the ZU6
// catalogue in the DBF tables. A product that is not found is shown by its
// code.
#include <string>

namespace orv::catalogue {

// kind "L" (lens), "O" (option) or "C" (colour). For a lens that is found,
// singleVision and material are set (lens group "0"; the material code);
// found tells whether anything was found. Works on the program-wide
// catalogue tables LENSTYPE, OPTION and COLOR and leaves their positions.
std::string GETPRODTEXT_DBF_ZU6(const std::string& supplier, const std::string& code, const std::string& kind,
                                bool& singleVision, std::string& material, bool& found);

}  // namespace orv::catalogue
