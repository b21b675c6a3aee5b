#pragma once
// What the order checks share: the settings files, code-list tests, limit
// pairs, messages and the catalogue lookups they make.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/VQ_Language.h"
#include "platform/runtime/Value.h"

namespace orv::config {
class VQ_Language;
}  // namespace orv::config

namespace orv::order {

class Order_Side;

namespace check {

const config::VQ_Language& lang();
std::string text(long number);

// A code occurs in a list of codes (a substring test); an empty code occurs
// in none.
bool occursIn(std::string_view code, std::string_view list);
// A code, trimmed, is one of the blank-separated codes of a list; an empty
// code is none of them.
bool isListed(std::string_view code, std::string_view list);
// A code contains a word (a substring test); an empty word is never contained.
bool containsWord(std::string_view code, std::string_view word);

// A lower and an upper limit, both allowed. A setting with fewer than two
// numbers configures no limit.
struct Limits {
  double low = 0, up = 0;
  bool outside(double value) const { return value < low || value > up; }
};
std::optional<Limits> limitPair(const std::vector<double>& numbers);

// The range message 8016; unitText 0 for none, otherwise a blank and that text.
std::string rangeMessage(const std::string& tag, std::optional<std::string_view> side, long unitText,
                         const Limits& limits, int decimals);
// The range message with a unit given as text.
std::string rangeMessageUnit(const std::string& tag, std::optional<std::string_view> side,
                             const std::string& unit, const Limits& limits, int decimals);

// The lens code of a side (slot 1), "" without a lens row.
std::string lensCodeOf(const Order_Side& side);
// The side's component code of a kind ("TINT", "COAT", "CTO" ...), "" when none.
std::string componentCode(std::string_view kind, const Order_Side& side);

// The catalogue description of a lens code, "" when the catalogue lacks it.
std::string lensDescription(const std::string& supplier, const std::string& code);

// An option of the catalogue as the checks see it.
struct OptionFacts {
  bool found = false;
  std::string descr;
  double absoTop = 0, absoBottom = 0;
  bool gradient = false, special = false;
};
OptionFacts readOption(const std::string& supplier, const std::string& code, bool colour = false);

// The frame catalogue: whether the frame, or the frame with the lens, is
// listed. Not listed with error set: the catalogue could not tell (its
// index could not be read), error says so in the user's words.
bool frameListed(const std::string& supplier, const std::string& frameNo, std::string* category,
                 std::string& error);
bool frameLensListed(const std::string& supplier, const std::string& frameNo, const std::string& lensCode,
                     std::string& error);

}  // namespace check
}  // namespace orv::order
