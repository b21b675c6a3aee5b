#include "app/entry/EntryFunctions.h"

#include <optional>
#include <string>

#include "app/entry/CalcEntry.h"
#include "app/entry/OrderEntry.h"
#include "platform/FunctionRegistry.h"
#include "ui/WindowValue.h"
#include "windows/orderlist/List.h"

namespace orv::app {

using platform::Value;

namespace {

// The order list a settings expression passes as a window value.
windows::orderlist::List* listOf(const Value& v) {
  if (!v.isObject()) return nullptr;
  const auto window = std::dynamic_pointer_cast<ui::WindowValue>(v.object());
  return window ? dynamic_cast<windows::orderlist::List*>(window->window()) : nullptr;
}

}  // namespace

void registerEntryFunctions(platform::FunctionRegistry& r) {
  r.bind("OrderEntry",
         [](const Value& list, const std::string& mode, const std::string& number, const Value& order,
            bool archive) {
           OrderEntry(listOf(list), mode, number, order, archive);
           return Value();
         },
         {"oList", "cMode", {"cNumber", ""}, "oOrder", {"lArchive", false}});
  r.bind(
      "CalcEntry",
      [](const Value& list, const std::string& number, const Value& order, std::optional<std::string> mode) {
        CalcEntry(listOf(list), number, order, mode);
        return Value();
      },
      {"oList", {"cNumber", ""}, "oOrder", "cMode"});
}

}  // namespace orv::app
