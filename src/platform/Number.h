#pragma once
// The runtime's number semantics: number to text, text to number, rounding.
//
// Rounding is always half away from zero, done on the shortest decimal form
// of the number (the digits that print back as the same double), so 1.005
// rounds to 1.01 and 32.25 to 32.3 although neither is a tie in binary, or
// is one that binary rounding would send to the even side.
#include <optional>
#include <string>
#include <string_view>

namespace orv::platform {

// Width of a plain number's whole part in its default text form.
constexpr int kDefaultNumberWidth = 10;

// Number to text with a width and decimals (Str(n, w, d)): rounded half away
// from zero to exactly `decimals` decimals with "." as the decimal point,
// right-aligned in `width` characters; a number that does not fit, or is
// not finite, gives `width` asterisks. A value that rounds to zero has no
// minus sign.
std::string numberToText(double value, int width, int decimals = 0);

// The default text form of a number (Str(n)): a whole number right-aligned
// in ten characters (5 gives nine blanks and "5"); a number with decimals
// keeps its decimal digits (at most 9, trailing zeros dropped) behind the
// point, with the whole part still right-aligned in ten characters
// ("         1.5"). Never asterisks: a longer whole part makes the text longer.
std::string numberToText(double value);

// As numberToText with a width, padded with zeros instead of blanks
// (StrZero): 42 in width 5 gives "00042", -5 in width 3 gives "-05".
std::string numberToTextZero(double value, int width, int decimals = 0);

// The number rounded to `decimals` decimals, without padding: 4 with 2
// gives "4.00", -0.5 with 2 gives "-0.50". Never asterisks.
std::string fixedText(double value, int decimals);

// Rounds half away from zero to `decimals` decimals (negative decimals
// round to tens, hundreds ...): roundHalfAway(2.5, 0) is 3, (-2.5, 0) is -3,
// (1.005, 2) is 1.01, (1250, -2) is 1300.
double roundHalfAway(double value, int decimals);

// The number a text begins with (Val): leading blanks and tabs skipped, an
// optional sign, digits with at most one "." and digits; reading stops at
// the first other character. "12.5abc" gives 12.5, " -3" gives -3, "abc",
// "" and "- 3" give 0, "1,5" gives 1, "1e3" gives 1.
double leadingNumber(std::string_view text);

// Whether a text from another program is wholly a decimal number: an
// optional sign, digits and at most one separator, "." or (with comma) also
// ",". Nothing else, not even a blank; "" is no number.
bool isDecimalText(std::string_view text, bool comma);

// Counts, positions, levels and handles beyond this are taken as this: far
// more than any text, table or window list holds, and far from overflowing
// an int when a callee adds to it.
constexpr long long kMaxWholeNumber = 1000000000;

// The widest field or line a width may ask for (a dBase record's limit). A
// width of 10^9 is a mistake that would build a gigabyte text.
constexpr long long kMaxTextWidth = 65535;

// A number for an error text: up to 15 significant digits, "1e+300" rather
// than three hundred of them, "nan", "inf".
std::string numberForMessage(double value);

// A number as an integer, the one way from a runtime number to a C++ integer:
// the whole part, clamped to [lo, hi]; nullopt for NaN. Infinities clamp.
std::optional<long long> toWholeNumber(double value, long long lo = -kMaxWholeNumber,
                                       long long hi = kMaxWholeNumber);

}  // namespace orv::platform
