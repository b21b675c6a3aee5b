#pragma once
// Columns whose values never reach a log: any column whose name says it
// holds a secret (data/SecretWords.h), and the columns that the areas owning them name as
// secret (the password columns of the customer import). Record members of
// such columns are flagged secret, so value dumps mask them too.
#include <string>
#include <string_view>

namespace orv::data {

// Names match without regard to case.
bool isSecretColumn(std::string_view name);
void addSecretColumn(std::string_view name);

// Whether the SQL text names a secret column anywhere (values whose column
// is not known are masked in such a statement).
bool mentionsSecretColumn(std::string_view sql);

inline constexpr std::string_view kMasked = "***";

}  // namespace orv::data
