#include "platform/RuntimeFunctions.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "platform/CodeBlock.h"
#include "platform/FunctionRegistry.h"
#include "platform/RuntimeText.h"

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

std::string upper(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  return s;
}

std::string lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  return s;
}

std::string rtrim(const std::string& s) {
  const std::size_t e = s.find_last_not_of(' ');
  return e == std::string::npos ? std::string() : s.substr(0, e + 1);
}

std::string ltrim(const std::string& s) {
  const std::size_t b = s.find_first_not_of(' ');
  return b == std::string::npos ? std::string() : s.substr(b);
}

// PADR/PADL: a number is padded as its text without leading blanks.
std::string padSource(const char* fn, const CallArgs& a) {
  if (a[0].isNumber()) return ltrim(rt::numberText(a[0].number()));
  return textArg(fn, a, 0);
}

char fillChar(const char* fn, const CallArgs& a) {
  const std::string& f = textArg(fn, a, 2);
  return f.empty() ? ' ' : f[0];
}

}  // namespace

void registerRuntimeFunctions(FunctionRegistry& r) {
  r.add("UPPER", [](CallArgs& a) { return Value(upper(textArg("UPPER", a, 0))); }, {{"cText", {}}});
  r.add("LOWER", [](CallArgs& a) { return Value(lower(textArg("LOWER", a, 0))); }, {{"cText", {}}});

  auto trimRight = [](CallArgs& a) { return Value(rtrim(textArg("TRIM", a, 0))); };
  r.add("TRIM", trimRight, {{"cText", {}}});
  r.add("RTRIM", trimRight, {{"cText", {}}});
  r.add("LTRIM", [](CallArgs& a) { return Value(ltrim(textArg("LTRIM", a, 0))); }, {{"cText", {}}});
  r.add("ALLTRIM", [](CallArgs& a) { return Value(ltrim(rtrim(textArg("ALLTRIM", a, 0)))); }, {{"cText", {}}});

  // SUBSTR(text, start, count): a negative start counts from the end; start 0
  // is 1; a missing count takes the rest.
  r.add(
      "SUBSTR",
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

  r.add(
      "LEFT",
      [](CallArgs& a) {
        const std::string& s = textArg("LEFT", a, 0);
        const long long n = countArg("LEFT", a, 1);
        return Value(n <= 0 ? std::string() : s.substr(0, static_cast<std::size_t>(n)));
      },
      {{"cText", {}}, {"nCount", {}}});
  r.add(
      "RIGHT",
      [](CallArgs& a) {
        const std::string& s = textArg("RIGHT", a, 0);
        const long long n = countArg("RIGHT", a, 1);
        if (n <= 0) return Value(std::string());
        const std::size_t k = std::min(static_cast<std::size_t>(n), s.size());
        return Value(s.substr(s.size() - k));
      },
      {{"cText", {}}, {"nCount", {}}});

  r.add(
      "LEN",
      [](CallArgs& a) {
        if (a[0].isText()) return Value(a[0].text().size());
        if (a[0].isArray()) return Value(a[0].array()->size());
        argError("LEN", a, 0, "text or an array");
      },
      {{"xValue", {}}});

  r.add(
      "STR",
      [](CallArgs& a) {
        const double n = numberArg("STR", a, 0);
        int width = -1, dec = -1;
        if (!a[1].isNil()) {
          width = static_cast<int>(std::clamp(countArg("STR", a, 1), 1LL, 255LL));
          dec = 0;  // a width without decimals means none
        }
        if (!a[2].isNil()) dec = static_cast<int>(std::clamp(countArg("STR", a, 2), 0LL, 30LL));
        return Value(rt::numberText(n, width, dec));
      },
      {{"nNumber", {}}, {"nWidth", {}}, {"nDecimals", {}}});

  r.add("VAL", [](CallArgs& a) { return Value(rt::leadingNumber(textArg("VAL", a, 0))); }, {{"cText", {}}});

  r.add(
      "DTOS",
      [](CallArgs& a) {
        if (!a[0].isDate()) argError("DTOS", a, 0, "a date");
        const Date d = a[0].date();
        if (d.isEmpty()) return Value(std::string(8, ' '));
        char buf[16];
        int y, m, day;
        d.ymd(y, m, day);
        std::snprintf(buf, sizeof buf, "%04d%02d%02d", y, m, day);
        return Value(std::string(buf, 8));
      },
      {{"dDate", {}}});

  auto pad = [](bool right) {
    return [right](CallArgs& a) {
      const char* fn = right ? "PADR" : "PADL";
      std::string s = padSource(fn, a);
      const long long n = countArg(fn, a, 1);
      if (n <= 0) return Value(std::string());
      const std::size_t width = static_cast<std::size_t>(n);
      if (s.size() >= width) return Value(right ? s.substr(0, width) : s.substr(s.size() - width));
      const std::string fill(width - s.size(), fillChar(fn, a));
      return Value(right ? s + fill : fill + s);
    };
  };
  r.add("PADR", pad(true), {{"xValue", {}}, {"nWidth", {}}, {"cFill", " "}});
  r.add("PADL", pad(false), {{"xValue", {}}, {"nWidth", {}}, {"cFill", " "}});

  r.add("EMPTY", [](CallArgs& a) { return Value(rt::isEmpty(a[0])); }, {{"xValue", {}}});

  // For calls by name; in expressions IIF is compiled in place.
  r.add(
      "IIF",
      [](CallArgs& a) {
        if (!a[0].isLogical()) argError("IIF", a, 0, "logical");
        return a[0].logical() ? a[1] : a[2];
      },
      {{"lCondition", {}}, {"xThen", {}}, {"xElse", {}}});

  r.add(
      "EVAL",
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
