#pragma once
// Catalogue descriptions of a lens, option or colour code from the ZU6
// catalogue (DBF or SQL tables) or the sales tables. A product that is not found is shown by its
// code.
#include <memory>
#include <string>

namespace orv::data {
class SQL_Connection;
}
namespace orv::platform {
class FunctionRegistry;
}

namespace orv::catalogue {

// kind "L" (lens), "O" (option) or "C" (colour). For a lens that is found,
// singleVision and material are set (lens group "0"; the material code);
// found tells whether anything was found. Works on the program-wide
// catalogue tables LENSTYPE, OPTION and COLOR and leaves their positions.
// A look-up an index could not answer (another program rebuilding it) is no
// "not found": error, when given, then has the user's words (else cleared).
std::string GETPRODTEXT_DBF_ZU6(const std::string& supplier, const std::string& code, const std::string& kind,
                                bool& singleVision, std::string& material, bool& found,
                                std::string* error = nullptr);

// The same from the zu6_ SQL tables and from the sales tables; for colours
// the zu6_ store joins the colour's option (gradient mark), the sales store
// knows colours as options. connection: null for the program's.
std::string GETPRODTEXT_SQL_ZU6(const std::string& supplier, const std::string& code, const std::string& kind,
                                bool& singleVision, std::string& material,
                                std::shared_ptr<data::SQL_Connection> connection = nullptr);
std::string GETPRODTEXT_SQL_SALES(const std::string& supplier, const std::string& code,
                                  const std::string& kind, bool& singleVision, std::string& material,
                                  std::shared_ptr<data::SQL_Connection> connection = nullptr);

// From the installation's store; an empty code gives "". With SHOWCODELENS
// (lenses) or SHOWCODEOPT (options, colours) of PRODUCT the trimmed code
// and two blanks come first. error as for GETPRODTEXT_DBF_ZU6 (DBF store).
std::string GETPRODTEXT_ZU6(const std::string& supplier, const std::string& code, const std::string& kind,
                            bool& singleVision, std::string& material,
                            std::shared_ptr<data::SQL_Connection> connection = nullptr,
                            std::string* error = nullptr);

// Whether the supplier's catalogue in the installation's store holds the
// lens code. error as for GETPRODTEXT_DBF_ZU6; on SQL, a select the server
// refused (no connection reads nothing and is no error).
bool catalogueHoldsLens(const std::string& supplier, const std::string& code, std::string* error = nullptr);

void registerProductTextFunctions(platform::FunctionRegistry& r);

}  // namespace orv::catalogue
