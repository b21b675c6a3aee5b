#pragma once
// One value of a stored row or record member, the same for dBase and SQL
// tables: unset (NIL, also SQL NULL), text, number, date or logical. Text
// inside the program is OEM bytes. Conversion to and from the runtime's
// values: data/ValueConvert.h.
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace orv {

// A calendar date; the blank date has year 0.
struct RecordDate {
  int year = 0;
  int month = 0;
  int day = 0;

  bool blank() const { return year == 0; }
  // yyyymmdd, or eight blanks for the blank date.
  std::string digits() const;
  // A valid date from yyyymmdd text; anything else gives the blank date.
  static RecordDate fromDigits(std::string_view yyyymmdd);
  static RecordDate make(int year, int month, int day);  // blank when not a real day
  friend bool operator==(const RecordDate&, const RecordDate&) = default;
};

class RecordValue {
 public:
  RecordValue() = default;
  RecordValue(std::nullptr_t) {}
  RecordValue(std::string text) : v_(std::move(text)) {}
  RecordValue(std::string_view text) : v_(std::string(text)) {}
  RecordValue(const char* text) : v_(std::string(text)) {}
  RecordValue(double number) : v_(number) {}
  RecordValue(int number) : v_(static_cast<double>(number)) {}
  RecordValue(long number) : v_(static_cast<double>(number)) {}
  RecordValue(long long number) : v_(static_cast<double>(number)) {}
  RecordValue(RecordDate date) : v_(date) {}
  RecordValue(bool logical) : v_(logical) {}

  bool isNil() const { return v_.index() == 0; }
  bool isText() const { return v_.index() == 1; }
  bool isNumber() const { return v_.index() == 2; }
  bool isDate() const { return v_.index() == 3; }
  bool isLogical() const { return v_.index() == 4; }

  const std::string& text() const;  // empty text unless a text
  std::string& textRef() { return std::get<1>(v_); }
  double number() const { return isNumber() ? std::get<2>(v_) : 0.0; }
  RecordDate date() const { return isDate() ? std::get<3>(v_) : RecordDate{}; }
  bool logical() const { return isLogical() && std::get<4>(v_); }

  // Blank: the blank date, a text of blanks only, the number zero.
  bool blank() const;

  friend bool operator==(const RecordValue&, const RecordValue&) = default;

 private:
  std::variant<std::monostate, std::string, double, RecordDate, bool> v_;
};

using RecordRow = std::vector<RecordValue>;
using RecordRows = std::vector<RecordRow>;

// The runtime's default text of a number (whole numbers right-aligned in ten
// characters).
std::string numberText(double n);
// The number as plain text, without padding.
std::string numberPlain(double n);
// Leading number of a text ("12abc" -> 12, "x" -> 0), blanks skipped.
double leadingNumber(std::string_view text);
// Readable text of a value for the logs: NIL, .T./.F., number, date digits, text.
std::string valueText(const RecordValue& v);
// A row as the runtime's dump of an array (OUTPUT with "STRING").
std::string dumpRow(const RecordRow& row);
// The first count rows as one array, dumped the same way.
std::string dumpRows(const RecordRows& rows, size_t count);

// The runtime's text rules (platform/Text.h) under the names this layer uses.
std::string rtrim(std::string_view s);
std::string trim(std::string_view s);
std::string upper(std::string_view s);
std::string lower(std::string_view s);
bool iequals(std::string_view a, std::string_view b);
void replaceAll(std::string& s, std::string_view from, std::string_view to);

}  // namespace orv
