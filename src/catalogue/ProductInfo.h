#pragma once
// What an order's lens or option code is: component type, description,
// material, lens group and stock flag, from the installation's catalogue.
#include <memory>
#include <string>

#include "platform/runtime/Value.h"

namespace orv::data {
class SQL_Connection;
}
namespace orv::platform {
class FunctionRegistry;
}

namespace orv::catalogue {

// The information array has 20 entries; filled are 1 material (an option's
// four material flags joined), 2 lens group, 3 component type number, 4
// stock flag ("S"/"R") and 7 description. kind "L" or "O"; an option code
// may be a colour code. True when the product was found. A lookup its index
// cut short finds nothing and leaves its words in error.
bool GETPRODUCTINFO_DBF_ZU6(const std::string& supplier, const std::string& code, const std::string& kind,
                            platform::Array& info, std::string* error = nullptr);
bool GETPRODUCTINFO_SQL_ZU6(const std::string& supplier, const std::string& code, const std::string& kind,
                            platform::Array& info,
                            std::shared_ptr<data::SQL_Connection> connection = nullptr);
bool GETPRODUCTINFO_SQL_SALES(const std::string& supplier, const std::string& code, const std::string& kind,
                              platform::Array& info,
                              std::shared_ptr<data::SQL_Connection> connection = nullptr);
// A fresh array on every call; an empty code is not found.
bool GETPRODUCTINFO(const std::string& supplier, const std::string& code, const std::string& kind,
                    platform::Array& info, std::shared_ptr<data::SQL_Connection> connection = nullptr,
                    std::string* error = nullptr);

void registerProductInfoFunctions(platform::FunctionRegistry& r);

}  // namespace orv::catalogue
