// Saving an order to the SQL order tables: the header row, its items and
// import rows, and both sides, in one transaction.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <mutex>
#include <optional>
#include <random>
#include <thread>

#include "config/Edition.h"
#include "config/EditionTable.h"
#include "config/LanguageText.h"
#include "config/Settings.h"
#include "config/TIniFile.h"
#include "data/RecordObject.h"
#include "data/sql/SQL_Connection.h"
#include "data/sql/SQL_Select.h"
#include "data/sql/SQL_Update.h"
#include "data/sql/SqlCursor.h"
#include "data/sql/SqlDialect.h"
#include "data/sql/SqlTransaction.h"
#include "individual/Individual_Header.h"
#include "order/ConsumerField.h"
#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "order/sql/OrderRowBatch.h"
#include "order/sql/OrderSqlText.h"
#include "order/sql/OrderSqlWidths.h"
#include "platform/Clock.h"
#include "platform/FileLock.h"
#include "platform/Number.h"
#include "platform/PlainFile.h"
#include "platform/RuntimeLog.h"
#include "platform/Text.h"
#include "shape/records/Form_Header.h"
#include "tables/SqlTableLayout.h"
#include "util/sql/OrderNumber.h"

namespace orv::order {
using util::sql::GETORDERNUMBER;

using data::RecordDate;
using data::RecordObject;
using data::RecordPtr;
using data::RecordValue;
using data::SQL_Update;
using data::SqlBound;
using data::SqlWhere;

using platform::Array;
using platform::Value;
using namespace ordersql;

namespace {

// Editions (CONFIGURATION TYPE) whose side numbers are the host number with
// "OD" and "OI", where a side has none.
constexpr std::string_view kSideNumbersOdOi[] = {"WEQ"};
// Editions that keep the remark's key as the outside interface where the
// order names none; any part of the list counts.
constexpr std::string_view kRemarkKeyAsInterface = "ZYR#JIX";

std::mutex pauseMutex;
std::function<void()>& retryPause() {
  static std::function<void()> pause = [] { std::this_thread::sleep_for(std::chrono::seconds(1)); };
  return pause;
}

// Tries of a new order's number from the savepoint.
constexpr int kNumberTries = 50;

unsigned numberSpread() {
  thread_local std::minstd_rand spread(static_cast<unsigned>(
      std::chrono::steady_clock::now().time_since_epoch().count() ^ static_cast<unsigned>(::getpid())));
  return static_cast<unsigned>(spread());
}

// One line per save that met a taken number, written when its draws ended.
void logConflict(int tries, const std::string& host, const std::string& taken, const std::string& end) {
  const std::filesystem::path file = "orderinsert.log";
  platform::FileLock lock =
      platform::FileLock::lock(file, platform::LockMode::Exclusive, std::chrono::seconds(5));
  const std::string line = "DUPKEY : try | " + std::to_string(tries) + ", JOB | " + host + ", EID | " +
                           taken + ", END | " + end + "\r\n";
  platform::writePlainFile(file, line, platform::Into::End);
}

// The stored row to update, or a fresh record to insert. A re-save starts
// from the stored row so that columns this save does not assign keep their
// values when every column is written back.
struct Target {
  RecordPtr record;
  bool stored = false;
};

// No record when the look for the stored row was refused (not when it
// found none): a row written then might be a second one.
Target target(SQL_Update& table, const SqlWhere& key, bool lookUp) {
  if (lookUp) {
    if (RecordPtr row = table.fetchRecord(key)) return {row, true};
    if (table.nError != 0 && table.nError != -1) return {nullptr, false};
  }
  return {table.Record(), false};
}

bool store(SQL_Update& table, const Target& t, const SqlWhere& key) {
  return t.stored ? table.update(t.record, key, std::string(), true) : table.insert(t.record);
}

// The user's words for the order's values a table refused, as its cause.
int refusedInWords(Order_Header& o, std::string words, long code) {
  o.cError = words;
  o.refusalCause = {};
  o.refusalCause.kind = RefusalCause::Kind::TableRule;
  o.refusalCause.value = std::move(words);
  return static_cast<int>(o.nError = code);
}

// The tables a save writes, by the names its statements give them: the
// import table only for an order that brings import entries (no other
// save writes it), so a re-save's look asks nothing of it otherwise.
std::vector<std::string> savedTables(const Order_Header& o) {
  const bool imports = o.lOrdImp && o.aImport && !o.aImport->empty();
  std::vector<std::string> out;
  for (const SQL_Update* t :
       {o.oOrder_Header.get(), o.oOrder_Properties.get(), o.oOrder_Component.get(), o.oOrder_Shape.get(),
        o.oOrder_Individual.get(), imports ? o.oOrder_Import.get() : nullptr})
    if (t && !t->cTable.empty()) out.push_back(platform::lower(t->cTable));
  return out;
}

// A table another hand changed since the start's check (a column narrowed,
// of another kind, dropped or renamed, a key dropped or added, an engine
// without transactions) refuses the save in the start's words. hold: the
// look holds the tables for its transaction (see sqlLayoutChangedWords).
int refuseChangedTables(Order_Header& o, bool hold, const std::vector<std::string>& tables) {
  std::string words = tables::sqlLayoutChangedWords(o.oConnection, 99310, tables, hold);
  return words.empty() ? 0 : refusedInWords(o, std::move(words), -1006);
}

// The server's refusals of a value a column did not keep (too long, out of
// range, cut, of another kind).
bool valueRefused(long code) {
  return code == 1406 || code == 1264 || code == 1265 || code == 1366 || code == 1292;
}

// The save's one look vouches for the layout its rows go into: the server's
// notes on them are not asked for (where a start's check left its marks).
void notesAnsweredBySave(const Order_Header& o) {
  if (tables::sqlLayoutWatched(o.oConnection)) o.oConnection->answerNotesByLook(savedTables(o));
}

// A new order's number is taken where the key it was refused by is the one
// over the order number alone; any other unique key refused the order.
bool numberTaken(const SQL_Update& header, const std::string& serverWords) {
  const std::string key = data::duplicateKeyName(serverWords);
  if (key.empty() || platform::equalsNoCase(key, "PRIMARY")) return true;
  data::SqlCursor c(header.oConnection,
                    "SELECT GROUP_CONCAT(LOWER(COLUMN_NAME)) FROM information_schema.STATISTICS WHERE "
                    "TABLE_SCHEMA = DATABASE() AND LOWER(TABLE_NAME) = ? AND INDEX_NAME = ?");
  if (c.execute({RecordValue(platform::lower(header.cTable)), RecordValue(key)}) != 1 || c.eof() ||
      c.row().empty() || !c.row()[0].isText())
    return true;
  return platform::allTrim(c.row()[0].text()) == "ordnumb";
}

// A rollback that could not take back tables without transactions: a new
// order's rows there are deleted, an edited one's are named; told in the
// order's error after the save's own reason.
void tellLeftovers(Order_Header& o, const std::string& inserted) {
  std::string serverWords;
  if (!o.oConnection || !o.oConnection->rollbackLeftChanges(&serverWords)) return;
  std::string plain;
  {
    data::SqlCursor c(
        o.oConnection,
        "SELECT LOWER(t.TABLE_NAME) FROM information_schema.TABLES t LEFT JOIN "
        "information_schema.ENGINES e ON e.ENGINE = t.ENGINE WHERE t.TABLE_SCHEMA = DATABASE() AND "
        "COALESCE(e.TRANSACTIONS, 'NO') <> 'YES' AND LOCATE('order_', LOWER(t.TABLE_NAME)) > 0 ORDER BY 1");
    if (c.execute() == 1)
      for (; !c.eof(); c.skip(1))
        if (!c.row().empty() && c.row()[0].isText())
          plain += (plain.empty() ? "" : ", ") + platform::allTrim(c.row()[0].text());
  }
  const std::string number = trimBlanks(inserted.empty() ? o.cOrdNumb : inserted);
  bool deleted = !inserted.empty();
  if (deleted)
    for (SQL_Update* t : {o.oOrder_Header.get(), o.oOrder_Properties.get(), o.oOrder_Component.get(),
                          o.oOrder_Shape.get(), o.oOrder_Individual.get(), o.oOrder_Import.get()})
      if (t && !t->Delete(SqlWhere::keys({inserted}))) deleted = false;
  const std::string done = deleted ? config::text(99316, {number}) : config::text(99317, {number});
  const std::string words =
      config::text(99315, {plain.empty() ? std::string("?") : plain, serverWords, done});
  platform::runtimeLog("order save: " + words);
  o.cError = o.cError.empty() ? words : o.cError + "\r\n" + words;
  if (o.refusalCause.kind == RefusalCause::Kind::TableRule)
    o.refusalCause.value += "\r\n" + words;
  else if (o.refusalCause.kind == RefusalCause::Kind::None) {
    o.refusalCause.kind = RefusalCause::Kind::TableRule;
    o.refusalCause.value = o.cError;
  }
}

}  // namespace

void Order_Header::setRetryPause(std::function<void()> pause) {
  std::lock_guard lock(pauseMutex);
  retryPause() = pause ? std::move(pause) : [] { std::this_thread::sleep_for(std::chrono::seconds(1)); };
}

int Order_Header::write_SQL_Order(bool lExisting, bool lArchive, bool lServerStamp) {
  // One save reads one state of its settings files, each looked at once.
  const config::SettingsReadScope settingsOnce;
  nError = 0;
  cError.clear();
  if (!oOrder_Header || !oOrder_Properties || !oOrder_Component || !oOrder_Shape || !oConnection) {
    cError = "the order is not bound to its tables";
    return static_cast<int>(nError = -1001);
  }
  if (!oSideR || !oSideL) {
    cError = "the order has no sides";
    return static_cast<int>(nError = -1002);
  }
  // 1-5: preparation.
  std::string remark = trimBlanks(oSideR->cCom + oSideL->cCom);
  if (!cRemark.empty()) remark = cRemark;
  const bool isNew = trimBlanks(cOrdNumb).empty() || lArchive;
  const config::Edition installed = config::edition();
  const std::string& edition = installed.configuration();
  if (oSideR->lOrder && oSideL->lOrder)
    cSide = "B";
  else if (oSideR->lOrder)
    cSide = "R";
  else if (oSideL->lOrder)
    cSide = "L";
  cOrdNumb = rightAligned(cOrdNumb, 20);
  cOrdNumbH = rightAligned(cOrdNumbH, 20);
  const std::string savedNumb = cOrdNumb, savedNumbX = cOrdNumbX, savedNumbH = cOrdNumbH;
  const platform::Date savedArchDate = dArchDate;
  const std::string savedArchTime = cArchTime;

  // 6: a re-save needs its stored row.
  Target head{oOrder_Header->Record(), false};
  if (lExisting) {
    // Read in a transaction of its own, as autocommit would, where the last
    // transaction left autocommit off (never inside one): its commit is one
    // call, where switching autocommit on for the read and off again was two.
    std::optional<data::SqlTransaction> read;
    if (oConnection->autocommitLeftOff()) read.emplace(*oConnection);
    head = target(*oOrder_Header, SqlWhere::keys({cOrdNumb}), true);
    if (read) read->commit();
    if (!head.record) {
      cError = config::text(99040, {trimBlanks(cOrdNumb), oOrder_Header->cTable, oOrder_Header->cError});
      nError = oOrder_Header->nError;
      return static_cast<int>(nError);
    }
    if (!head.stored) {
      cError = "order " + trimBlanks(cOrdNumb) + " is not stored";
      nError = oOrder_Header->nError ? oOrder_Header->nError : -1003;
      // No row (the table's -1), not a failed read: another road deleted it.
      if (oOrder_Header->nError == -1) refusalCause.kind = RefusalCause::Kind::OrderGone;
      return static_cast<int>(nError);
    }
  }
  const bool archivedAtLook = lExisting && trimBlanks(head.record->get("Status").text()) == kArchivedStatus;
  RecordObject& r = *head.record;
  auto set = [&r](const char* col, RecordValue v) { r.set(col, std::move(v)); };

  // 7-8: reference and side number rules.
  if (cSupplier == "XUH") cReference = CONVREFERENCEXUH(cReference);
  if (!trimBlanks(cOrdNumbH).empty()) {
    if (installed.sideNumbersFromHostNumber()) {
      oSideR->cOrdnumbS = cOrdNumbH;
      oSideL->cOrdnumbS = rightAligned(trimBlanks(cOrdNumbH) + ".0", 20);
    } else if (config::editionIn(kSideNumbersOdOi, edition)) {
      if (oSideR->cOrdnumbS.empty()) oSideR->cOrdnumbS = rightAligned(trimBlanks(cOrdNumbH) + "OD", 20);
      if (oSideL->cOrdnumbS.empty()) oSideL->cOrdnumbS = rightAligned(trimBlanks(cOrdNumbH) + "OI", 20);
    }
  }
  // 9: entry stamp.
  if (lServerTime && !lExisting && lServerStamp && oSelect) {
    RecordDate serverDate;
    std::string serverTime;
    if (oSelect->getDateTime(serverDate, serverTime)) {
      dEntryDate = dateOf(RecordValue(serverDate));
      cEntryTime = serverTime;
    }
  }
  if (dEntryDate.empty()) dEntryDate = platform::today();
  if (cEntryTime.empty()) cEntryTime = platform::currentTimeText();

  // 10: the record.
  set("OrdNumb", cOrdNumb);
  set("OrdNumbX", cOrdNumbX);
  set("OrdNumbH", cOrdNumbH);
  set("CustNumb", cCustNumb);
  set("CustNumbX", cCustExt);
  set("Ordtype", cOrdType);
  set("OrdCat", cOrdCat);
  set("ProcFlag", cProcFlag);
  set("RecStat", cRecStat);
  set("RecType", cRecType);
  set("Side", cSide);
  set("SuppCode", cSupplier);
  set("Reference", padRight(cReference, kReferenceWidth));
  set("EntryType", cEntryType);
  set("EntryUser", cUser.empty() ? cUser : padRight(cUser, kEntryUserWidth));
  set("EntryDate", recordDate(dEntryDate));
  set("EntryTime", cEntryTime);
  set("EntryFile", cEntryFile);
  // A re-saved order is not sent: no send date is written as none, not left out.
  set("SendDate", storedDate(dSendDate));
  set("SendTime", cSendTime);
  set("RefNumb", cRefNumb);
  set("RefDate", recordDate(dRefDate));
  set("RefTime", cRefTime);
  std::string remarkColumn = remark;
  if (!cRemarkInt.empty()) remarkColumn += "#REMARKINT#" + cRemarkInt;
  if (!cRemarkKey.empty()) remarkColumn += "#REMARKKEY#" + cRemarkKey;
  set("Remark", remarkColumn);
  set("Status", cStatus);
  set("StatDate", recordDate(dStatDate));
  set("StatTime", cStatTime);
  set("StatUser", cStatUser);
  set("ErrorNumb", nErrorNumb);
  set("DelvAdr", cDelvAdr);
  set("StoreNumb", cStoreNumb);
  set("Control", cControl);
  if (config::tableSettings().logical("ORDER_HEADER", "SALES", false)) {
    set("InvAdr", cInvAdr);
    cAdress = oMemoAdress->getText();
    set("Adress", cAdress);
  }
  if (config::tableSettings().logical("ORDER_HEADER", "REFERENCE1", false)) {
    set("Reference1", padRight(cReference1, kReferenceNWidth));
    set("Reference2", padRight(cReference2, kReferenceNWidth));
  }
  std::string extInterface = cExtInterface;
  if (extInterface.empty() && !cRemarkKey.empty() && config::editionWithin(kRemarkKeyAsInterface, edition))
    extInterface = cRemarkKey;
  const std::pair<const char*, const std::string*> tags[] = {
      {"PROCESSFLAGS", &cProcessFlags}, {"CONSUMERMAIL", &cConsumerMail}, {"HOSTREF", &cHostRef},
      {"EXTINTERFACE", &extInterface},  {"ENVELOPE", &cEnvelope},         {"BAGENVELOPE", &cEnvlID},
      {"LAYOUTENVELOPE", &cEnvlLayout}, {"CONTACT", &cContact},           {"REPLACEMENT", &cReplace},
      {"FRAMEITEM", &cFrameItem},       {"JOBTRAY", &cJobtray},           {"SOLIDITY", &cSolidity}};
  for (const auto& [tag, value] : tags)
    if (!value->empty()) oMemoSpecial->setString(tag, *value);
  cSpecial = oMemoSpecial->getText();
  if (config::tableSettings().logical("ORDER_HEADER", "SPECIAL", false)) set("Special", cSpecial);
  const bool brunmeade = config::tableSettings().logical("ORDER_HEADER", "BRUNMEADE", false);
  if (brunmeade || config::tableSettings().logical("ORDER_HEADER", "BRANCH", false)) set("branch", cBranch);
  if (brunmeade) {
    set("trayCode", cTrayCode);
    set("dayNoReceived", nDayNoReceived);
  }
  set("ReqDelv", recordDate(dReqDelv));
  set("PlanDelv", recordDate(dPlanDelv));
  set("DelvDate", recordDate(dDelvDate));
  set("DelvNumb", cDelvNumb);
  set("PrntFlag", cPrntFlag);
  set("PrntLocat", cPrntLocat);
  set("FrameCat", cFrameCat);
  set("FrameNo", cShapeId.empty() ? cFrameNo : trimBlanks(cFrameNo) + ";" + trimBlanks(cShapeId));
  set("FSupplier", cFSupplier);
  set("FReference", cFrame);
  set("ConsName", cut(cConsumerName, kConsNameWidth));
  set("ConsStreet", cut(cConsumerStreet, kConsStreetWidth));
  set("ConsCity", cut(cConsumerCity, kConsCityWidth));
  set("ConsZIPC", cut(cConsumerZIPCode, kConsZipWidth));
  set("ConsArea", cut(cConsumerForeName, kConsAreaWidth));
  set("ConsRef",
      padRight(padRight(cConsumerTitle, kConsTitleWidth) + padRight(cConsumerLang, kConsLangWidth) +
                   (dConsumerBirthday.empty() ? std::string(8, ' ') : dConsumerBirthday.dtos()) +
                   padRight(cConsumerPhone, kConsPhoneWidth),
               kConsRefWidth));
  set("ConsRes", cut(cConsumerRes, kConsResWidth));
  // 11: end-customer flags.
  if (consumerFlagsInOrder(installed)) {
    cConsumerRes = std::string(lSecondPair ? "1" : " ") + (lCommercial ? "1" : " ");
    set("ConsRes", cConsumerRes);
  }
  if (firstOrderReferenceInConsumerField(config::lensSettings())) {
    cConsumerRes = cRefFirst;
    set("ConsRes", cConsumerRes);
  }
  const bool hostEmpty = trimBlanks(r.get("OrdNumbH").text()).empty();
  const bool externalEmpty = trimBlanks(r.get("OrdNumbX").text()).empty();

  // 13-20: the transaction.
  int result = 0;
  auto fail = [&](int code, std::string why) {
    result = code;
    if (cError.empty()) cError = std::move(why);
  };
  // The number search reuses the order's prepared statements.
  const std::shared_ptr<data::SQL_Select> keptSelect =
      oSelect && oSelect->oConnection == oConnection ? oSelect : nullptr;
  const bool numberKeyWider = tables::sqlKeyWiderThanNumber(oOrder_Header->cTable);
  data::SqlTransaction transaction(*oConnection);
  // The number of a new order whose header row went in: what a rollback
  // could not take back of it is deleted.
  std::string inserted;
  // The host number of an order that brings none: its order number, or one
  // of the host range when the settings give one.
  const auto drawHost = [&] {
    if (config::lensSettings().text("ORDER", "RANGEHOST").empty()) {
      cOrdNumbH = cOrdNumb;
    } else {
      double host = 0;
      if (!GETORDERNUMBER(host, {.mode = config::lensSettings().text("ORDER", "ORDNUMBH", "TABLE"),
                                 .connection = oConnection,
                                 .host = true,
                                 .storeNumber = cStoreNumb})) {
        fail(-1000, "no host order number could be taken");
        return false;
      }
      cOrdNumbH = numberText(host, 20);
    }
    set("OrdNumbH", cOrdNumbH);
    return true;
  };
  // The number search then sees the numbers other workstations stored
  // while this transaction is open (MariaDB's own level would keep showing
  // the state of its first read), and those another save holds
  // uncommitted, so one that hangs keeps no other at its number.
  if (isNew) oConnection->readCommitted(true);
  // A table another hand changed since the start's check is told before
  // anything of a stored order is written over: the look holds the tables
  // for the transaction, so a change (an engine without transactions among
  // them) waits until it ends. A new order's rows are looked at once, after
  // they are written and outside the number lock (each write holds its
  // table): what a refusal leaves in a table without transactions is
  // deleted.
  const bool overStored = !isNew && lExisting;
  if (overStored)
    if (const int changed = refuseChangedTables(*this, true, savedTables(*this)); changed != 0)
      result = changed;
  if (result == 0) notesAnsweredBySave(*this);
  if (result != 0) {
    // Nothing written.
  } else if (isNew) {
    // A number that another workstation stored first is refused by the
    // insert alone: the header goes in again from a savepoint, so a save
    // inside a caller's transaction (the order with its status event) goes
    // on in it, with a number above the taken one (the search reads this
    // transaction's snapshot, which may not show it yet).
    constexpr std::string_view kNumberPoint = "orv_order_number";
    // Where the server undoes the refused insert alone, the transaction is
    // as it was before it: no savepoint to go back to (one statement less).
    const bool undoneAlone = data::refusedStatementUndoneAlone(oConnection->cServerType);
    double taken = 0;
    int tries = 0;
    std::string lastTaken;
    for (;;) {
      double number = 0;
      if (lArchive) {
        if (!GETORDERNUMBER(
                number,
                {.mode = "ARCHIVE", .connection = oConnection, .select = keptSelect, .above = taken})) {
          fail(-1000, "no archive order number could be taken");
          break;
        }
        cOrdNumb = numberText(number, 20);
        dArchDate = platform::today();
        cArchTime = platform::currentTimeText();
        set("OrdNumb", cOrdNumb);
        set("ArchDate", recordDate(dArchDate));
        set("ArchTime", cArchTime);
      } else {
        if (!GETORDERNUMBER(number, {.mode = "TABLE",
                                     .connection = oConnection,
                                     .temporary = lTempTab,
                                     .select = keptSelect,
                                     .above = taken})) {
          fail(-1000, "no order number could be taken");
          break;
        }
        cOrdNumb = numberText(number, 20);
        set("OrdNumb", cOrdNumb);
        if (externalEmpty) {
          cOrdNumbX = cOrdNumb;
          set("OrdNumbX", cOrdNumbX);
        }
        if (hostEmpty) {
          if (!drawHost()) break;
        } else {
          set("OrdNumbH", cOrdNumbH);
          if (oOrder_Header->checkExistence(SqlWhere::pairs({{"ORDNUMBH", cOrdNumbH}}))) {
            fail(-3, "host order number " + trimBlanks(cOrdNumbH) + " is already stored");
            break;
          }
        }
      }
      // Values made of the drawn number go into the same row.
      if (onNumberDrawn) {
        onNumberDrawn(*this);
        set("Reference", padRight(cReference, kReferenceWidth));
      }
      // A key over more than the number refuses no taken one: looked for first.
      if (numberKeyWider && oOrder_Header->checkExistence(SqlWhere::keys({cOrdNumb}))) {
        lastTaken = cOrdNumb;
        if (++tries > kNumberTries) {
          fail(-2, "no free order number after " + std::to_string(tries) + " tries");
          break;
        }
        taken = std::max(taken, platform::leadingNumber(cOrdNumb));
        continue;
      }
      const bool marked = undoneAlone ? transaction.began() && !oConnection->transactionFailed()
                                      : transaction.savepoint(kNumberPoint);
      if (oOrder_Header->insert(head.record)) {
        inserted = cOrdNumb;
        if (onHeaderInserted) onHeaderInserted();
        break;
      }
      if (oOrder_Header->getRetCode() != -2 || oOrder_Header->nError == 0) {
        fail(static_cast<int>(oOrder_Header->nError ? oOrder_Header->nError : -1), oOrder_Header->cError);
        break;
      }
      // A unique key of another hand refused the row: another number would
      // meet it again.
      if (!numberTaken(*oOrder_Header, oOrder_Header->cError)) {
        fail(-2, oOrder_Header->cError);
        break;
      }
      lastTaken = cOrdNumb;
      // Each refusal waited for the workstation that took the number to
      // commit; saving back to back, several may take the next one first.
      if (++tries > (marked ? kNumberTries : 10)) {
        fail(-2, "no free order number after " + std::to_string(tries) + " tries");
        break;
      }
      taken = std::max(taken, platform::leadingNumber(cOrdNumb));
      if (marked) {
        if (!undoneAlone && !transaction.rollbackTo(kNumberPoint)) {
          fail(-2, "the save could not go back to before order number " + trimBlanks(cOrdNumb));
          break;
        }
        // A short wait of its own, so the workstations that met at one
        // number draw the next one one after another.
        std::this_thread::sleep_for(std::chrono::milliseconds(numberSpread() % (4 + 2 * tries)));
        continue;
      }
      // A server without savepoints: the whole transaction again, when it
      // is this save's own.
      transaction.rollback();
      {
        std::function<void()> pause;
        {
          std::lock_guard lock(pauseMutex);
          pause = retryPause();
        }
        pause();
      }
      transaction.begin();
    }
    if (tries > 0 && config::lensSettings().logical("ORDER", "LOG_CONFLICTS", false))
      logConflict(tries, cOrdNumbH, lastTaken,
                  result == 0 ? "stored as " + trimBlanks(cOrdNumb) : "refused: " + cError);
  } else if (lExisting) {
    // The row is looked at again by the update that locks it: one another
    // workstation deleted or archived since the look takes nothing of this
    // save, sides included.
    const SqlWhere row = archivedAtLook ? SqlWhere::keys({cOrdNumb}) : unarchivedRow(cOrdNumb);
    if (!oOrder_Header->update(head.record, row, std::string(), true))
      fail(static_cast<int>(oOrder_Header->nError), oOrder_Header->cError);
    else if (oOrder_Header->nError == -1 && !archivedAtLook)
      if (const int gone = rowGoneSince_SQL(); gone != 0) fail(gone, cError);
  } else if (!hostEmpty || drawHost()) {
    // A new order given its number takes a host number as a drawn one does:
    // without it every such order would share the empty one.
    if (oOrder_Header->checkExistence(SqlWhere::pairs({{"ORDNUMBH", cOrdNumbH}})))
      fail(-3, "host order number " + trimBlanks(cOrdNumbH) + " is already stored");
    else if (numberKeyWider && oOrder_Header->checkExistence(SqlWhere::keys({cOrdNumb})))
      fail(-3, "order number " + trimBlanks(cOrdNumb) + " is already stored");
    else if (!oOrder_Header->insert(head.record))
      fail(static_cast<int>(oOrder_Header->nError), oOrder_Header->cError);
    else {
      inserted = cOrdNumb;
      if (onHeaderInserted) onHeaderInserted();
    }
  }

  if (result == 0 && config::tableSettings().logical("SALES", "SALES_ITEM", false) &&
      (!lSkipComponents || !lExisting)) {
    if (int item = writeItem(lExisting)) fail(item, oOrder_Component->cError);
  }
  if (result == 0 && lOrdImp && oOrder_Import && aImport && !aImport->empty()) {
    if (!oOrder_Import->Delete(SqlWhere::keys({cOrdNumb}))) {
      fail(static_cast<int>(oOrder_Import->nError ? oOrder_Import->nError : -1), oOrder_Import->cError);
    } else {
      for (const Value& entry : *aImport) {
        RecordPtr rec = oOrder_Import->Record();
        const Array empty;
        const Array& e = entry.isArray() ? *entry.array() : empty;
        rec->set("OrdNumb", cOrdNumb);
        rec->set("Format", e.size() > 0 ? e[0].text() : std::string());
        rec->set("Content", base64(e.size() > 1 ? e[1].text() : std::string()));
        if (!oOrder_Import->insert(rec)) {
          fail(static_cast<int>(oOrder_Import->nError ? oOrder_Import->nError : -1), oOrder_Import->cError);
          break;
        }
      }
    }
  }
  if (result == 0) {
    // A new order's side rows go out as one statement per table for both sides.
    ordersql::RowBatch batch;
    for (Order_Side* side : {oSideR.get(), oSideL.get()}) {
      if (int s = side->write_SQL_Order(lExisting, lSkipComponents, &batch)) {
        fail(s, "side " + side->cRL + ": " + cError);
        break;
      }
    }
    if (result == 0)
      if (int s = batch.flush(*this)) fail(s, cError);
  }
  // A new order's rows, written and held, are looked at before they are
  // committed; a value a column refused is told in the start's words where
  // the column was changed (the number lock given back first: nothing more
  // is drawn).
  if (!overStored && (result == 0 || valueRefused(result))) {
    if (result != 0 && onHeaderInserted) onHeaderInserted();
    // The tables the rows went into (a refused value's table was not written).
    const std::vector<std::string> written = result == 0 && tables::sqlLayoutWatched(oConnection)
                                                 ? oConnection->writtenUnderLook()
                                                 : savedTables(*this);
    if (!written.empty())
      if (const int changed = refuseChangedTables(*this, false, written); changed != 0) result = changed;
  }
  if (result != 0) {
    transaction.rollback();
    tellLeftovers(*this, inserted);
    if (isNew) {
      // Nothing was stored: the next save must take a fresh number again.
      cOrdNumb = savedNumb;
      cOrdNumbX = savedNumbX;
      cOrdNumbH = savedNumbH;
      dArchDate = savedArchDate;
      cArchTime = savedArchTime;
    }
  }
  if (result == 0 && !transaction.commit()) fail(-1004, "the transaction could not be committed");
  nError = result;
  return result;
}

int Order_Header::write_SQL_Shape() {
  if (!oOrder_Header || !oConnection || !oSideR || !oSideL) return -1001;
  cOrdNumb = rightAligned(cOrdNumb, 20);
  int result = 0;
  data::SqlTransaction transaction(*oConnection);
  // The header's row is locked and looked at before a side row is written:
  // an order deleted or archived takes no shape.
  if (const int gone = rowGoneSince_SQL(); gone != 0) return gone;
  for (Order_Side* side : {oSideR.get(), oSideL.get()}) {
    result = side->write_SQL_Shape();
    if (result != 0) break;
  }
  if (result == 0 && !transaction.commit()) result = -1004;
  return result;
}

int Order_Header::writeItem(bool lExisting) {
  SQL_Update& t = *oOrder_Component;
  int position = 0;
  if (aItem && !aItem->empty()) {
    for (std::size_t i = 0; i < aItem->size(); ++i) {
      const Value& item = (*aItem)[i];
      position = static_cast<int>(i + 1);
      const SqlWhere key = SqlWhere::keys({cOrdNumb, "B", zeroPadded(position, 3)});
      Target row = target(t, key, lExisting);
      if (!row.record) {
        cError = config::text(99040, {trimBlanks(cOrdNumb), t.cTable, t.cError});
        return static_cast<int>(t.nError);
      }
      const Array empty;
      const Array& it = item.isArray() ? *item.array() : empty;
      auto el = [&](std::size_t n) { return n < it.size() ? it[n].text() : std::string(); };
      RecordObject& rec = *row.record;
      rec.set("OrdNumb", cOrdNumb);
      rec.set("Side", "B");
      rec.set("Position", zeroPadded(position, 3));
      rec.set("CompType", el(3));
      rec.set("CompCode", el(2));
      rec.set("ItemNumb", el(0));
      rec.set("ItemType", el(1));
      for (const char* c : {"Diam1", "Diam2", "Diam3", "CribType"}) rec.set(c, "");
      double quantity = 1;
      if (aItemPrice && !aItemPrice->empty()) {
        const Value& p = i < aItemPrice->size() ? (*aItemPrice)[i] : Value();
        quantity = p.isArray() && !p.array()->empty() ? (*p.array())[0].number() : 0;
      }
      rec.set("quantity", quantity);
      if (!store(t, row, key)) return static_cast<int>(t.nError ? t.nError : -1);
    }
  }
  if (lExisting) {
    SqlBound cond("OrdNumb = ? AND Side = 'B' AND Position > ?",
                  {RecordValue(cOrdNumb), RecordValue(zeroPadded(position, 3))});
    if (!t.Delete(SqlWhere(cond.literal(t.cServerType)))) return static_cast<int>(t.nError ? t.nError : -1);
  }
  return 0;
}

std::string CONVREFERENCEXUH(std::string reference) {
  for (char& c : reference)
    if (c == '\'') c = ' ';
  return reference;
}

}  // namespace orv::order
