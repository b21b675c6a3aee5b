/*
 * Builds an order header able to queue itself in system_action, and registers it with the runtime
 * by class name. init sets up the table writers and helper objects that its mode asks for, and
 * clear gives the order two fresh sides. write2Action then copies the header's fields into one
 * queue record and inserts it, or updates the one already queued. For a MAIL entry it may also
 * release the records that came from the same entry file. It depends on init having run, because
 * the writers and the select object are made there.
 */
#include "production/order/Order_Control_Header.h"

#include "catalogue/LensProduct.h"
#include "config/Settings.h"
#include "config/TIniFile.h"
#include "data/ValueConvert.h"
#include "data/sql/SQL_Connection.h"
#include "data/sql/SQL_Select.h"
#include "data/sql/SQL_Update.h"
#include "platform/RuntimeLog.h"
#include "platform/Text.h"
#include "platform/runtime/CallArgs.h"
#include "pricing/Price_Header.h"
#include "production/ErrorClass.h"
#include "production/order/Order_Control_Side.h"

namespace orv::production {
using data::RecordPtr;
using data::RecordValue;
using data::SQL_Select;
using data::SQL_Update;
using data::SqlWhere;
using platform::Array;
using platform::CallArgs;
using platform::Value;

namespace {

// Gives each lambda below one explicit std::function type, so the class builder receives the same
// signature for every method.
template <class F>
std::function<Value(Order_Control_Header&, CallArgs&)> fn(F f) {
  return std::function<Value(Order_Control_Header&, CallArgs&)>(f);
}

// A script argument of another type counts as empty text instead of raising an error.
std::string textArg(const Value& v) { return v.isText() ? v.text() : std::string(); }

// Plain substring test, so the order and separators of the words in a mode string don't matter.
bool contains(const std::string& text, std::string_view part) { return text.find(part) != std::string::npos; }

}  // namespace

const platform::ClassInfo& Order_Control_Header::staticClassInfo() {
  static const platform::ClassInfo info =
      platform::ClassBuilder<Order_Control_Header>("Order_Control_Header")
          .inherits(Order_Header::staticClassInfo())
          .factory([] { return std::static_pointer_cast<platform::Object>(Order_Control_Header::create()); })
          .member("oProduct", &Order_Control_Header::oProduct)
          .member("oPrice", &Order_Control_Header::oPrice)
          .member("oCustomer", &Order_Control_Header::oCustomer)
          .member("oError", &Order_Control_Header::oError)
          .member("cCustGroup", &Order_Control_Header::cCustGroup)
          .member("cSubGroup", &Order_Control_Header::cSubGroup)
          .member("aOptOther", &Order_Control_Header::aOptOther)
          // The connection cannot be handed over by name: the program-wide one.
          .method("init", fn([](Order_Control_Header& o, CallArgs& a) {
                    // The mode is the second argument; anything but text leaves it unset, and init
                    // then applies its default.
                    o.init(nullptr, a[1].isText() ? std::optional<std::string>(a[1].text()) : std::nullopt);
                    return Value(o.shared_from_this());
                  }))
          .method("clear", fn([](Order_Control_Header& o, CallArgs&) {
                    o.clear();
                    return Value(o.shared_from_this());
                  }))
          .method("write2Action", fn([](Order_Control_Header& o, CallArgs& a) {
                    // The lock flag is "2" unless the caller passes text; the release step in
                    // write2Action later sets it to '0'.
                    const std::string lock = a[3].isText() ? a[3].text() : std::string("2");
                    return Value(static_cast<double>(
                        o.write2Action(textArg(a[0]), textArg(a[1]), textArg(a[2]), lock, textArg(a[4]))));
                  }))
          .build();
  return info;
}

std::shared_ptr<Order_Control_Header> Order_Control_Header::create(
    std::shared_ptr<data::SQL_Connection> connection, const std::optional<std::string>& mode) {
  // init has to follow make_shared and can't move into a constructor: it calls clear, which needs
  // shared_from_this on an object already owned by a shared_ptr.
  auto o = std::make_shared<Order_Control_Header>();
  o->init(std::move(connection), mode);
  return o;
}

Order_Control_Header& Order_Control_Header::init(std::shared_ptr<data::SQL_Connection> connection,
                                                 const std::optional<std::string>& mode) {
  // No mode gives both writers, while an empty string gives neither. With "ADD" alone oAction
  // stays null and write2Action refuses.
  const std::string m = mode.value_or("ACT;ADD");
  Order_Header::init();
  // Without a connection the table objects take the program-wide one.
  oConnection = std::move(connection);
  clear();
  oAction = contains(m, "ACT") ? std::make_shared<SQL_Update>("system_action", oConnection) : nullptr;
  oComponent = contains(m, "ADD") ? std::make_shared<SQL_Update>("order_component", oConnection) : nullptr;
  oProduct = std::make_shared<catalogue::LensProduct>("", oConnection);
  oPrice = std::make_shared<pricing::Price_Header>();
  oPrice->setSQL(oConnection);
  oSelect = std::make_shared<SQL_Select>(oConnection);
  oError = ErrorClass::create(oConnection, std::string(), true, false);

  aOptOther = std::make_shared<Array>();
  const config::Settings lens = config::lensSettings();
  const config::Settings table = config::tableSettings();
  // Both settings must agree before the table is read; otherwise aOptOther stays an empty array,
  // not null.
  if (lens && lens.text("CONFIGURATION", "PRICINGTYPE", "OLD") == "NEW" && table &&
      table.logical("SALES_OPTION", "OTYPE", false)) {
    for (const data::RecordRow& r :
         oSelect->fetchArray("Select suppcode, optcode, oType, oTypeVal, oTypeVal2 from sales_option where "
                             "oType <> '' and oType is not null")) {
      // Each row becomes an array in select order: supplier code at 0, option code at 1, then
      // oType, oTypeVal and oTypeVal2.
      Array row;
      for (const RecordValue& v : r) row.push_back(data::toValue(v));
      aOptOther->push_back(Value(std::make_shared<Array>(std::move(row))));
    }
  }
  return *this;
}

void Order_Control_Header::clear() {
  Order_Header::clear();
  cCustGroup.clear();
  cSubGroup.clear();
  // The sides are built with a pointer to this header, so clear also needs an object held by a
  // shared_ptr. Both are replaced, so a side pointer taken earlier no longer belongs to the order.
  auto me = std::static_pointer_cast<Order_Control_Header>(shared_from_this());
  auto right = std::make_shared<Order_Control_Side>(me);
  right->clear("R");
  auto left = std::make_shared<Order_Control_Side>(me);
  left->clear("L");
  oSideR = right;
  oSideL = left;
}

// Returns 0 on success, otherwise the writer's error number or kNotBuilt.
long Order_Control_Header::write2Action(const std::string& action, const std::string& actionType,
                                        const std::string& interface, const std::string& lockFlag,
                                        const std::string& control) {
  if (!oAction) {
    platform::runtimeLog("Action queue: order " + platform::allTrim(cOrdNumb) +
                         " has no action writer (mode without ACT)");
    return SQL_Update::kNotBuilt;
  }
  const RecordValue entryDate(data::toRecordDate(dEntryDate));
  RecordPtr rec = oAction->Record();
  rec->set("action", action);
  rec->set("Rectype", "ORDNUMB");
  rec->set("RecKey", cOrdNumb);
  rec->set("LockFlag", lockFlag);
  rec->set("ActionType", actionType);
  // "1" marks an order whose status is CONT or ERR; a non-empty control argument replaces this
  // value further down.
  rec->set("Control", cRecStat == "CONT" || cRecStat == "ERR" ? "1" : "0");
  rec->set("custnumb", cCustNumb);
  rec->set("entrydate", entryDate);
  rec->set("entrytime", cEntryTime);
  rec->set("entryfile", cEntryFile);
  rec->set("interface", interface);
  rec->set("special", "");
  rec->set("error",
           oAction->fittedText("error", cErrorText,
                               "Action queue: the error text of order " + platform::allTrim(cOrdNumb)));
  rec->set("maingroup", cCustGroup);
  rec->set("subgroup", cSubGroup);
  if (!control.empty()) rec->set("Control", control);

  // Logs the refusal and returns its number. A writer that failed with nError still 0 yields
  // kNotBuilt, so the failure isn't reported as 0.
  auto failed = [&](SQL_Update& writer, const char* what) {
    platform::runtimeLog("Action queue: " + std::string(what) + " of order " + platform::allTrim(cOrdNumb) +
                         " refused (" + std::to_string(writer.nError) + ")");
    return writer.nError != 0 ? writer.nError : SQL_Update::kNotBuilt;
  };

  // The same three values as action, Rectype and RecKey in the record, so the key finds this
  // order's own entry for the action.
  const SqlWhere key = SqlWhere::keys({action, "ORDNUMB", cOrdNumb});
  // An update forces Control to "0", even over the control argument, and its callers return at
  // once, skipping the entry file release.
  auto updateQueued = [&] {
    rec->set("Control", "0");
    return oAction->update(rec, key) ? 0 : failed(*oAction, "updating the queued record");
  };
  if (action == "OXUORDER") {
    // Cleared first so that an old error isn't taken for this look-up's. A false result with 0 or
    // -1 means no entry is queued, and the insert follows; other numbers end the call.
    oAction->nError = 0;
    if (oAction->checkExistence(key)) return updateQueued();
    if (oAction->nError != 0 && oAction->nError != -1)
      return failed(*oAction, "looking up the queued record");
  }
  long result = 0;
  if (!oAction->insert(rec)) {
    // Another workstation queued the same order between the look-up and the
    // insert: the entry is updated as if it had been found.
    if (action == "OXUORDER" && oAction->nError == -2) return updateQueued();
    result = failed(*oAction, "queueing");
  }

  // The records of an entry file are released once no other order of that
  // file and entry date still waits.
  if (!cEntryFile.empty() && actionType == "MAIL") {
    oSelect->nError = 0;
    // The IS NULL test is needed because NOT IN is not true for a NULL status, which would hide
    // such orders. If orders 1 and 2 share a file and 2 still has procflag 'A', the MAIL entry of
    // 1 releases nothing; with 2 at ERR or CONT it does.
    const bool waiting = oSelect->checkExistence(
        "SELECT ordnumb FROM order_header WHERE procflag = 'A' AND entryfile = ? AND ordnumb <> ? AND "
        "entrydate = ? AND (recstat IS NULL OR recstat NOT IN ('ERR', 'CONT'))",
        false, {cEntryFile, cOrdNumb, entryDate});
    // A failed look-up also returns false, so it must leave here before that is read as "nobody
    // waits".
    if (!waiting && oSelect->nError != 0 && oSelect->nError != -1) {
      platform::runtimeLog("Action queue: looking for waiting orders of order " +
                           platform::allTrim(cOrdNumb) + " refused (" + std::to_string(oSelect->nError) +
                           ")");
      return oSelect->nError;
    }
    // The condition names neither action nor order, so every queue record of that file and date is
    // unlocked, not just this one.
    if (!waiting &&
        !oAction->update(nullptr, SqlWhere("entryfile = ? AND entrydate = ?", {cEntryFile, entryDate}),
                         "lockflag = '0'"))
      result = failed(*oAction, "releasing the entry file");
  }
  return result;
}

}  // namespace orv::production
