#pragma once
// What fills the order list's rows, without the window: the fields read
// per order, the view and order-type filters, the row of ten shown values
// with what sorting and the operations need, the column definitions and the
// refresh period.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "data/RecordValue.h"
#include "platform/runtime/Value.h"

namespace orv::config {
class TIniFile;
}
namespace orv::order {
class ListedFields;
}

namespace orv::windows::orderlist {

using Row = std::vector<platform::Value>;
using Rows = std::vector<Row>;

constexpr int kFullRowSize = 10;
// After the ten shown values a row keeps the sort keys that differ from
// them, the header record and the status code.
enum RowSlot : size_t {
  kDateKey = kFullRowSize,  // column 5: date and time as stored
  kSentKey,                 // column 6: the same of the send
  kMakerKey,                // column 7: the maker's status as stored
  kRecord,                  // the header record (0 for SQL rows)
  kStatCode,                // the status code, four characters
  kRowSize
};

// The twelve header fields read per order; positions 5 and 6 are the status
// date and time when statDate, the entry date and time otherwise.
const std::vector<std::string>& readFields(bool statDate);
// Their texts as one record holds them.
using ListedTexts = std::array<std::string_view, 12>;

// The state of the view and filter boxes.
struct Filters {
  bool archive = false;    // LARCHIVE
  bool delivered = false;  // LDELIVERED
  bool request = true, prepared = true, ordered = true, import = false;
  bool standard = true, remedge = true, glazing = true, spect = true;
  // The states RECSTATUS and IMPORTSTATUS name, whole; one that is none of
  // the program's own is listed with the prepared orders.
  std::vector<std::string> shopStates;
};

// Status code as four characters, order type as two (the type field may be
// narrower than the code).
std::string statusCode(const data::RecordValue& v);
std::string typeCode(const data::RecordValue& v);
std::string statusCode(std::string_view stored);
std::string typeCode(std::string_view stored);
// The same in a buffer of the caller's, without making a text (a refresh
// takes the codes of every record).
std::string_view statusCode(std::string_view stored, std::array<char, 4>& into);
std::string_view typeCode(std::string_view stored, std::array<char, 2>& into);

// Whether the view lists a record of that status, and whether the type
// boxes let its type through.
bool passesView(const Filters& f, std::string_view code);
bool passesType(const Filters& f, std::string_view type);

// The texts of the status and type columns.
std::string statusText(std::string_view code, bool archiveView);
std::string typeText(std::string_view type, bool secondPair);

// The status and type texts of the language table, read once per refresh.
struct CodeTexts {
  // shopStates: the states of the shop's own (Filters), shown as written.
  static CodeTexts read(bool archiveView, bool secondPair, const std::vector<std::string>& shopStates = {});
  const std::string& status(std::string_view code) const;
  const std::string& type(std::string_view type) const;
  struct Entry {
    std::uint64_t key;  // the code as a number, compared first
    std::string code, text;
  };
  std::vector<Entry> statusTexts, typeTexts;
};

// A date's text and its yyyymmdd digits, made once per day that occurs:
// many orders share a day.
class DateTexts {
 public:
  const std::pair<std::string, std::string>& of(const data::RecordDate& d);

 private:
  std::unordered_map<long, std::pair<std::string, std::string>> known_;
};

// What building a row needs besides the record.
struct RowContext {
  bool archiveView = false;
  const CodeTexts* texts = nullptr;  // none: asked of the language table per row
  bool qod = false;                  // CHECK of PRODUCT is "QOD": supplier display names
  bool secondPair = false;           // SECONDPAIR of CONFIGURATION
  // The text of the status file for a trimmed supplier status ("" for none).
  std::function<std::string(const std::string&)> fileText;
  // The text of the order's first status record ("" for none).
  std::function<std::string(const std::string&)> tableText;
  mutable DateTexts dates;
  mutable std::string scratch;  // a row's texts are put together here
};

// A row of kRowSize values; its record is 0.
Row buildRow(const data::RecordRow& record, const RowContext& ctx);
// The same into a row made before, every value written over.
void buildRow(const data::RecordRow& record, const RowContext& ctx, Row& row);
// The same of a record read where it stands.
void buildRow(const ::orv::order::ListedFields& record, const RowContext& ctx, Row& row);
// The same with the record's texts taken before.
void buildRow(const ::orv::order::ListedFields& record, const ListedTexts& texts, const RowContext& ctx,
              Row& row);
// The sort key of a row's column (0-based index of the ten): the shown
// text, but the reference in capitals and padded, the dates and the maker's
// status as stored.
platform::Value sortKey(const Row& row, size_t index);
// The same as a text view; the reference is made in scratch.
std::string_view sortText(const Row& row, size_t index, std::string& scratch);
// An empty list's one row.
Row blankRow();

// One column: id, heading, width, alignment, heading text number.
struct ColumnDef {
  int id = 0;
  std::string heading;
  int width = 80;
  std::string align = "L";
  int textNo = 0;
  std::vector<std::string> fields;  // the five fields as texts
};
std::vector<ColumnDef> builtInColumns();
// COL01, COL02 ... of ORDERLIST up to the first missing or empty key; the
// built-in set without COL01. Missing fields take width 80, "L" and text 0;
// a definition without a numeric id is skipped and logged.
std::vector<ColumnDef> readColumns(const config::TIniFile* shell);
// The heading: the language text of the number when > 0, else the field.
std::string headingOf(const ColumnDef& c);
// The position of the first column with that id; 1 when none has it.
int sortPosition(const std::vector<ColumnDef>& cols, int id);
// Takes the difference between designed and new width off the widest
// column (the first of equal ones); nothing when no width is above 0. The
// column keeps at least least's width of it (its heading shown whole), and
// never less than a pixel: a narrower browse scrolls, no column is shut.
void fitWidest(std::vector<ColumnDef>& cols, int designedWidth, int newWidth,
               const std::function<int(const ColumnDef&)>& least = {});

// The refresh period from CHECKUPDATE: a number below 1 gives 1, a text
// that is not a number 5.
double checkSeconds(std::string_view value);
// The refresh thread's interval in hundredths, capped so it fits a timer.
int intervalHundredths(double seconds, bool archiveView);

}  // namespace orv::windows::orderlist
