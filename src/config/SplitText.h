#pragma once
// Splitting of separated texts ("A;B;C") as settings, memo texts, file lines
// and exchange formats store them. The separator is found by plain,
// case-sensitive substring search; an empty separator never occurs, so the
// whole text is one piece.
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace orv::config {

// Type "C": the pieces as texts. Without keepEmpty, empty pieces are dropped;
// with it, they are kept and a trailing separator gives a last empty piece.
// A result shorter than minimum is padded with empty texts.
std::vector<std::string> SPLITTEXT(std::string_view text, std::string_view separator = ";",
                                   bool keepEmpty = false, size_t minimum = 0);

// Type "N": each piece converted to its leading number (platform::leadingNumber,
// 0 when it does not begin with one); empty pieces and padding are 0.
std::vector<double> SPLITTEXT_N(std::string_view text, std::string_view separator = ";",
                                bool keepEmpty = false, size_t minimum = 0);

// Any type letter, for callers that pass it through: "N" gives numbers, any
// other letter texts; padding is "" for "C", 0 for "N" and unset otherwise.
using SplitPiece = std::variant<std::monostate, std::string, double>;
std::vector<SplitPiece> SPLITTEXT(std::string_view text, std::string_view separator, std::string_view type,
                                  bool keepEmpty = false, size_t minimum = 0);

// Keeps the position of an empty piece as an unset element; a trailing
// separator adds nothing. chunk only sizes the allocation steps.
std::vector<std::optional<std::string>> SPLITLARGETEXT(std::string_view text,
                                                       std::string_view separator = ";", size_t chunk = 100);
std::vector<std::optional<double>> SPLITLARGETEXT_N(std::string_view text, std::string_view separator = ";",
                                                    size_t chunk = 100);

}  // namespace orv::config
