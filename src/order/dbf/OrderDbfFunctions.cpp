/*
 * Makes the DBF order storage callable by name: registering puts the order mover in place, binds
 * one free function and adds storage methods to the classes of the order and of its side. Each
 * bound method turns its loosely typed arguments into C++ ones through the small helpers below,
 * calls the member of the same name and wraps the result in a Value. An argument of the wrong type
 * raises no error in those helpers; it becomes an empty text, an absent value or false. The writes
 * and updates also pass through a field check that leaves its refusal on the order header.
 */
#include "order/dbf/OrderDbfFunctions.h"

#include <optional>

#include "order/OrderPrices.h"
#include "order/OrderStorage.h"
#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "platform/FieldCheck.h"
#include "platform/RuntimeLog.h"
#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/FunctionRegistry.h"

namespace orv::order {
using platform::CallArgs;
using platform::Value;

namespace {

std::string textArg(const CallArgs& a, size_t i) { return a[i].isText() ? a[i].text() : std::string(); }
// Absent and zero stay apart: a non-number gives nullopt, while 0 is handed on as record 0. A
// fraction is cut off, so 12.7 becomes 12.
std::optional<long> recordArg(const CallArgs& a, size_t i) {
  if (!a[i].isNumber()) return std::nullopt;
  return static_cast<long>(a[i].number());
}
// A write by name is checked as the storage's save is: a value wider than
// its field writes nothing instead of being cut, and the log and the
// header's cError say which value it was.
template <class Write>
auto checkedWrite(Order_Header* header, const Write& write) {
  // Must stand before the write runs and live until its refusal has been read, since it is asked
  // afterwards what that write refused.
  const platform::FieldCheck check;
  const auto done = write();
  if (check.refused()) {
    platform::runtimeLog("order tables: an order was not written: " + check.refusal());
    // A side may have no order to report to; the refusal then goes to the log alone.
    if (header) {
      header->cError = check.refusal();
      header->nError = OrderStorage::kTextTooLong;
    }
  }
  // The write's own result goes back unchanged, refused or not; the reason is found only in the
  // log and the header.
  return done;
}

// Only the value true counts, as the storage methods read their switches.
bool switchArg(const CallArgs& a, size_t i) { return a[i].isLogical() && a[i].logical(); }
// Unlike textArg, this keeps an empty text apart from none given: "" yields an optional holding
// "", a number yields nullopt. Only the two specializations below have a body, so another T needs
// its own.
template <class T>
std::optional<T> optionalArg(const CallArgs& a, size_t i);
template <>
std::optional<std::string> optionalArg(const CallArgs& a, size_t i) {
  return a[i].isText() ? std::optional<std::string>(a[i].text()) : std::nullopt;
}
template <>
std::optional<platform::Date> optionalArg(const CallArgs& a, size_t i) {
  return a[i].isDate() ? std::optional<platform::Date>(a[i].date()) : std::nullopt;
}

// T can't be deduced from a lambda, so each call names its class, as in method<H>.
template <class T>
void method(const char* name, std::function<Value(T&, CallArgs&)> fn,
            std::vector<platform::Parameter> params) {
  platform::extendClass<T>(name, std::move(fn), std::move(params));
}

}  // namespace

void registerDbfOrderFunctions(platform::FunctionRegistry& r) {
  installDbfOrderMover();
  r.bind("GETPRISMCYLGROUP",
         [](const std::string& supplier, platform::Array* prism, platform::Array* cylinder) {
           platform::Array p, c;
           GETPRISMCYLGROUP(supplier, p, c);
           // Both lists are built in locals first and then replace what the caller's arrays held;
           // an array not passed is skipped.
           if (prism) *prism = std::move(p);
           if (cylinder) *cylinder = std::move(c);
         },
         {"cSupplier", "aPrsGr", "aCylGr"});

  using H = Order_Header;
  method<H>("read_DBF_Order",
            [](H& o, CallArgs& a) {
              return Value(o.read_DBF_Order(textArg(a, 0), recordArg(a, 1), switchArg(a, 2)));
            },
            {{"cOrdNumb"}, {"nRecNo"}, {"lArchive", false}});
  method<H>(
      "write_DBF_Order",
      [](H& o, CallArgs& a) {
        return Value(checkedWrite(&o, [&] { return o.write_DBF_Order(switchArg(a, 0), switchArg(a, 1)); }));
      },
      {{"lReplace"}, {"lArchive", false}});
  method<H>("lock_DBF_Order",
            [](H& o, CallArgs& a) {
              return Value(o.lock_DBF_Order(textArg(a, 0), recordArg(a, 1), switchArg(a, 2)));
            },
            {{"cOrdNumb"}, {"nRecNo"}, {"lArchive", false}});
  method<H>("delete_DBF_Order",
            [](H& o, CallArgs& a) {
              return Value(o.delete_DBF_Order(textArg(a, 0), recordArg(a, 1), switchArg(a, 2)));
            },
            {{"cOrdNumb"}, {"nRecNo"}, {"lArchive", false}});
  method<H>(
      "update_DBF_Order",
      [](H& o, CallArgs& a) {
        return Value(checkedWrite(&o, [&] { return o.update_DBF_Order(recordArg(a, 0), switchArg(a, 1)); }));
      },
      {{"nRecNo"}, {"lArchive", false}});
  // The fourth argument has no effect.
  method<H>(
      "set_DBF_Status",
      [](H& o, CallArgs& a) {
        // Index 3 is passed over, so the record number is read at 4 and the two texts at 5 and 6;
        // the positions must match the parameter list below.
        return Value(o.set_DBF_Status(textArg(a, 0), optionalArg<platform::Date>(a, 1),
                                      optionalArg<std::string>(a, 2), recordArg(a, 4),
                                      optionalArg<std::string>(a, 5), optionalArg<std::string>(a, 6)));
      },
      {{"cRecStat"}, {"dSendDate"}, {"cSendTime"}, {"xUnused"}, {"nRecNo"}, {"cConsRes"}, {"cReference"}});
  method<H>("write_DBF_SuppStat",
            [](H& o, CallArgs& a) {
              // Anything but an array counts as an empty answer, so the storage method is called
              // in either case.
              const platform::Array answer = a[2].isArray() ? *a[2].array() : platform::Array();
              return Value(o.write_DBF_SuppStat(textArg(a, 0), recordArg(a, 1), answer));
            },
            {{"cOrdNumb"}, {"nRecNo"}, {"aStatus"}});
  method<H>("getPrice_ZU6_DBF", [](H& o, CallArgs&) { return Value(o.getPrice_ZU6_DBF()); }, {});
  method<H>("setPrice_SQL", [](H& o, CallArgs&) { return Value(o.setPrice_SQL()); }, {});

  using S = Order_Side;
  // A side's methods take no record number, so the switches sit one place earlier than in the
  // header's methods of the same name.
  method<S>("read_DBF_Order",
            [](S& s, CallArgs& a) { return Value(s.read_DBF_Order(textArg(a, 0), switchArg(a, 1))); },
            {{"cOrdNumb"}, {"lArchive", false}});
  method<S>("write_DBF_Order",
            [](S& s, CallArgs& a) {
              return Value(checkedWrite(s.order().get(),
                                        [&] { return s.write_DBF_Order(switchArg(a, 0), switchArg(a, 1)); }));
            },
            {{"lReplace"}, {"lArchive", false}});
  method<S>("delete_DBF_Order",
            [](S& s, CallArgs& a) {
              // Here the second argument is lUpdate and the archive switch comes third; in the
              // side's read and update the second one is the archive switch.
              return Value(s.delete_DBF_Order(textArg(a, 0), switchArg(a, 1), switchArg(a, 2)));
            },
            {{"cOrdNumb"}, {"lUpdate", false}, {"lArchive", false}});
  method<S>("update_DBF_Order",
            [](S& s, CallArgs& a) {
              return Value(checkedWrite(s.order().get(),
                                        [&] { return s.update_DBF_Order(textArg(a, 0), switchArg(a, 1)); }));
            },
            {{"cOrdNumb"}, {"lArchive", false}});
  method<S>("getPrice_ZU6_DBF", [](S& s, CallArgs&) { return Value(s.getPrice_ZU6_DBF()); }, {});
  method<S>("setPrice_SQL", [](S& s, CallArgs&) { return Value(s.setPrice_SQL()); }, {});
}

}  // namespace orv::order
