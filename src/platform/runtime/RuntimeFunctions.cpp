#include "platform/runtime/RuntimeFunctions.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>

#include "platform/Date.h"
#include "platform/Number.h"
#include "platform/Text.h"
#include "platform/runtime/CodeBlock.h"
#include "platform/runtime/FunctionRegistry.h"

namespace orv::platform {

namespace {

[[noreturn]] void argError(const char* fn, const char* param, const Value& v, const char* expected) {
  throw EvalError(std::string(fn) + ": " + param + " must be " + expected + ", not of type " +
                  v.typeLetter());
}

// SUBSTR(text, start, count): a negative start counts from the end; start 0
// is 1; a missing count takes the rest.
std::string substr(const std::string& s, long long start, std::optional<long long> count) {
  const long long len = static_cast<long long>(s.size());
  if (start < 0) start = std::max(len + start + 1, 1LL);
  if (start == 0) start = 1;
  if (start > len) return {};
  const long long n = std::min(count.value_or(len), len - start + 1);
  if (n <= 0) return {};
  return s.substr(static_cast<std::size_t>(start - 1), static_cast<std::size_t>(n));
}

std::string left(const std::string& s, long long n) {
  return n <= 0 ? std::string() : s.substr(0, static_cast<std::size_t>(n));
}

std::string right(const std::string& s, long long n) {
  if (n <= 0) return {};
  const std::size_t k = std::min(static_cast<std::size_t>(n), s.size());
  return s.substr(s.size() - k);
}

Value len(const Value& v) {
  if (v.isText()) return Value(v.text().size());
  if (v.isArray()) return Value(v.array()->size());
  argError("LEN", "xValue", v, "text or an array");
}

std::string str(double n, std::optional<long long> width, std::optional<long long> decimals) {
  if (!width) return numberToText(n);
  // A width without decimals means none.
  return numberToText(n, static_cast<int>(std::clamp(*width, 1LL, 255LL)),
                      static_cast<int>(std::clamp(decimals.value_or(0), 0LL, 30LL)));
}

// Clipper's DESCEND() of a date: this less the date's Julian day number
// (the empty date counts as day 0), a whole number.
constexpr double kDescendDateBase = 5231808;
constexpr double kJulianDayOf1970 = 2440588;

// The value in reversed sort order, as index keys use it: text byte by
// byte as 256 - byte, numbers negated (0 stays 0, never -0), logicals
// inverted, dates as a number that falls as the date rises.
Value descend(const Value& v) {
  if (v.isNumber()) return Value(v.number() == 0 ? 0.0 : -v.number());
  if (v.isLogical()) return Value(!v.logical());
  if (v.isDate())
    return Value(kDescendDateBase - (v.date().empty() ? 0 : v.date().serial() + kJulianDayOf1970));
  if (!v.isText()) argError("DESCEND", "xValue", v, "text");
  std::string t = v.text();
  for (char& c : t) c = static_cast<char>((256 - static_cast<unsigned char>(c)) & 0xFF);
  return Value(std::move(t));
}

// PADR/PADL: a number is padded as its text without leading blanks.
template <bool kRight>
std::string pad(const Value& v, long long width, const std::string& fill) {
  const char* fn = kRight ? "PADR" : "PADL";
  if (!v.isNumber() && !v.isText()) argError(fn, "xValue", v, "text");
  const std::string s = v.isNumber() ? trimLeft(numberToText(v.number())) : v.text();
  const int w = static_cast<int>(std::clamp(width, 0LL, 1000000LL));
  const char c = fill.empty() ? ' ' : fill[0];
  return kRight ? padR(s, w, c) : padL(s, w, c);
}

}  // namespace

void registerRuntimeFunctions(FunctionRegistry& r) {
  const Param cText = Param("cText").strict();
  // Letter case of the active OEM code page, not only of a to z.
  r.bind("UPPER", [](const std::string& s) { return upper(s); }, {cText});
  r.bind("LOWER", [](const std::string& s) { return lower(s); }, {cText});

  r.bind("TRIM", [](const std::string& s) { return trimRight(s); }, {cText});
  r.bind("RTRIM", [](const std::string& s) { return trimRight(s); }, {cText});
  r.bind("LTRIM", [](const std::string& s) { return trimLeft(s); }, {cText});
  r.bind("ALLTRIM", [](const std::string& s) { return allTrim(s); }, {cText});

  r.bind("SUBSTR", &substr, {cText, Param("nStart").strict(), Param("nCount").strict()});
  r.bind("LEFT", &left, {cText, Param("nCount").strict()});
  r.bind("RIGHT", &right, {cText, Param("nCount").strict()});
  r.bind("LEN", &len, {"xValue"});
  r.bind("STR", &str, {Param("nNumber").strict(), Param("nWidth").strict(), Param("nDecimals").strict()});
  r.bind("STRZERO",
         [](double n, long long width, std::optional<long long> decimals) {
           return numberToTextZero(n, static_cast<int>(std::clamp(width, 1LL, 255LL)),
                                   static_cast<int>(std::clamp(decimals.value_or(0), 0LL, 30LL)));
         },
         {Param("nNumber").strict(), Param("nWidth").strict(), Param("nDecimals").strict()});
  // For calls by name: expressions compile VAL, INT and ABS in place, so
  // that their numbers carry Clipper's width and decimals.
  r.bind("VAL", [](const std::string& s) { return leadingNumber(s); }, {cText});
  r.bind("DTOS", [](Date d) { return d.dtos(); }, {Param("dDate").strict()});
  // In the program's date format, as SET DATE gives it.
  r.bind("DTOC", [](Date d) { return dateToText(d); }, {Param("dDate").strict()});

  const Param nNumber = Param("nNumber").strict();
  // Toward zero; a fraction of a negative number gives 0, never -0.
  r.bind("INT", [](double n) { return std::trunc(n) + 0.0; }, {nNumber});
  r.bind("ABS", [](double n) { return std::fabs(n); }, {nNumber});
  r.bind("ROUND",
         [](double n, long long decimals) {
           return roundHalfAway(n, static_cast<int>(std::clamp(decimals, -30LL, 30LL))) + 0.0;
         },
         {nNumber, Param("nDecimals").strict()});

  r.bind("DESCEND", &descend, {"xValue"});

  const Param nWidth = Param("nWidth").strict(), cFill = Param("cFill", " ").strict();
  r.bind("PADR", &pad<true>, {"xValue", nWidth, cFill});
  r.bind("PADL", &pad<false>, {"xValue", nWidth, cFill});

  r.bind("EMPTY", [](const Value& v) { return v.isEmpty(); }, {"xValue"});

  // For calls by name; in expressions IIF is compiled in place.
  r.bind(
      "IIF",
      [](bool condition, const Value& then, const Value& otherwise) { return condition ? then : otherwise; },
      {Param("lCondition").strict(), "xThen", "xElse"});

  // Any number of arguments after the block.
  r.add("EVAL",
        [](CallArgs& a) {
          if (!a[0].isBlock()) argError("EVAL", "bBlock", a[0], "a code block");
          std::vector<Value> values;
          std::vector<Value*> slots;
          values.reserve(a.count());
          for (std::size_t i = 1; i < a.count(); ++i) values.push_back(a[i]);
          slots.reserve(values.size());
          for (Value& v : values) slots.push_back(&v);
          CallArgs inner(slots.data(), slots.size(), 0);
          return a[0].block()->call(inner);
        },
        {{"bBlock", {}}});
}

}  // namespace orv::platform
