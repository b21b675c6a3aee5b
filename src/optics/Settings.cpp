/*
 * Reads settings and object members through calls by name on runtime values and turns each failure
 * into a default, so callers get plain C++ values without testing for errors. The key readers send
 * a method to the settings object, while settingsFile casts to config::IniObject and hands on the
 * file it holds. memberNumber and memberText both go through member, whose NIL ends as 0 or an
 * empty text. A caller therefore cannot tell a missing entry from one that holds the default.
 */
#include "optics/Settings.h"

#include "config/IniObject.h"
#include "platform/Number.h"
#include "platform/runtime/Object.h"

namespace orv::optics {

std::string settingText(const platform::Value& calcIni, std::string_view section, std::string_view key,
                        std::string_view defaultValue) {
  if (!calcIni.isObject()) return std::string(defaultValue);
  const platform::EvalResult got = platform::callMethod(
      calcIni, "GetString", {platform::Value(section), platform::Value(key), platform::Value(defaultValue)});
  // An answer of another type counts as no answer: a number from GetString gives the default, not
  // its digits.
  if (!got.ok() || !got.value.isText()) return std::string(defaultValue);
  return got.value.text();
}

bool settingLogical(const platform::Value& calcIni, std::string_view section, std::string_view key,
                    bool defaultValue) {
  if (!calcIni.isObject()) return defaultValue;
  const platform::EvalResult got = platform::callMethod(
      calcIni, "getLogical", {platform::Value(section), platform::Value(key), platform::Value(defaultValue)});
  if (!got.ok() || !got.value.isLogical()) return defaultValue;
  return got.value.logical();
}

config::Settings settingsFile(const platform::Value& calcIni) {
  // The cast gives null for an object of another class, which then ends like no object at all:
  // Settings over a null file.
  const auto ini =
      calcIni.isObject() ? std::dynamic_pointer_cast<config::IniObject>(calcIni.object()) : nullptr;
  return config::Settings(ini ? std::shared_ptr<const config::TIniFile>(ini->ini) : nullptr);
}

std::vector<std::vector<std::string>> settingRows(const platform::Value& calcIni, std::string_view section,
                                                  std::string_view key, int digits) {
  std::vector<std::vector<std::string>> rows;
  if (!calcIni.isObject()) return rows;
  const platform::EvalResult got = platform::callMethod(
      calcIni, "getComponentArray",
      {platform::Value(section), platform::Value(key), platform::Value(";"), platform::Value(digits)});
  if (!got.ok() || !got.value.isArray()) return rows;
  for (const platform::Value& row : *got.value.array()) {
    // A row that is no array still takes its empty place, and a piece that is no text becomes an
    // empty string, so positions stay those of the answer.
    std::vector<std::string>& out = rows.emplace_back();
    if (row.isArray())
      for (const platform::Value& piece : *row.array())
        out.push_back(piece.isText() ? piece.text() : std::string());
  }
  return rows;
}

platform::Value member(const platform::Value& object, std::string_view name) {
  if (!object.isObject()) return {};
  const platform::EvalResult got = platform::getMember(object, name);
  return got.ok() ? got.value : platform::Value();
}

double memberNumber(const platform::Value& object, std::string_view name) {
  const platform::Value v = member(object, name);
  if (v.isNumber()) return v.number();
  return v.isText() ? platform::leadingNumber(v.text()) : 0.0;
}

std::string memberText(const platform::Value& object, std::string_view name) {
  const platform::Value v = member(object, name);
  return v.isText() ? v.text() : std::string();
}

}  // namespace orv::optics
