#include "platform/RuntimeFunctions.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "platform/CodeBlock.h"
#include "platform/FunctionRegistry.h"
#include "platform/Number.h"
#include "platform/Text.h"

namespace orv::platform {

namespace {

[[noreturn]] void argError(const char* fn, const CallArgs& a, std::size_t i, const char* expected) {
  throw EvalError(std::string(fn) + ": " + a.parameterName(i) + " must be " + expected + ", not of type " +
                  a[i].typeLetter());
}

const std::string& textArg(const char* fn, const CallArgs& a, std::size_t i) {
  if (!a[i].isText()) argError(fn, a, i, "text");
  return a[i].text();
}

double numberArg(const char* fn, const CallArgs& a, std::size_t i) {
  if (!a[i].isNumber()) argError(fn, a, i, "a number");
  return a[i].number();
}

// A count or position argument: whole part of the number.
long long countArg(const char* fn, const CallArgs& a, std::size_t i) {
  const double n = numberArg(fn, a, i);
  if (n > 1e9) return 1000000000LL;
  if (n < -1e9) return -1000000000LL;
  return static_cast<long long>(std::trunc(n));
}

// PADR/PADL: a number is padded as its text without leading blanks.
std::string padSource(const char* fn, const CallArgs& a) {
  if (a[0].isNumber()) return trimLeft(numberToText(a[0].number()));
  return textArg(fn, a, 0);
}

char fillChar(const char* fn, const CallArgs& a) {
  const std::string& f = textArg(fn, a, 2);
  return f.empty() ? ' ' : f[0];
}

}  // namespace

void registerRuntimeFunctions(FunctionRegistry& r) {
  // Letter case of the active OEM code page, not only of a to z.
  r.add("UPPER", [](CallArgs& a) { return Value(upper(textArg("UPPER", a, 0))); }, {{"cText", {}}});
  r.add("LOWER", [](CallArgs& a) { return Value(lower(textArg("LOWER", a, 0))); }, {{"cText", {}}});

  r.add("TRIM", [](CallArgs& a) { return Value(trimRight(textArg("TRIM", a, 0))); }, {{"cText", {}}});
  r.add("RTRIM", [](CallArgs& a) { return Value(trimRight(textArg("RTRIM", a, 0))); }, {{"cText", {}}});
  r.add("LTRIM", [](CallArgs& a) { return Value(trimLeft(textArg("LTRIM", a, 0))); }, {{"cText", {}}});
  r.add("ALLTRIM", [](CallArgs& a) { return Value(allTrim(textArg("ALLTRIM", a, 0))); }, {{"cText", {}}});

  // SUBSTR(text, start, count): a negative start counts from the end; start 0
  // is 1; a missing count takes the rest.
  r.add("SUBSTR",
        [](CallArgs& a) {
          const std::string& s = textArg("SUBSTR", a, 0);
          const long long len = static_cast<long long>(s.size());
          long long start = countArg("SUBSTR", a, 1);
          if (start < 0) start = std::max(len + start + 1, 1LL);
          if (start == 0) start = 1;
          if (start > len) return Value(std::string());
          long long count = len - start + 1;
          if (!a[2].isNil()) count = std::min(countArg("SUBSTR", a, 2), count);
          if (count <= 0) return Value(std::string());
          return Value(s.substr(static_cast<std::size_t>(start - 1), static_cast<std::size_t>(count)));
        },
        {{"cText", {}}, {"nStart", {}}, {"nCount", {}}});

  r.add("LEFT",
        [](CallArgs& a) {
          const std::string& s = textArg("LEFT", a, 0);
          const long long n = countArg("LEFT", a, 1);
          return Value(n <= 0 ? std::string() : s.substr(0, static_cast<std::size_t>(n)));
        },
        {{"cText", {}}, {"nCount", {}}});
  r.add("RIGHT",
        [](CallArgs& a) {
          const std::string& s = textArg("RIGHT", a, 0);
          const long long n = countArg("RIGHT", a, 1);
          if (n <= 0) return Value(std::string());
          const std::size_t k = std::min(static_cast<std::size_t>(n), s.size());
          return Value(s.substr(s.size() - k));
        },
        {{"cText", {}}, {"nCount", {}}});

  r.add("LEN",
        [](CallArgs& a) {
          if (a[0].isText()) return Value(a[0].text().size());
          if (a[0].isArray()) return Value(a[0].array()->size());
          argError("LEN", a, 0, "text or an array");
        },
        {{"xValue", {}}});

  r.add("STR",
        [](CallArgs& a) {
          const double n = numberArg("STR", a, 0);
          if (a[1].isNil()) return Value(numberToText(n));
          const int width = static_cast<int>(std::clamp(countArg("STR", a, 1), 1LL, 255LL));
          // A width without decimals means none.
          const int dec = a[2].isNil() ? 0 : static_cast<int>(std::clamp(countArg("STR", a, 2), 0LL, 30LL));
          return Value(numberToText(n, width, dec));
        },
        {{"nNumber", {}}, {"nWidth", {}}, {"nDecimals", {}}});

  r.add("VAL", [](CallArgs& a) { return Value(leadingNumber(textArg("VAL", a, 0))); }, {{"cText", {}}});

  r.add("DTOS",
        [](CallArgs& a) {
          if (!a[0].isDate()) argError("DTOS", a, 0, "a date");
          return Value(a[0].date().dtos());
        },
        {{"dDate", {}}});

  // The value in reversed sort order, as index keys use it: text byte by
  // byte as 256 - byte, numbers negated, logicals inverted.
  r.add("DESCEND",
        [](CallArgs& a) {
          if (a[0].isNumber()) return Value(-a[0].number());
          if (a[0].isLogical()) return Value(!a[0].logical());
          std::string t = textArg("DESCEND", a, 0);
          for (char& c : t) c = static_cast<char>((256 - static_cast<unsigned char>(c)) & 0xFF);
          return Value(std::move(t));
        },
        {{"xValue", {}}});

  auto pad = [](bool right) {
    return [right](CallArgs& a) {
      const char* fn = right ? "PADR" : "PADL";
      const std::string s = padSource(fn, a);
      const int width = static_cast<int>(std::clamp(countArg(fn, a, 1), 0LL, 1000000LL));
      return Value(right ? padR(s, width, fillChar(fn, a)) : padL(s, width, fillChar(fn, a)));
    };
  };
  r.add("PADR", pad(true), {{"xValue", {}}, {"nWidth", {}}, {"cFill", " "}});
  r.add("PADL", pad(false), {{"xValue", {}}, {"nWidth", {}}, {"cFill", " "}});

  r.add("EMPTY", [](CallArgs& a) { return Value(a[0].isEmpty()); }, {{"xValue", {}}});

  // For calls by name; in expressions IIF is compiled in place.
  r.add("IIF",
        [](CallArgs& a) {
          if (!a[0].isLogical()) argError("IIF", a, 0, "logical");
          return a[0].logical() ? a[1] : a[2];
        },
        {{"lCondition", {}}, {"xThen", {}}, {"xElse", {}}});

  r.add("EVAL",
        [](CallArgs& a) {
          if (!a[0].isBlock()) argError("EVAL", a, 0, "a code block");
          std::vector<Value> values;
          std::vector<Value*> slots;
          values.reserve(a.count());
          for (std::size_t i = 1; i < a.count(); ++i) values.push_back(a[i]);
          for (Value& v : values) slots.push_back(&v);
          CallArgs inner(slots.data(), slots.size(), 0);
          return a[0].block()->call(inner);
        },
        {{"bBlock", {}}});
}

}  // namespace orv::platform
