/*
 * Builds order_component rows for one side of a controlled order and sends them through the
 * component writer that belongs to the order. The side reaches its order through a weak link, so
 * each write first locks that link and goes no further when the order or its writer is missing.
 * Inserting and updating share one row builder and one refusal path: both return false and leave a
 * line in the runtime log instead of throwing an error code at the caller.
 */
#include "production/order/Order_Control_Side.h"

#include <cstdio>

#include "data/sql/SQL_Update.h"
#include "platform/RuntimeLog.h"
#include "platform/Text.h"
#include "platform/runtime/CallArgs.h"
#include "production/order/Order_Control_Header.h"

namespace orv::production {
using data::RecordPtr;
using data::SQL_Update;
using data::SqlWhere;
using platform::CallArgs;
using platform::Value;

namespace {

// Gives each lambda one fixed std::function signature, the form in which the class builder below
// receives its methods.
template <class F>
std::function<Value(Order_Control_Side&, CallArgs&)> fn(F f) {
  return std::function<Value(Order_Control_Side&, CallArgs&)>(f);
}

// A value that is no array, an array that is too short and an element that is not text all give an
// empty string. An entry of two elements therefore writes its code and type and leaves CompCodeEx
// empty.
std::string element(const Value& comp, size_t i) {
  if (!comp.isArray() || comp.array()->size() <= i) return {};
  const Value& v = (*comp.array())[i];
  return v.isText() ? v.text() : std::string();
}

// Slot 7 becomes "007" and slot 20 "020". Insert and update must use the same form, because the
// text is part of the row's key.
std::string position(int pos) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%03d", pos);
  return buf;
}

}  // namespace

const platform::ClassInfo& Order_Control_Side::staticClassInfo() {
  static const platform::ClassInfo info =
      platform::ClassBuilder<Order_Control_Side>("Order_Control_Side")
          .inherits(Order_Side::staticClassInfo())
          .property("oControlOrder", [](const Order_Control_Side& s) { return Value(s.controlOrder()); })
          .method("clear", fn([](Order_Control_Side& s, CallArgs& a) {
                    // An argument that is not text counts as an empty side name; the side itself
                    // is returned so that calls can be chained.
                    s.clear(a[0].isText() ? a[0].text() : std::string());
                    return Value(s.shared_from_this());
                  }))
          .method("insertComponent", fn([](Order_Control_Side& s, CallArgs& a) {
                    return Value(s.insertComponent(static_cast<int>(a[0].number()), a[1]));
                  }))
          .method("updateComponent", fn([](Order_Control_Side& s, CallArgs& a) {
                    return Value(s.updateComponent(static_cast<int>(a[0].number()), a[1]));
                  }))
          .build();
  return info;
}

void Order_Control_Side::init(const std::shared_ptr<Order_Control_Header>& owner) {
  Order_Side::init(owner);
  oControlOrder = owner;
}

Order_Control_Side& Order_Control_Side::clear(const std::string& side) {
  Order_Side::clear(side);
  return *this;
}

namespace {

// The component row of a slot, or null (with a log line) when it cannot be written.
RecordPtr componentRow(const Order_Control_Side& side, int pos, const Value& comp, const char* what) {
  const std::shared_ptr<Order_Control_Header> order = side.controlOrder();
  const std::string ord = order ? order->cOrdNumb : std::string();
  if (!order || !order->oComponent || pos < 1 || pos > Order_Control_Side::kSlots) {
    platform::runtimeLog("Component rows: " + std::string(what) + " of slot " + std::to_string(pos) +
                         " side " + side.cRL + " of order " + platform::allTrim(ord) +
                         (order && order->oComponent ? ": no such slot" : ": no component writer"));
    return nullptr;
  }
  RecordPtr rec = order->oComponent->Record();
  rec->set("OrdNumb", ord);
  rec->set("Side", side.cRL);
  rec->set("Position", position(pos));
  rec->set("CompType", element(comp, 1));
  rec->set("CompCode", element(comp, 0));
  rec->set("CompCodeEx", element(comp, 2));
  // These four are set as well, so an update blanks them together with the new entry.
  rec->set("Diam1", "");
  rec->set("Diam2", "");
  rec->set("Diam3", "");
  rec->set("CribType", "");
  return rec;
}

// The result is false in every case, so a caller can write "written || refusedRow(...)" and log
// only when the writer failed.
bool refusedRow(const Order_Control_Side& side, SQL_Update& writer, int pos, const char* what) {
  const auto order = side.controlOrder();
  platform::runtimeLog("Component rows: " + std::string(what) + " of slot " + std::to_string(pos) + " side " +
                       side.cRL + " of order " + platform::allTrim(order ? order->cOrdNumb : std::string()) +
                       " refused (" + std::to_string(writer.nError) + ")");
  return false;
}

}  // namespace

bool Order_Control_Side::insertComponent(int pos, const Value& comp) {
  RecordPtr rec = componentRow(*this, pos, comp, "inserting");
  if (!rec) return false;
  SQL_Update& writer = *controlOrder()->oComponent;
  return writer.insert(rec) || refusedRow(*this, writer, pos, "inserting");
}

bool Order_Control_Side::updateComponent(int pos, const Value& comp) {
  RecordPtr rec = componentRow(*this, pos, comp, "updating");
  if (!rec) return false;
  const std::shared_ptr<Order_Control_Header> order = controlOrder();
  // The key repeats the order number, side and position that componentRow put into the record, so
  // the row addressed is the row described.
  SQL_Update& writer = *order->oComponent;
  // Only the columns set above are written: the row keeps its prices.
  return writer.update(rec, SqlWhere::keys({order->cOrdNumb, cRL, position(pos)})) ||
         refusedRow(*this, writer, pos, "updating");
}

}  // namespace orv::production
