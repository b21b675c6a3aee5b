#include "util/ValueDump.h"

#include <cstdio>
#include <filesystem>

#include "platform/Date.h"
#include "platform/MessageSink.h"
#include "platform/Number.h"
#include "platform/Paths.h"
#include "platform/PlainFile.h"
#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/FunctionRegistry.h"

namespace orv::util {

using platform::Value;

namespace {

constexpr const char* kTooDeep = "mehr als 5 mal verschachtelt";
constexpr const char* kMasked = "********";
constexpr int kMaxLevel = 5;

bool isStringTarget(const Value& target) { return target.isText() && target.text() == "STRING"; }
bool isMode(const Value& mode, const char* m) { return mode.isText() && mode.text() == m; }

}  // namespace

std::string dumpText(const Value& v) {
  switch (v.type()) {
    case platform::ValueType::Nil:
      return "NIL";
    case platform::ValueType::Logical:
      return v.logical() ? ".T." : ".F.";
    case platform::ValueType::Number:
      return platform::numberToText(v.number());
    case platform::ValueType::Text:
      return v.text();
    case platform::ValueType::Date:
      return platform::dateToText(v.date());
    case platform::ValueType::Array:
      return GETARRAYSTRING(v);
    case platform::ValueType::Object:
      return OUTPUTOBJECT(v, Value("STRING"), Value("O"));
    case platform::ValueType::Block:
      return "{||...}";
  }
  return {};
}

void OUTPUTWRITE(const std::string& text, const Value& target, const Value& mode) {
  if (target.isNil()) {
    platform::showMessage(text);
    return;
  }
  std::filesystem::path file = platform::hostPath(target.text());
  // A bad path or a held file: nothing written, the text still returned.
  platform::writePlainFile(file, "\r\n" + text,
                           isMode(mode, "N") ? platform::Into::Whole : platform::Into::End);
}

std::string GETARRAYSTRING(const Value& array, int level) {
  level += 1;
  if (level > kMaxLevel) return kTooDeep;
  std::string out = "{";
  if (array.isArray()) {
    bool first = true;
    for (const Value& e : *array.array()) {
      if (!first) out += ", ";
      first = false;
      if (e.isArray())
        out += GETARRAYSTRING(e, level);
      else if (e.isObject())
        out += OUTPUTOBJECT(e, Value(), Value("O"), true, level);
      else
        out += dumpText(e);
    }
  }
  return out + "}";
}

std::string OUTPUTARRAY(const Value& array, const Value& target, const Value& modeIn, int level) {
  const std::string text = GETARRAYSTRING(array, level);
  const size_t limit = target.isNil() ? 300 : 5000;
  const Value mode = modeIn.isNil() ? Value("N") : modeIn;
  std::string result;
  std::string_view rem = text;
  for (;;) {
    size_t b = rem.find('}');
    size_t cut;
    if (b == std::string_view::npos || b + 1 > limit) {
      cut = limit;
    } else if (b + 1 < rem.size()) {
      size_t comma = rem.find(',', b);
      cut = comma == std::string_view::npos ? rem.size() : comma + 2;  // up to the blank after the comma
    } else {
      cut = b + 1;
    }
    result += rem.substr(0, cut);
    if (rem.size() <= cut) break;
    result += "\r\n ";
    rem.remove_prefix(cut);
  }
  if (!isMode(mode, "O") && !isStringTarget(target)) OUTPUTWRITE(result, target, mode);
  return result;
}

std::string OUTPUTOBJECT(const Value& object, const Value& target, const Value& mode, bool showNil,
                         int level) {
  level += 1;
  if (level > kMaxLevel) return kTooDeep;
  if (!object.isObject()) return dumpText(object);
  const platform::Object& o = *object.object();
  const platform::ClassInfo& info = o.classInfo();
  std::string text = "Class: " + info.name() + "\r\n";
  for (const platform::MemberInfo& m : info.members()) {
    std::string valueText;
    if (m.secret) {
      valueText = kMasked;  // passwords and keys never reach a dump
    } else {
      Value v = m.get ? m.get(o) : Value();
      if (v.isArray())
        valueText = OUTPUTARRAY(v, Value(), Value("O"), level);
      else if (v.isObject())
        valueText = OUTPUTOBJECT(v, Value(), Value("O"), showNil, level);
      else
        valueText = dumpText(v);
    }
    if (!showNil && valueText == "NIL") continue;
    text += m.name + ": " + valueText + "\r\n";
  }
  if (!isMode(mode, "O") && !isStringTarget(target)) OUTPUTWRITE(text, target, mode);
  return text;
}

std::string OUTPUT(const Value& value, const Value& target) {
  if (value.isArray()) return OUTPUTARRAY(value, target, Value());
  if (value.isObject()) return OUTPUTOBJECT(value, target, Value());
  std::string text = dumpText(value);
  if (!isStringTarget(target)) OUTPUTWRITE(text, target, Value());
  return text;
}

void registerValueDumpFunctions(platform::FunctionRegistry& r) {
  // A negative level would lift the depth limit, and a cyclic array would then recurse without end.
  const platform::Param nLevel = platform::Param("nLevel", 0).within(0, platform::kMaxWholeNumber);
  r.bind("OUTPUT", &OUTPUT, {"xValue", "cTarget"});
  r.bind("OUTPUTWRITE", &OUTPUTWRITE, {"cText", "cTarget", "cMode"});
  r.bind("OUTPUTARRAY", &OUTPUTARRAY, {"aArray", "cTarget", {"cMode", "N"}, nLevel});
  r.bind("GETARRAYSTRING", &GETARRAYSTRING, {"aArray", nLevel});
  // Any value but .F. shows NIL members.
  r.bind("OUTPUTOBJECT",
         [](const Value& object, const Value& target, const Value& mode, std::optional<bool> showNil,
            int level) { return OUTPUTOBJECT(object, target, mode, showNil.value_or(true), level); },
         {"oObject", "cTarget", "cMode", {"lShowNil", true}, nLevel});
}

}  // namespace orv::util
