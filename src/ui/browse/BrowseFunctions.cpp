#include "ui/browse/BrowseFunctions.h"

#include "platform/Date.h"
#include "platform/runtime/FunctionRegistry.h"
#include "platform/runtime/Value.h"
#include "ui/browse/BrowserStyle.h"
#include "ui/browse/MaskedField.h"
#include "ui/browse/RuntimeLocale.h"

namespace orv::ui::browse {

using platform::Value;

namespace {

Value toValue(const PresList& list) {
  std::vector<Value> pairs;
  for (const auto& [id, value] : list) pairs.push_back(Value::newArray({id, value}));
  return Value::newArray(std::move(pairs));
}

}  // namespace

void registerBrowseFunctions(platform::FunctionRegistry& r) {
  settleNumberSeparators();
  settleDateItems(platform::dateFormat());
  // By name the host window is not reachable; the lists and the flag come
  // back through the variables passed by reference.
  r.bind("GETBROWSERSTYLE",
         [](const Value&, Value* browseList, Value* columnList, bool* block) {
           PresList b;
           PresList c;
           bool isBlock = false;
           GETBROWSERSTYLE(nullptr, b, c, isBlock);
           *browseList = toValue(b);
           *columnList = toValue(c);
           *block = isBlock;
         },
         {"oHost", "aBrowse", "aColumn", "lBlock"});
  // By name the field's edit text is given; the separator is the locale's.
  r.bind("SLEVALIDATEDATE",
         [](const std::string& text) {
           MaskedField field;
           field.setBufferLength(static_cast<int>(text.size()) + 1);
           field.baseSetData(text);
           return SLEVALIDATEDATE(field);
         },
         {"cText"});
  r.bind("COUNTCHR", [](const std::string& text, const std::string& ch) { return COUNTCHR(text, ch); },
         {"cText", "cChar"});
}

}  // namespace orv::ui::browse
