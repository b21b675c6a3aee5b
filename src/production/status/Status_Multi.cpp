/*
 * Holds a list of status events and hands them one after another to the writers of the events
 * themselves. A bulk writer first takes over the list it is given, if any, then walks events();
 * the SQL writers also bind each event to the shared connection and tables before calling it.
 * setSQL therefore has to run before them if the events are to share table objects, and
 * setLogLevel after it. The class description makes the same methods callable by name, turning
 * loosely typed arguments into the C++ ones.
 */
#include "production/status/Status_Multi.h"

#include "config/Edition.h"
#include "config/Settings.h"
#include "config/TIniFile.h"
#include "data/dbf/DBF_Table.h"
#include "data/sql/SQL_Update.h"
#include "order/dbf/OrderDbfTables.h"
#include "platform/RuntimeLog.h"
#include "platform/Text.h"
#include "platform/runtime/CallArgs.h"
#include "platform/runtime/EvalError.h"
#include "production/status/StatusKeys.h"

namespace orv::production {
using data::SQL_Update;
using platform::Array;
using platform::CallArgs;
using platform::Value;

namespace {

using M = Status_Multi;

// lock() gives null for an object that no shared_ptr owns, where shared_from_this would throw.
Value self(M& m) { return Value(m.weak_from_this().lock()); }
// Anything that is not text counts as an empty text, without an error.
std::string textArg(const Value& v) { return v.isText() ? v.text() : std::string(); }
// Nil means that no list was given, so the writer uses aStatus; any other value, even a wrong one,
// is passed on for take() to judge.
std::optional<Value> listArg(const Value& v) { return v.isNil() ? std::nullopt : std::optional<Value>(v); }

// Calls a writer of the event that a later area binds to the class by name.
void callWriter(Status_Single& event, const char* name, std::initializer_list<Value> args) {
  // The event must be owned by a shared_ptr, which holds for those events() returns. A failed call
  // is noted on the event and not thrown, so the loop goes on to the next one.
  const platform::EvalResult r = platform::callMethod(Value(event.shared_from_this()), name, args);
  if (!r.ok()) event.fail(-1, std::string(name) + " failed: " + r.error);
}

}  // namespace

// The description is built on the first call and shared afterwards. Methods that return the list
// hand back the object itself, so calls can be chained by name as in C++.
const platform::ClassInfo& Status_Multi::staticClassInfo() {
  using Fn = std::function<Value(M&, CallArgs&)>;
  static const platform::ClassInfo info =
      platform::ClassBuilder<M>("Status_Multi")
          .factory([] { return std::static_pointer_cast<platform::Object>(std::make_shared<M>()); })
          .member("cOrdNumb", &M::cOrdNumb)
          .member("cCustNumb", &M::cCustNumb)
          .property(
              "aStatus", [](const M& m) { return m.aStatus ? Value(m.aStatus) : Value(); },
              [](M& m, const Value& v) {
                // Nil is allowed and removes the list, which events() then treats as empty; other
                // types are rejected here.
                if (!v.isArray() && !v.isNil()) throw platform::EvalError("aStatus takes a list");
                m.aStatus = v.isArray() ? v.array() : nullptr;
              })
          .member("cStatus", &M::cStatus)
          .member("cHeader", &M::cHeader)
          .member("cStat", &M::cStat)
          .property("oConnection", [](const M& m) { return m.oConnection ? Value(true) : Value(); })
          .member("cProgType", &M::cProgType)
          .member("cStatRmak", &M::cStatRmak)
          .member("cStatBreak", &M::cStatBreak)
          .member("cError", &M::cError)
          .method("init", Fn([](M& m, CallArgs&) { return self(m.init()); }))
          .method("setSQL", Fn([](M& m, CallArgs&) { return self(m.setSQL()); }))
          .method("setLogLevel", Fn([](M& m, CallArgs& a) { return self(m.setLogLevel(a[0].number())); }),
                  {{"nLevel", Value()}})
          .method("setAlias", Fn([](M& m, CallArgs& a) {
                    // Elements that are not pairs of at least two values are skipped, so one
                    // malformed element does not stop the others.
                    std::vector<std::pair<std::string, Value>> pairs;
                    if (a[0].isArray())
                      for (const Value& p : *a[0].array())
                        if (p.isArray() && p.array()->size() >= 2)
                          pairs.emplace_back(textArg((*p.array())[0]), (*p.array())[1]);
                    return self(m.setAlias(pairs));
                  }),
                  {{"aAlias", Value()}})
          .method("clear", Fn([](M& m, CallArgs&) { return self(m.clear()); }))
          .method("write_DBF_Status",
                  Fn([](M& m, CallArgs& a) { return self(m.write_DBF_Status(listArg(a[0]))); }),
                  {{"aStatus", Value()}})
          .method("write_SQL_Status",
                  Fn([](M& m, CallArgs& a) { return self(m.write_SQL_Status(listArg(a[0]), a[1], a[2])); }),
                  {{"aStatus", Value()}, {"xFirst", Value()}, {"xSecond", Value()}})
          .method("write_OrderStatus", Fn([](M& m, CallArgs& a) {
                    return self(m.write_OrderStatus(listArg(a[0]), textArg(a[1])));
                  }),
                  {{"aStatus", Value()}, {"cArchOrdNumb", Value()}})
          .method("write_ProdStatus",
                  Fn([](M& m, CallArgs& a) { return self(m.write_ProdStatus(listArg(a[0]), a[1])); }),
                  {{"aStatus", Value()}, {"cArchOrdNumb", Value()}})
          .build();
  return info;
}

// Run by the constructor. A later call puts both table aliases back to their defaults and reads
// the settings again, but leaves events, connection and tables alone.
Status_Multi& Status_Multi::init() {
  cProgType = config::edition().configuration();
  setAlias({{"cHeader", Value("ORDHEAD")}, {"cStat", Value("ORDSTATUS")}});
  // An absent key gives an empty code, which the breakage and remake events then carry as their
  // status.
  cStatRmak = config::lensSettings().text("STATUS", "REMAKE", "", config::Read::Trim);
  cStatBreak = config::lensSettings().text("STATUS", "BREAKAGE", "", config::Read::Trim);
  return *this;
}

Status_Multi& Status_Multi::setSQL(std::shared_ptr<data::SQL_Connection> connection,
                                   const StatusTables& given) {
  // Stored before the tables are made, because the lambda below reads oConnection for each new
  // one.
  oConnection = std::move(connection);
  auto table = [this](const std::shared_ptr<SQL_Update>& g, const char* name) {
    // A table handed in is used as it is, with whatever connection it already has; only the ones
    // made here get this connection.
    return g ? g : std::make_shared<SQL_Update>(name, oConnection);
  };
  oTables.orderHeader = table(given.orderHeader, "order_header");
  oTables.orderStatus = table(given.orderStatus, "order_status");
  oTables.prodHeader = table(given.prodHeader, "production_header");
  oTables.prodStatus = table(given.prodStatus, "production_status");
  oTables.prodDevice = table(given.prodDevice, "production_device");
  oTables.systemStatus = table(given.systemStatus, "system_status");
  oTables.orderArchive = table(given.orderArchive, "archive_order_status");
  oTables.prodArchive = table(given.prodArchive, "archive_production_status");
  return *this;
}

// Reaches only tables that exist at the time of the call. Before setSQL all may be null and
// nothing happens, and tables made by a later setSQL do not get the level.
Status_Multi& Status_Multi::setLogLevel(double level) {
  for (const auto& t : {oTables.orderHeader, oTables.orderStatus, oTables.prodHeader, oTables.prodStatus,
                        oTables.prodDevice, oTables.systemStatus, oTables.orderArchive, oTables.prodArchive})
    if (t) t->setLogLevel(level);
  return *this;
}

Status_Multi& Status_Multi::setAlias(const std::vector<std::pair<std::string, Value>>& pairs) {
  setFieldsByName(*this, pairs, "Status list");
  return *this;
}

Status_Multi& Status_Multi::clear() {
  cOrdNumb.clear();
  cCustNumb.clear();
  cStatus.clear();
  // A new array instead of emptying the old one: a reader's result is this same array, and a
  // caller who still holds it keeps its events.
  aStatus = std::make_shared<Array>();
  return *this;
}

// Returns the events in list order as shared pointers, so they stay alive even if aStatus is
// replaced during the walk. Entries of another type are logged and left out, and a null list gives
// an empty result.
std::vector<std::shared_ptr<Status_Single>> Status_Multi::events() const {
  std::vector<std::shared_ptr<Status_Single>> out;
  if (!aStatus) return out;
  for (const Value& v : *aStatus) {
    auto e = v.isObject() ? std::dynamic_pointer_cast<Status_Single>(v.object()) : nullptr;
    if (e)
      out.push_back(std::move(e));
    else
      platform::runtimeLog("Status list: an entry that is no status event is passed over");
  }
  return out;
}

// No list leaves aStatus as it is. A value of the wrong type empties it, so that the events of an
// earlier call are not written again by mistake.
void Status_Multi::take(const std::optional<Value>& list) {
  if (!list) return;
  if (list->isArray()) {
    aStatus = std::make_shared<Array>(*list->array());
  } else {
    platform::runtimeLog("Status list: the list handed to a writer is no list; nothing to write");
    aStatus = std::make_shared<Array>();
  }
}

void Status_Multi::bind(Status_Single& event, bool withDevice) {
  // An event with a connection of its own keeps it, together with its own tables.
  if (event.oConnection) return;
  // A copy of the pointers, so dropping the device table here does not take it from the list or
  // from the next event.
  StatusTables t = oTables;
  if (!withDevice) t.prodDevice = nullptr;
  event.setSQL(oConnection, t);
}

Status_Multi& Status_Multi::write_DBF_Status(const std::optional<Value>& list) {
  take(list);
  // Each record reaches the files as it is written; the disk is flushed
  // once for the whole list rather than twice per event.
  std::vector<data::DBF_Table*> held;
  // Only tables that are found and durable at the moment are held. If both aliases lead to the
  // same table, the second pass finds it no longer durable and does not hold it twice.
  for (const std::string& alias : {cHeader, cStat})
    if (data::DBF_Table* t = order::orderdbf::table(alias, false); t && t->lDurable) {
      t->lDurable = false;
      held.push_back(t);
    }
  for (const auto& e : events()) e->write_DBF_Status();
  for (data::DBF_Table* t : held) {
    // Only tables switched off above are switched back, so one that was not durable before stays
    // that way and gets no commit here.
    t->lDurable = true;
    t->commit();
  }
  return *this;
}

Status_Multi& Status_Multi::write_SQL_Status(const std::optional<Value>& list, const Value& first,
                                             const Value& second) {
  take(list);
  for (const auto& e : events()) {
    bind(*e, true);
    // Called by name because the writer is bound to the event class elsewhere; if it cannot be
    // called, the event records the failure.
    callWriter(*e, "write_SQL_Status", {first, second});
  }
  return *this;
}

// Calls the event's writer directly, unlike the other two SQL writers. The same archive order
// number goes to every event of the list.
Status_Multi& Status_Multi::write_OrderStatus(const std::optional<Value>& list,
                                              const std::string& archOrdNumb) {
  take(list);
  for (const auto& e : events()) {
    bind(*e, false);
    e->write_OrderStatus("A", {}, archOrdNumb, false);
  }
  return *this;
}

Status_Multi& Status_Multi::write_ProdStatus(const std::optional<Value>& list, const Value& archive) {
  take(list);
  if (!archive.isNil() && !archive.isText())
    platform::runtimeLog(
        "Status list: the archive argument is no order number; the events go to the live table");
  // A value that is not text becomes an empty number, so a logical true does not select the
  // archive.
  const Value number(textArg(archive));
  for (const auto& e : events()) {
    bind(*e, false);
    // The number is the second argument; the first and third are passed as nil.
    callWriter(*e, "write_ProdStatus", {Value(), number, Value()});
  }
  return *this;
}

}  // namespace orv::production
