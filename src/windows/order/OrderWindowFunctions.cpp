#include "windows/order/OrderWindowFunctions.h"

#include <memory>

#include "catalogue/LensProduct.h"
#include "config/Memofield.h"
#include "order/Order_Header.h"
#include "platform/runtime/FunctionRegistry.h"
#include "ui/WindowValue.h"
#include "windows/order/AddOption.h"
#include "windows/order/AdressData.h"
#include "windows/order/Consumer.h"
#include "windows/order/Consumer_2.h"
#include "windows/order/lens/Lens.h"
#include "windows/order/lens/TintTransition.h"

namespace orv::windows::order {
namespace {

using platform::Value;

QWidget* windowOf(const Value& v) {
  const auto* w = v.isObject() ? dynamic_cast<const ui::WindowValue*>(v.object().get()) : nullptr;
  return w ? w->window() : nullptr;
}

template <class T>
T* objectOf(const Value& v) {
  return v.isObject() ? dynamic_cast<T*>(v.object().get()) : nullptr;
}

::orv::order::Order_Header& orderOf(const Value& v, const char* function) {
  auto* o = objectOf<::orv::order::Order_Header>(v);
  if (!o) throw platform::EvalError(std::string(function) + ": oOrder is no order header");
  return *o;
}

}  // namespace

void registerOrderWindowFunctions(platform::FunctionRegistry& r) {
  r.bind("AddOptions",
         [](const Value& caller, const Value& product, const Value& options, std::string& text) {
           return Value(AddOptions(windowOf(caller), objectOf<catalogue::LensProduct>(product),
                                   options.array(), text));
         },
         {"oCaller", "oProduct", "aOption", "cText"});
  r.bind("EnterConsumer",
         [](const Value& owner, const Value& order) {
           return EnterConsumer(windowOf(owner), orderOf(order, "EnterConsumer"));
         },
         {"oLensDlg", "oOrder"});
  r.bind("EnterTintTransition",
         [](const Value& lens) {
           if (auto* page = qobject_cast<Lens*>(windowOf(lens))) EnterTintTransition(*page);
         },
         {"oLensDlg"});
  r.bind("OXU_showAdressData",
         [](const Value& memo, const Value& owner) {
           if (auto* o = objectOf<::orv::order::Order_Header>(memo)) {
             OXU_showAdressData(o->oMemoAdress.get(), windowOf(owner));
           } else {
             const config::Memofield text(memo.text());
             OXU_showAdressData(&text, windowOf(owner));
           }
         },
         {"oMemo", "oOwner"});
  r.bind("RunConsumer",
         [](const Value& owner, const Value& order) {
           return runConsumer(windowOf(owner), orderOf(order, "RunConsumer"));
         },
         {"oOwner", "oOrder"});
}

}  // namespace orv::windows::order
