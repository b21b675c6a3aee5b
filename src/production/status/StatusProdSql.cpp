// A production status event in the SQL production tables: one status row
// per lens side, the production header's current status, the device's
// counters and last order, the batch data of "CHARGE" events, and the hand-
// off to an outside laboratory program marked by its file.
#include "config/LanguageText.h"
#include "config/SplitText.h"
#include "data/RecordObject.h"
#include "data/ValueConvert.h"
#include "data/sql/SQL_Connection.h"
#include "data/sql/SQL_Select.h"
#include "data/sql/SQL_Update.h"
#include "data/sql/SqlTransaction.h"
#include "platform/Paths.h"
#include "platform/Pub.h"
#include "platform/RuntimeLog.h"
#include "platform/Text.h"
#include "production/status/StatusKeys.h"
#include "production/status/StatusSql.h"
#include "production/status/Status_Single.h"

namespace orv::production {
using data::RecordPtr;
using data::RecordRows;
using data::RecordValue;
using data::SqlBound;
using data::SqlWhere;

namespace {

constexpr size_t kStatusWidth = 10;
constexpr const char* kMarkerFile = "FENDRAKESTATUS.YES";

// A ";"-list split for the rows of the sides: first row the first part when
// there are several, else the whole; second row the second part when there
// are several, else what the first row had.
struct SidePart {
  std::string first, second;
  bool several = false;
};
// "1;2" gives "1" and "2"; "7" gives "7" for both with several false. Parts after the second are
// dropped.
SidePart sideParts(const std::string& value) {
  const std::vector<std::string> parts = config::SPLITTEXT(value, ";", true);
  SidePart p;
  p.several = parts.size() > 1;
  p.first = p.several ? parts[0] : value;
  p.second = p.several ? parts[1] : p.first;
  return p;
}

RecordValue dateValue(const platform::Date& d) { return RecordValue(data::toRecordDate(d)); }

// Code -1 is not a failure here: it is also what an update leaves when it found no row to change.
bool readFailed(const data::SqlStatementBase& s) { return s.nError != 0 && s.nError != -1; }

}  // namespace

// Works in a fixed order: sides, checks, then header, device and status rows in one transaction.
// The first fail() sets nError, and ok() then skips the remaining writes, so the end rolls
// everything back. The result comes back in nError and cError of the returned event.
Status_Single& Status_Single::write_ProdStatus(const std::string& ordNumb, const std::string& archOrdNumb,
                                               const std::string& mode) {
  resetError();
  if (refusedByReader()) return *this;
  if (lUserAccess) {
    // The name is cut to 10 characters before it is stored as the event's user.
    if (pub().lPubUserAccess)
      cStatUser = platform::upper(pub().cPubUserName.substr(0, 10));
    else
      platform::runtimeLog("Status event: user access is checked but nobody is logged in; the user stays " +
                           cStatUser);
  }
  if (!oProd_Header || !oProd_Status || !oProd_Archive || !oProd_Device || !oSelect) {
    fail(-1, "not bound to the production status tables (setSQL)");
    return *this;
  }
  // The order whose sides and consumption codes are looked up: the one
  // named, else the event's own.
  const std::optional<std::string> lookupKey = sqlOrderKey(ordNumb.empty() ? cOrdNumb : ordNumb);
  const std::string lookupNumber = platform::allTrim(ordNumb.empty() ? cOrdNumb : ordNumb);
  const std::vector<RecordValue> lookup{lookupKey.value_or(""), lookupNumber};
  // Failures that leave the event's rows to be written: reported when the
  // write is done.
  long laterError = 0;
  std::string laterText;
  auto later = [&](long error, const std::string& text) {
    platform::runtimeLog("Status event " + cStatus + " of order " + platform::allTrim(cOrdNumb) + ": " +
                         text);
    // Only the first of these problems is kept for the caller; the others are just logged. An
    // error code of 0 becomes -1, since 0 in laterError means that nothing happened.
    if (laterError == 0) {
      laterError = error != 0 ? error : -1;
      laterText = text;
    }
  };

  std::vector<std::string> sides;
  if (cSide.empty()) {
    if (lookupKey) {
      const RecordRows rows =
          oSelect->fetchArray(std::string("SELECT Side FROM ") +
                                  (lArchive ? "archive_order_lensproperties" : "order_lensproperties") +
                                  " WHERE OrdNumb IN (?, ?) ORDER BY Side DESC",
                              0, false, false, lookup);
      if (readFailed(*oSelect)) later(oSelect->nError, "the order's sides were not read: " + oSelect->cError);
      // Two rows give a count of 2 and "B", which becomes R and L below. One row with "L" gives a
      // count of 1 and the single side "L". With no row the side stays empty and one status row
      // without a side is written.
      if (!rows.empty()) {
        nDeviceCount1 = static_cast<double>(rows.size());
        cSide = rows.size() > 1 ? "B" : platform::allTrim(rows[0].empty() ? "" : rows[0][0].text());
      }
    }
    if (!cSide.empty() && cSide != "B") sides = {cSide};
  } else {
    sides = config::SPLITTEXT(cSide, ";", false);
  }
  if (cSide == "B") sides = {"R", "L"};

  if (!ordNumb.empty()) cOrdNumb = ordNumb;
  const std::optional<std::string> key = sqlOrderKey(cOrdNumb);
  const bool toArchiveNumber = !archOrdNumb.empty();
  // Two keys are kept apart from here on: the header and the device use the order's own key, while
  // the status row goes under the archive number when one was given.
  const std::optional<std::string> rowKey = toArchiveNumber ? sqlOrderKey(archOrdNumb) : key;
  if (!key || !rowKey) {
    fail(-1, "no order number, or one longer than 20 characters");
    return *this;
  }
  if (cStatus.empty() || platform::allTrim(cStatus).size() > kStatusWidth) {
    fail(-1, "status code \"" + cStatus + "\" is empty or longer than 10 characters");
    return *this;
  }
  const bool charge = cSubType == "CHARGE";

  // Header, device and the rows of the sides change together or not at all.
  data::SQL_Connection* conn = oProd_Status->oConnection.get();
  data::SqlTransaction transaction(conn);
  // After a failed start the function does not return at once: nError is set, so the writing steps
  // below are skipped and the common end is reached.
  if (conn && !transaction.began()) {
    fail(conn->ErrorCode(), "no transaction: " + conn->ErrorMessage());
    transaction.rollback();
  }
  auto ok = [this] { return nError == 0; };
  // An answer read again is booked once: every side's row is there already.
  if (ok() && lAnswer && !charge) {
    const bool archived = toArchiveNumber || lArchive;
    // The result has three states: true means the rows are there, false means go on, and no value
    // means that it could not be told. The first and the last both end the call without writing.
    // Without a list of sides the one row with cSide is looked for.
    const std::optional<bool> stored =
        answerStoredAlready(*this, *oSelect, archived ? oProd_Archive->cTable : oProd_Status->cTable, *rowKey,
                            sides.empty() ? std::vector<std::string>{cSide} : sides,
                            archived ? std::string() : config::text(98802, {cStatus, orderKey()}));
    if (!stored || *stored) {
      transaction.rollback();
      return *this;
    }
  }

  // A live row only beside the order's live header, as the order status
  // writes it; an answer's look above took it already.
  if (ok() && !toArchiveNumber && !lArchive && !(lAnswer && !charge) &&
      !liveHeaderHeld(*this, *key, config::text(98590, {platform::allTrim(cOrdNumb)}))) {
    transaction.rollback();
    return *this;
  }

  // Mode "S" leaves the header alone, while the device and the status rows are still written.
  if (ok() && !toArchiveNumber && !lArchive && mode != "S") {
    RecordPtr set = oProd_Header->Record();
    set->set("StatDate", dateValue(dStatDate));
    set->set("StatTime", cStatTime);
    set->set("StatUser", cStatUser);
    set->set("Status", cStatus);
    bool write = true;
    if (charge) {
      const RecordPtr head = oProd_Header->fetchRecord(SqlWhere::keys({*key}));
      if (!head && readFailed(*oProd_Header))
        fail(oProd_Header->nError, "the production header was not read: " + oProd_Header->cError);
      // A batch event without a header row just skips the header update; only a read error makes
      // the event fail.
      write = head != nullptr;
      if (head) {
        oMemoSpecial->clear();
        // The header's whole memo text is loaded first and written back whole, so entries under
        // other names survive. Empty event values do not overwrite an entry, and CHARGE_USER
        // grows: "A" followed by "B" becomes "A;B".
        oMemoSpecial->setText(head->get("Special").text());
        if (!cInfo1.empty()) oMemoSpecial->setString("CHARGE_NO", cInfo1);
        if (!cDevice.empty()) oMemoSpecial->setString("CHARGE_DEVICE", cDevice);
        if (!cInfo2.empty()) oMemoSpecial->setString("CHARGE_SEGMENT", cInfo2);
        if (!cControl.empty())
          oMemoSpecial->setString("CHARGE_USER", oMemoSpecial->getString("CHARGE_USER") + ";" + cControl);
        set->set("Special", oMemoSpecial->getText());
      }
    }
    if (ok() && write && !oProd_Header->update(set, SqlWhere::keys({*key})))
      fail(oProd_Header->nError, "the production header was not updated: " + oProd_Header->cError);
  }

  // "NO" stands for an event booked without a device, so there is no device row to change.
  if (ok() && !toArchiveNumber && !lArchive && !cDevice.empty() && cDevice != "NO") {
    RecordPtr set = oProd_Device->Record();
    set->set("LastOrder", *key);
    set->set("StatDate", dateValue(dStatDate));
    set->set("StatTime", cStatTime);
    SqlBound counts;
    if (charge) {
      // Raised inside the statement, so events of one device written at
      // once all count.
      counts.sql("Count1 = COALESCE(Count1, 0) + ").value(RecordValue(nDeviceCount1));
      // The batch number is a number only when it reads as one; else the
      // counter keeps what it had.
      std::optional<double> count2 = nDeviceCount2 != 0 ? std::optional<double>(nDeviceCount2)
                                                        : numberIn(oMemoSpecial->getString("CHARGE_NO"));
      // A nonzero nDeviceCount2 is taken first. If it is 0, a CHARGE_NO of "123" sets Count2 to
      // 123, and one that is no number leaves Count2 out of the statement. The memo read here is
      // the one filled in the header step, so the device has to come after it.
      if (count2) counts.sql(", Count2 = ").value(RecordValue(*count2));
    }
    // A true result with nError -1 means that no device row matched. That goes to later() and not
    // to fail(), so the status rows are still written and committed.
    if (!oProd_Device->update(set, SqlWhere::keys({cDevice}), counts))
      fail(oProd_Device->nError, "the device " + cDevice + " was not updated: " + oProd_Device->cError);
    else if (oProd_Device->nError == -1)
      later(-1, "device " + cDevice + " is not in production_device; no device row is changed");
  }

  data::SQL_Update* target = toArchiveNumber || lArchive ? oProd_Archive.get() : oProd_Status.get();
  RecordPtr row = target->Record();
  row->set("OrdNumb", *rowKey);
  row->set("Status", cStatus);
  row->set("StatType", cStatType);
  if (lProdcon) row->set("BookNumb", cBookNumb);

  std::string side;
  if (sides.size() > 1) {
    side = sides[0];
    // Both sides were booked, but if only one has a consumption code the event is narrowed to that
    // side. Sorting by Side descending puts R first, so codes[0] belongs to R and codes[1] to L.
    // Codes on both or on neither keep two rows. Shrinking sides to one entry also prevents the
    // second insert further down.
    if (lCheckBreaSide && lookupKey) {
      const RecordRows codes = oSelect->fetchArray(
          "SELECT ConsumCode FROM production_data WHERE OrdNumb IN (?, ?) ORDER BY Side DESC", 0, false,
          false, lookup);
      if (readFailed(*oSelect))
        later(oSelect->nError, "the consumption codes were not read: " + oSelect->cError);
      if (codes.size() >= 2) {
        auto coded = [](const data::RecordRow& r) {
          return !r.empty() && !platform::isEmptyText(r[0].text());
        };
        if (coded(codes[0]) && !coded(codes[1])) {
          side = "R";
          sides = {"R"};
        } else if (!coded(codes[0]) && coded(codes[1])) {
          side = "L";
          sides = {"L"};
        }
      }
    }
  } else if (sides.size() == 1) {
    side = sides[0];
  }
  row->set("Side", side);

  // With cInfo2 "1;2" the R row gets "1" and the L row "2". An event for a single side takes the
  // first part.
  const SidePart info2 = sideParts(cInfo2), item = sideParts(cItemNumb), reason = sideParts(cStatReason);
  if (!dStatDate.empty()) row->set("StatDate", dateValue(dStatDate));
  if (!cStatTime.empty()) row->set("StatTime", cStatTime);
  if (!cStatUser.empty()) row->set("StatUser", cStatUser);
  if (!cInfo1.empty()) row->set("Info1", cInfo1);
  if (!cInfo2.empty()) row->set("Info2", info2.first);
  if (!cControl.empty()) row->set("Control", cControl);
  row->set("Device", cDevice);
  if (lReason && !cItemNumb.empty()) row->set("ItemNumb", item.first);
  if (lReason && !cStatReason.empty()) row->set("StatReason", reason.first);
  // These values come from progressProdControl, so that call has to precede this one for the row
  // to show the move between departments.
  if (lProdControl) {
    row->set("OutgSDep", cOutgSDep);
    row->set("NextSDep", cNextSDep);
    row->set("ProcessSDepH", nProcessSDepH);
    if (lProdStMDEP) {
      row->set("OutgMDep", cOutgMDep);
      row->set("NextMDep", cNextMDep);
      row->set("ProcessMDepH", nProcessMDepH);
    }
  }
  if (lRunCount) row->set("RunCount", nRunCount);
  if (lBranch) {
    row->set("Branch", cBranch);
    row->set("OutgBranch", cOutgBranch);
  }

  // Captures the row by reference: the second call sends the same record with the second side's
  // changes in it. After a failed first insert the second is not tried.
  auto insert = [&] {
    if (ok() && !target->insert(row))
      fail(target->nError, "the status row was not written to " + target->cTable + ": " + target->cError);
  };
  // Under an archive number one row is written, with the first side; otherwise a second row
  // follows when there are two sides.
  if (!toArchiveNumber) {
    if (ok() && !lArchive && charge && cInfo1.empty()) {
      // A batch event without a number names the device of the order's
      // earlier batch rows that were booked without one.
      SqlBound set("Device = ");
      set.value(RecordValue(cDevice));
      // The null record leaves only the Device assignment to be set. Finding no earlier row is
      // acceptable, as readFailed lets -1 pass.
      if (!oProd_Status->update(
              nullptr,
              SqlWhere("OrdNumb IN (?, ?) AND Info1 IS NOT NULL AND Info1 <> '' AND Device = 'NO'",
                       {*key, platform::allTrim(cOrdNumb)}),
              set) ||
          readFailed(*oProd_Status))
        fail(oProd_Status->nError, "the earlier batch rows were not updated: " + oProd_Status->cError);
      row->set("Info1", std::string());
      row->set("Device", std::string());
      row->set("Info2", std::string());
    }
    insert();
    // The record still holds the first side's values, so a field that was not given as a list is
    // repeated for the second side. Entries after the second side write no row.
    if (sides.size() > 1) {
      row->set("Side", sides[1]);
      if (info2.several) row->set("Info2", info2.second);
      if (lReason && item.several) row->set("ItemNumb", item.second);
      if (lReason && reason.several) row->set("StatReason", reason.second);
      insert();
    }
  } else {
    insert();
  }

  if (transaction.began()) {
    if (ok()) {
      if (!transaction.commit())
        fail(conn->ErrorCode(), "the production status was not committed: " + conn->ErrorMessage());
    } else {
      transaction.rollback();
    }
  }

  // A postponed problem is reported only if the write itself succeeded. A nonzero nError can
  // therefore also come with rows that were committed, for example when the device was unknown.
  if (nError == 0 && laterError != 0) {
    nError = laterError;
    cError = laterText;
  }
  // Depends only on the file being there, so it also runs after a rollback that reached this
  // point. The earlier returns leave it out.
  if (platform::fileExists(kMarkerFile)) write_Fendrake_Status();
  return *this;
}

}  // namespace orv::production
