#pragma once
// The customer files of the JQX and ZEQ editions into sales_customer, each
// with its own columns and starting values; progress goes to the caller's
// log object.
#include <string>
#include <string_view>

#include "util/sql/CustomerImport.h"

namespace orv::platform {
class FunctionRegistry;
}

namespace orv::formats::exchange {

// The field without enclosing double quotes (a field of two characters or
// fewer is kept), from ANSI to OEM.
std::string JQX_GETCSVFIELD(std::string_view field);

// The one file folder + name: field 2 the customer number, 3 the name, 4
// the password. Returns the number of records, 0 without file or server.
int JQX_GETCUSTOMER(const util::sql::CustomerImportLog& log, const std::string& folder,
                    const std::string& name);

// Every file matching folder + mask: field 1 the customer number, 2 the
// name; a new customer gets a random first password.
int ZEQ_GETCUSTOMER(const util::sql::CustomerImportLog& log, const std::string& folder,
                    const std::string& mask);

// A first password from the system's random source.
std::string randomPassword();

// The customer key is ten characters; a longer number is refused, never cut.
constexpr size_t kCustomerNumberWidth = 10;

void registerEditionCustomerFunctions(platform::FunctionRegistry& registry);

}  // namespace orv::formats::exchange
