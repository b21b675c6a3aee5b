/*
 * Decides whether the program may quit and does the clean-up that goes with it. CHECKQUIT first
 * asks about waiting imported orders, and a refusal returns before any log file is written or any
 * order deleted. After that it writes the log files and, where the settings want it, deletes the
 * orders under exclusive use. Not getting exclusive use, or failing to delete an order, does not
 * hold up the quit.
 */
#include <memory>
#include <string>

#include "app/startup/LifecycleFunctions.h"
#include "config/LanguageText.h"
#include "config/Settings.h"
#include "config/VQ_Language.h"
#include "data/dbf/DBF_Table.h"
#include "order/OrderStorage.h"
#include "order/Order_Header.h"
#include "platform/MessageSink.h"
#include "platform/Pub.h"
#include "platform/RuntimeLog.h"
#include "platform/runtime/Object.h"
#include "tables/OrderReorg.h"
#include "tables/OrderUpkeep.h"

namespace orv::app::lifecycle {

namespace {

using data::DBF_Table;

// An imported order's status is contained in "IMPT"; an empty status is not.
bool waitsAsImported(const platform::Value& recstat) {
  const std::string& s = recstat.text();
  // Any unbroken part of the word matches: "I", "PT" and "IMPT" count, while "IT" and a blank do
  // not.
  return !s.empty() && std::string_view("IMPT").find(s) != std::string_view::npos;
}

// Only Yes lets the quit go on; No and a box closed without a button refuse it.
bool userAgrees() {
  const std::string question =
      config::text(10061) + "\r\n" + config::text(10062) + "\r\n" + config::text(10063);
  return platform::confirm(question, config::text(6008), platform::MessageButtons::YesNo,
                           platform::MessageIcon::Question, 2) == platform::MessageAnswer::Yes;
}

bool exclusiveGranted() {
  const platform::Value& user = pub().oPubUser;
  // No user object, a failed call and a false answer all count as not granted, so deletion needs a
  // clear yes.
  if (!user.isObject()) return false;
  const platform::EvalResult r = platform::callMethod(user, "setExclusiv", {platform::Value(true)});
  return r.ok() && r.value.logical();
}

void deleteEveryOrder(order::Order_Header& order) {
  const std::unique_ptr<DBF_Table> head = DBF_Table::attach("ordhead");
  if (!head) {
    platform::runtimeLog("Quit: the order header table is not open; no order deleted");
    return;
  }
  head->goTop();
  while (!head->eof()) {
    // Each order goes all or nothing; one held by another workstation stays.
    if (order::dbfOrderStorage().remove(order, order::OrderKey::atRecord(head->recNo())) != 0)
      platform::runtimeLog("Quit: order in record " + std::to_string(head->recNo()) + " not deleted");
    head->skip(1);
  }
  // Done only after the loop, which names orders by record number; moving records during it could
  // make it miss or mistake orders.
  tables::REORG_ORDER_DBF();
}

}  // namespace

bool CHECKQUIT() {
  auto order = order::Order_Header::create();
  const config::Settings userIni = config::userSettings();
  const bool deleteOrders = userIni.logical("INTERFACE", "DELETEORDER", false);
  bool asked = false;

  if (pub().lPubImport && deleteOrders) {
    if (const std::unique_ptr<DBF_Table> head = DBF_Table::attach("ordhead")) {
      head->goTop();
      while (!head->eof()) {
        // asked also means agreed, since a refusal has already returned. It keeps the question to
        // one for all waiting orders.
        if (!asked && waitsAsImported(head->fieldGet("recstat"))) {
          if (!userAgrees()) return false;
          asked = true;
        }
        head->skip(1);
      }
    }
  }

  WRITELOGFILES(platform::Value(asked));

  if (deleteOrders) {
    order->clear();
    if (exclusiveGranted())
      deleteEveryOrder(*order);
    else if (const std::string why = tables::sessionSurveyProblem(); !why.empty())
      platform::showMessage(config::text(98940, {why}));
  }
  return true;
}

}  // namespace orv::app::lifecycle
