#pragma once
// A list of status events (Status_Single) of one or many orders, written to
// the status storage with one call; the events of the list share its SQL
// table objects.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "config/Edition.h"
#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Value.h"
#include "production/status/Status_Single.h"

namespace orv::production {

class Status_Multi : public platform::Object {
  ORV_OBJECT(Status_Multi)
 public:
  Status_Multi() { init(); }
  Status_Multi(const Status_Multi&) = delete;
  Status_Multi& operator=(const Status_Multi&) = delete;

  Status_Multi& init();
  // The connection is kept as given (null: the table objects made work on
  // the program-wide one); a table not given is made.
  Status_Multi& setSQL(std::shared_ptr<data::SQL_Connection> connection = nullptr,
                       const StatusTables& given = {});
  Status_Multi& setLogLevel(double level);
  Status_Multi& setAlias(const std::vector<std::pair<std::string, platform::Value>>& pairs);
  Status_Multi& clear();

  // The bulk writers: a list given replaces aStatus by a copy (the same
  // events in a new array); each event is written in turn, whatever the one
  // before did. Failures stay on the events (nError, cError).
  Status_Multi& write_DBF_Status(const std::optional<platform::Value>& list = std::nullopt);
  // The event's own writer of that name, with first and second as its first two arguments.
  Status_Multi& write_SQL_Status(const std::optional<platform::Value>& list = std::nullopt,
                                 const platform::Value& first = {}, const platform::Value& second = {});
  Status_Multi& write_OrderStatus(const std::optional<platform::Value>& list = std::nullopt,
                                  const std::string& archOrdNumb = {});
  // The archive argument is the archive order number as text; another value
  // (a logical) is passed as no number.
  Status_Multi& write_ProdStatus(const std::optional<platform::Value>& list = std::nullopt,
                                 const platform::Value& archive = {});

  // The status string: one event per line (answerLines), eight ";"-separated fields
  // and a ninth for an outside order number. A text given becomes cStatus;
  // aStatus is always made anew. With utf8 the reference and the status
  // text are converted from UTF-8, else from ANSI. A line with a date
  // field that is no date is refused (cRefused of its event).
  platform::ArrayPtr read_Status_String(const std::optional<std::string>& text = std::nullopt,
                                        bool utf8 = false);
  // The status string of aStatus (of a copy of the list given), also left in cStatus.
  std::string write_Status_String(const std::optional<platform::Value>& list = std::nullopt);
  // The b2bOpticInfo status document of aStatus in UTF-8; written into the
  // file too when a name is given. Empty for an empty list.
  std::string write_Status_XMLB2B(const std::string& fileName = {});
  // One event per item element of a supplier's answer (node arrays), appended.
  platform::ArrayPtr getStatus_QOD(const platform::Array& answer);
  // The outside EDI program's answer file: answered orders first, then the
  // sent orders it does not mention. accepted holds one flag per order
  // number; a flag is set only for an order whose head carries the
  // acceptance element.
  platform::ArrayPtr getStatus_Tessaline(const std::string& answer, const std::vector<std::string>& ordNumbs,
                                         std::vector<bool>& accepted);
  // One event per line of the label _STATUS of a VCA record; aStatus is made anew. alias
  // "1" or "2" translates the status through system_status.
  platform::ArrayPtr getStatus_VCA(const std::string& record, const std::string& ordNumb,
                                   const std::string& alias = {},
                                   const std::vector<std::string>& leaveOut = {});
  // Extended status entries {side, code or reason number, kind "B"/"R"/other}
  // (see xStatusEntriesOfSide for what a VCA side record holds), appended.
  platform::ArrayPtr getXStatus_VCA(const std::vector<std::vector<std::string>>& entries,
                                    const std::string& ordNumb, const std::string& ordNumbH,
                                    const std::string& user = {}, const std::string& info1 = {},
                                    const std::string& info2 = {}, const std::string& date = {},
                                    const std::string& time = {});
  platform::ArrayPtr getXStatusBrea_VCA(bool translate, bool remakesOnly,
                                        const std::vector<std::vector<std::string>>& entries,
                                        const std::string& ordNumb, const std::string& ordNumbH,
                                        const std::string& user, const std::string& department,
                                        const std::string& info1 = {}, const std::string& info2 = {});

  // The retail chain's status document (UTF-8, texts escaped); written into
  // the file too when a name is given. Empty for an empty list.
  std::string write_Status_Lunmark(const std::string& fileName = {});
  // The delimited layouts. A field that holds the separator, a double quote
  // or a line break is quoted (quotes doubled); others keep their bytes.
  std::string write_Status_CSV();
  std::string write_Status_CSV_new(const std::string& separator = ";", bool swap = false);
  std::string write_ProdStatus_CSV(const std::string& separator = ";", bool swap = false);
  // The outside lab's AUFSUMME rows of one customer (with the texts of its
  // STATUS table) as events; aStatus is made anew. A read an index cut
  // short hands no event and says so in cError.
  platform::ArrayPtr getStatus_OW(const std::string& custNumb, const std::string& edition);

  // The status queries; aStatus is made anew. A connection given replaces
  // oConnection for good.
  platform::ArrayPtr getStatus_Customer(const std::string& custNumb,
                                        std::shared_ptr<data::SQL_Connection> connection = nullptr,
                                        int days = 0, const std::string& custNumbX = {},
                                        const std::string& orderList = {});
  struct Period {
    platform::Date fromDate;
    std::string fromTime;
    platform::Date toDate;
    std::string toTime;
    std::vector<std::string> customers, groups, statuses;
    std::string excludedUser;
    bool withoutTypeL = false;  // order status only
  };
  platform::ArrayPtr getStatus_perPeriod(const Period& period,
                                         std::shared_ptr<data::SQL_Connection> connection = nullptr);
  platform::ArrayPtr getProdStatus_perPeriod(const Period& period,
                                             std::shared_ptr<data::SQL_Connection> connection = nullptr);
  platform::ArrayPtr getOrder_History(const std::string& ordNumb,
                                      std::shared_ptr<data::SQL_Connection> connection = nullptr,
                                      bool archive = false);
  // An empty direction takes key SORTHISTORY.
  platform::ArrayPtr getProduction_History(const std::string& ordNumb,
                                           std::shared_ptr<data::SQL_Connection> connection = nullptr,
                                           bool archive = false, const std::string& direction = {});

  // The events as objects; null until clear or a writer makes it.
  std::vector<std::shared_ptr<Status_Single>> events() const;

  std::string cOrdNumb, cCustNumb;
  platform::ArrayPtr aStatus;
  std::string cStatus, cHeader, cStat;
  std::shared_ptr<data::SQL_Connection> oConnection;
  std::string cProgType;
  // cProgType as the edition its decisions (StatusEditionRules.h) are asked of.
  config::Edition edition() const { return {{}, cProgType, {}}; }
  StatusTables oTables;
  std::string cStatRmak, cStatBreak;
  // Why the last outside lab status read handed no list, in the user's words.
  std::string cError;

 private:
  void take(const std::optional<platform::Value>& list);
  // Binds an event without a connection to the list's tables; the device
  // table only when withDevice, else the event makes its own.
  void bind(Status_Single& event, bool withDevice);
};

// The entries of a VCA side record's extended status ({side, number, text,
// kind "E"/"W"}, VCA_Side::getXStatus) in the form the VCA status readers
// take: {side, number, kind}; errors and warnings are ordinary statuses.
std::vector<std::vector<std::string>> xStatusEntriesOfSide(
    const std::vector<std::vector<std::string>>& sideEntries);

// The lines of an answer file: ended by CR LF or LF, a leading UTF-8
// byte-order mark dropped.
std::vector<std::string> answerLines(std::string_view text);
// Refuses the event (cRefused) for a date field that holds something but no
// date; a blank field is no date and no refusal.
void refuseNoDate(Status_Single& event, std::string_view yyyymmdd);

// The department number ("01" .. "10") of a four- or two-letter department
// code, "00" for any other.
std::string departmentNumber(const std::string& code);

// Binds the status answer readers and the status files to Status_Multi by name.
void registerStatusAnswerMethods();
// Binds the status exports, the outside lab's status and the status queries by name.
void registerStatusQueryMethods();

}  // namespace orv::production
