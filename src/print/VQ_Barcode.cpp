/*
 * Turns a text into one string of modules, "1" for a bar and "0" for a space, and draws that
 * string into a presentation space. PrintBarcode calls CreateBarcode, which picks the encoder by
 * cBarType; the encoders look each character, digit pair or symbol up in constant tables and join
 * the results between start and stop marks. An empty string means that the data cannot be encoded,
 * and it passes up unchanged until PrintBarcode reports it through the size. The only state is
 * cBarType and lCheckSum, so both must be set, through init or as members, before anything is
 * encoded. The class info at the top offers the same methods and tables to callers by name.
 */
#include "print/VQ_Barcode.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/RuntimeLog.h"
#include "platform/Text.h"

namespace orv::print {
namespace {

using platform::CallArgs;
using platform::Value;

// ---- Tables ----------------------------------------------------------------
//
// Width patterns: "N" narrow, "W" wide, bar and space taking turns from a bar.

struct WidthRecord {
  std::string_view character;
  // A wide element counts two modules and a narrow one counts one, see Bar2Bin.
  std::string_view pattern;
};

// Five elements for each digit, exactly two of them wide. A digit is never written alone:
// EncodeI2of5 uses one pattern for the bars and the next digit's for the spaces.
constexpr std::array<WidthRecord, 10> kI2of5 = {{
    {"0", "NNWWN"},
    {"1", "WNNNW"},
    {"2", "NWNNW"},
    {"3", "WWNNN"},
    {"4", "NNWNW"},
    {"5", "WNWNN"},
    {"6", "NWWNN"},
    {"7", "NNNWW"},
    {"8", "WNNWN"},
    {"9", "NWNWN"},
}};

// Plain Code 39 without the full-ASCII extension; start and stop ("*") are
// written as fixed module strings, so "*" has no record.
constexpr std::array<WidthRecord, 43> kCode39 = {{
    {"0", "NNNWWNWNN"}, {"1", "WNNWNNNNW"}, {"2", "NNWWNNNNW"}, {"3", "WNWWNNNNN"}, {"4", "NNNWWNNNW"},
    {"5", "WNNWWNNNN"}, {"6", "NNWWWNNNN"}, {"7", "NNNWNNWNW"}, {"8", "WNNWNNWNN"}, {"9", "NNWWNNWNN"},
    {"A", "WNNNNWNNW"}, {"B", "NNWNNWNNW"}, {"C", "WNWNNWNNN"}, {"D", "NNNNWWNNW"}, {"E", "WNNNWWNNN"},
    {"F", "NNWNWWNNN"}, {"G", "NNNNNWWNW"}, {"H", "WNNNNWWNN"}, {"I", "NNWNNWWNN"}, {"J", "NNNNWWWNN"},
    {"K", "WNNNNNNWW"}, {"L", "NNWNNNNWW"}, {"M", "WNWNNNNWN"}, {"N", "NNNNWNNWW"}, {"O", "WNNNWNNWN"},
    {"P", "NNWNWNNWN"}, {"Q", "NNNNNNWWW"}, {"R", "WNNNNNWWN"}, {"S", "NNWNNNWWN"}, {"T", "NNNNWNWWN"},
    {"U", "WWNNNNNNW"}, {"V", "NWWNNNNNW"}, {"W", "WWWNNNNNN"}, {"X", "NWNNWNNNW"}, {"Y", "WWNNWNNNN"},
    {"Z", "NWWNWNNNN"}, {"-", "NWNNNNWNW"}, {".", "WWNNNNWNN"}, {" ", "NWWNNNWNN"}, {"$", "NWNWNWNNN"},
    {"/", "NWNWNNNWN"}, {"+", "NWNNNWNWN"}, {"%", "NNNWNWNWN"},
}};

// These patterns are modules already, seven for each digit, so they are joined as they stand and
// do not pass through Bar2Bin.
struct Ean13Record {
  std::string_view digit;
  std::string_view odd;
  std::string_view even;
  std::string_view right;
};

// The three columns depend on each other: right is odd with 0 and 1 exchanged, and even is right
// read backwards, as 0 shows with 0001101, 1110010 and 0100111. Left-hand patterns start with a
// space and end with a bar, right-hand ones the other way round, so no digit runs into a guard. A
// changed entry must keep all of this.
constexpr std::array<Ean13Record, 10> kEan13 = {{
    {"0", "0001101", "0100111", "1110010"},
    {"1", "0011001", "0110011", "1100110"},
    {"2", "0010011", "0011011", "1101100"},
    {"3", "0111101", "0100001", "1000010"},
    {"4", "0100011", "0011101", "1011100"},
    {"5", "0110001", "0111001", "1001110"},
    {"6", "0101111", "0000101", "1010000"},
    {"7", "0111011", "0010001", "1000100"},
    {"8", "0110111", "0001001", "1001000"},
    {"9", "0001011", "0010111", "1110100"},
}};

// Parity of the six left-hand digits by the leading digit: "O" odd, "E" even.
constexpr std::array<std::string_view, 10> kEan13Matrix = {
    "OOOOOO", "OOEOEE", "OOEEOE", "OOEEEO", "OEOOEE", "OEEOOE", "OEEEOO", "OEOEOE", "OEOEEO", "OEEOEO",
};

// Code 128 symbols by value: the widths of bar, space, bar, space, bar, space
// in modules. The stop symbol's closing two-module bar is written separately.
constexpr std::array<std::string_view, 107> kCode128Widths = {
    "212222", "222122", "222221", "121223", "121322", "131222", "122213", "122312", "132212", "221213",
    "221312", "231212", "112232", "122132", "122231", "113222", "123122", "123221", "223211", "221132",
    "221231", "213212", "223112", "312131", "311222", "321122", "321221", "312212", "322112", "322211",
    "212123", "212321", "232121", "111323", "131123", "131321", "112313", "132113", "132311", "211313",
    "231113", "231311", "112133", "112331", "132131", "113123", "113321", "133121", "313121", "211331",
    "231131", "213113", "213311", "213131", "311123", "311321", "331121", "312113", "312311", "332111",
    "314111", "221411", "431111", "111224", "111422", "121124", "121421", "141122", "141221", "112214",
    "112412", "122114", "122411", "142112", "142211", "241211", "221114", "413111", "241112", "134111",
    "111242", "121142", "121241", "114212", "124112", "124211", "411212", "421112", "421211", "212141",
    "214121", "412121", "111143", "111341", "131141", "114113", "114311", "411113", "411311", "113141",
    "114131", "311141", "411131", "211412", "211214", "211232", "233111",
};

// One symbol under its three meanings; its value is its index in the table, not a field. Which
// text stands for it depends on the code set in force: value 33 is "A" in sets A and B but "33" in
// set C.
struct Code128Record {
  std::string setA;
  std::string setB;
  std::string setC;
  std::string pattern;
};

// Names for the values from 96 up, where the sets no longer follow the character codes.
struct SpecialRow {
  const char* a;
  const char* b;
  const char* c;
};
// The row order carries the value: row 0 is 96 and row 10 is 106, the stop symbol. A row moved or
// inserted would shift the start values and with them every check symbol.
constexpr SpecialRow kCode128Special[] = {
    {"FNC3", "FNC3", "96"},
    {"FNC2", "FNC2", "97"},
    {"SHIFT", "SHIFT", "98"},
    {"CODE C", "CODE C", "99"},
    {"CODE B", "FNC4", "CODE B"},
    {"FNC4", "CODE A", "CODE A"},
    {"FNC1", "FNC1", "FNC1"},
    {"START A", "START A", "START A"},
    {"START B", "START B", "START B"},
    {"START C", "START C", "START C"},
    {"STOP", "STOP", "STOP"},
};

// Built on the first call and kept for the life of the program, so references and pointers into it
// stay valid. The checksum relies on index and value being the same.
const std::vector<Code128Record>& code128Table() {
  static const std::vector<Code128Record> table = [] {
    std::vector<Code128Record> t(107);
    for (int v = 0; v < 107; ++v) {
      Code128Record& r = t[static_cast<size_t>(v)];
      if (v < 96) {
        // Set A holds blank to "_" as values 0 to 63 and the control characters 0 to 31 as 64 to
        // 95: "A" (65) is value 33, a tab (9) is value 73.
        r.setA = std::string(1, static_cast<char>(v < 64 ? v + 32 : v - 64));
        // Set B runs on through the lower case, so "a" (97) is value 65.
        r.setB = v < 95 ? std::string(1, static_cast<char>(v + 32)) : "DEL";
      } else {
        const SpecialRow& s = kCode128Special[v - 96];
        r.setA = s.a;
        r.setB = s.b;
      }
      // Set C has digit pairs up to 99, with the leading zero kept: value 5 is "05". From 100 on
      // it takes the names of the special rows.
      r.setC = v < 100 ? std::string{static_cast<char>('0' + v / 10), static_cast<char>('0' + v % 10)}
                       : kCode128Special[v - 96].c;
      bool bar = true;
      for (char w : kCode128Widths[static_cast<size_t>(v)]) {
        // The widths add up to eleven modules for each symbol: "212222" becomes 11011001100.
        r.pattern.append(static_cast<size_t>(w - '0'), bar ? '1' : '0');
        bar = !bar;
      }
    }
    return t;
  }();
  return table;
}

// Four narrow elements: bar, space, bar, space.
constexpr std::string_view kI2of5Start = "1010";
// A wide bar, a narrow space and a narrow bar.
constexpr std::string_view kI2of5Stop = "1101";
// The start mark ends with the narrow gap that EncodeCode39 also puts after each character; the
// stop mark is the same pattern without it, since nothing follows.
constexpr std::string_view kCode39Start = "1001011011010";
constexpr std::string_view kCode39Stop = "100101101101";
constexpr std::string_view kEanGuard = "101";
constexpr std::string_view kEanCentre = "01010";
constexpr std::string_view kCode128Close = "11";

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Compares the whole key with the chosen field, so an empty or longer key finds nothing. The
// pointer refers into the table passed in, which must outlive it. Record is named at the call
// because the table's type does not give it.
template <class Record>
const Record* findRecord(const auto& table, std::string_view key, std::string_view Record::*field) {
  for (const Record& r : table)
    if (r.*field == key) return &r;
  return nullptr;
}

Value textRecord(std::initializer_list<std::string_view> fields) {
  platform::Array a;
  for (std::string_view f : fields) a.emplace_back(std::string(f));
  return Value::newArray(std::move(a));
}

double number(const Value& v, double fallback) { return v.isNumber() ? v.number() : fallback; }

// {x, y} or {width, height}: the first two numbers of an array.
bool readPair(const Value& v, double& a, double& b) {
  // On failure a and b keep the values they had.
  if (!v.isArray() || v.array()->size() < 2) return false;
  a = (*v.array())[0].number();
  b = (*v.array())[1].number();
  return true;
}

}  // namespace

// ---- Class ----------------------------------------------------------------

const platform::ClassInfo& VQ_Barcode::staticClassInfo() {
  using Method = std::function<Value(VQ_Barcode&, CallArgs&)>;
  // Each read of a table property builds a new array, so a script that changes what it got does
  // not change the tables the encoders use.
  static const platform::ClassInfo info =
      platform::ClassBuilder<VQ_Barcode>("VQ_Barcode")
          .member("cBarType", &VQ_Barcode::cBarType)
          .member("lCheckSum", &VQ_Barcode::lCheckSum)
          .property("aCode39", [](const VQ_Barcode&) { return aCode39(); })
          .property("aI2of5", [](const VQ_Barcode&) { return aI2of5(); })
          .property("aEAN13", [](const VQ_Barcode&) { return aEAN13(); })
          .property("aEAN13_Matrix", [](const VQ_Barcode&) { return aEAN13_Matrix(); })
          .property("aCode128", [](const VQ_Barcode&) { return aCode128(); })
          .method("init", Method([](VQ_Barcode& b, CallArgs& a) {
                    b.init(a[0].text(), a[1].logical());
                    // Hands back the object itself, so that a call can be chained to init. The
                    // object must be owned by a shared_ptr for this.
                    return Value(std::static_pointer_cast<platform::Object>(b.shared_from_this()));
                  }),
                  {{"cBarType", ""}, {"lCheckSum", false}})
          .method("PrintBarcode", Method([](VQ_Barcode& b, CallArgs& a) {
                    // An object of another class gives null in the cast and ends in the same log
                    // line as a missing one.
                    auto ps = a[1].isObject()
                                  ? std::dynamic_pointer_cast<ui::PresentationSpace>(a[1].object())
                                  : nullptr;
                    ui::PagePoint at;
                    BarcodeSize size;
                    if (!ps || !readPair(a[2], at.x, at.y) || !readPair(a[3], size.width, size.height)) {
                      platform::runtimeLog(
                          "VQ_Barcode:PrintBarcode without a presentation space, position or size");
                      return Value(false);
                    }
                    const std::string mode = a[0].isText() ? a[0].text() : "LINE";
                    const bool drawn =
                        b.PrintBarcode(mode, *ps, at, size, a[4].text(), number(a[5], 5), a[6].logical());
                    // The caller's size array learns why nothing was drawn.
                    (*a[3].array())[0] = Value(size.width);
                    // Success answers NIL and not true, so a caller has to compare the result with
                    // false.
                    return drawn ? Value() : Value(false);
                  }),
                  {{"cMode", "LINE"},
                   {"oPS", Value()},
                   {"aPos", Value()},
                   {"aSize", Value()},
                   {"cData", ""},
                   {"nClear", 5.0},
                   {"lReverse", false}})
          .method("CreateBarcode", Method([](VQ_Barcode& b, CallArgs& a) {
                    return Value(b.CreateBarcode(a[0].text(), a[1].logical()));
                  }),
                  {{"cData", ""}, {"lReverse", false}})
          .method("EncodeI2of5",
                  Method([](VQ_Barcode& b, CallArgs& a) { return Value(b.EncodeI2of5(a[0].text())); }),
                  {{"cChar", ""}})
          .method("EncodeCode39",
                  Method([](VQ_Barcode& b, CallArgs& a) { return Value(b.EncodeCode39(a[0].text())); }),
                  {{"cChar", ""}})
          .method("EncodeEAN13", Method([](VQ_Barcode& b, CallArgs& a) {
                    return Value(b.EncodeEAN13(a[0].text(), a[1].text()));
                  }),
                  {{"cChar", ""}, {"cCodeSet", ""}})
          .method("EncodeCode128", Method([](VQ_Barcode& b, CallArgs& a) {
                    const Code128Symbol s = b.EncodeCode128(a[0].text(), a[1].text());
                    // The array form of the symbol: its value first, then its modules.
                    return Value::newArray({Value(static_cast<double>(s.value)), Value(s.pattern)});
                  }),
                  {{"cChar", ""}, {"cCodeSet", ""}})
          .method("CalcChecksum", Method([](VQ_Barcode& b, CallArgs& a) {
                    return b.CalcChecksum(a[0].text(), number(a[1], 1));
                  }),
                  {{"cData", ""}, {"nMode", 1.0}})
          .method("Bar2Bin", Method([](VQ_Barcode&, CallArgs& a) { return Value(Bar2Bin(a[0].text())); }),
                  {{"cPattern", ""}})
          .build();
  return info;
}

VQ_Barcode& VQ_Barcode::init(std::string barType, bool checkSum) {
  // The name is not checked here. CreateBarcode compares it exactly, capitals included, and gives
  // an empty string for a type it does not know.
  cBarType = std::move(barType);
  lCheckSum = checkSum;
  return *this;
}

Value VQ_Barcode::aCode39() {
  platform::Array a;
  for (const WidthRecord& r : kCode39) a.push_back(textRecord({r.character, r.pattern}));
  return Value::newArray(std::move(a));
}

Value VQ_Barcode::aI2of5() {
  platform::Array a;
  for (const WidthRecord& r : kI2of5) a.push_back(textRecord({r.character, r.pattern}));
  return Value::newArray(std::move(a));
}

Value VQ_Barcode::aEAN13() {
  platform::Array a;
  for (const Ean13Record& r : kEan13) a.push_back(textRecord({r.digit, r.odd, r.even, r.right}));
  return Value::newArray(std::move(a));
}

Value VQ_Barcode::aEAN13_Matrix() {
  platform::Array a;
  for (std::string_view row : kEan13Matrix) {
    platform::Array letters;
    for (char c : row) letters.emplace_back(std::string(1, c));
    a.push_back(Value::newArray(std::move(letters)));
  }
  return Value::newArray(std::move(a));
}

Value VQ_Barcode::aCode128() {
  platform::Array a;
  for (const Code128Record& r : code128Table()) a.push_back(textRecord({r.setA, r.setB, r.setC, r.pattern}));
  return Value::newArray(std::move(a));
}

// ---- Encoders -------------------------------------------------------------

std::string VQ_Barcode::Bar2Bin(std::string_view widthPattern) {
  // Colours take turns whatever the widths are, so a pattern always starts with a bar: "WNN" gives
  // 1101.
  std::string modules;
  bool bar = true;
  for (char letter : widthPattern) {
    modules.append(letter == 'W' ? 2 : 1, bar ? '1' : '0');
    bar = !bar;
  }
  return modules;
}

std::string VQ_Barcode::EncodeI2of5(std::string_view pair) const {
  // Characters after the second are ignored.
  if (pair.size() < 2) return {};
  const WidthRecord* first = findRecord<WidthRecord>(kI2of5, pair.substr(0, 1), &WidthRecord::character);
  const WidthRecord* second = findRecord<WidthRecord>(kI2of5, pair.substr(1, 1), &WidthRecord::character);
  if (!first || !second) return {};
  std::string interleaved;
  // Bars come from the first digit and spaces from the second. For "12", WNNNW and NWNNW
  // interleave to WNNWNNNNWW, which is 11010010101100; every pair takes fourteen modules.
  for (size_t k = 0; k < 5; ++k) {
    interleaved += first->pattern[k];
    interleaved += second->pattern[k];
  }
  return Bar2Bin(interleaved);
}

std::string VQ_Barcode::EncodeCode39(std::string_view cChar) const {
  const WidthRecord* r = findRecord<WidthRecord>(kCode39, cChar, &WidthRecord::character);
  if (!r) return {};
  // The pattern ends with a bar, so the added space keeps it apart from the next character. "A"
  // gives 110101001011 and then 0, thirteen modules in all.
  return Bar2Bin(r->pattern) + "0";
}

std::string VQ_Barcode::EncodeEAN13(std::string_view cChar, std::string_view codeSet) const {
  const Ean13Record* r = findRecord<Ean13Record>(kEan13, cChar, &Ean13Record::digit);
  if (!r) return {};
  if (codeSet == "O") return std::string(r->odd);
  if (codeSet == "E") return std::string(r->even);
  // Any code set but "O" and "E" means the right-hand half.
  return std::string(r->right);
}

// Looks the entry up in the column of the given set; anything but "A" and "B" means C. The result
// for an unknown entry must have a negative value, because code128 tests for value >= 0 and 0 is a
// real symbol.
VQ_Barcode::Code128Symbol VQ_Barcode::EncodeCode128(std::string_view entry, std::string_view codeSet) const {
  const auto& table = code128Table();
  std::string Code128Record::*column = codeSet == "A"   ? &Code128Record::setA
                                       : codeSet == "B" ? &Code128Record::setB
                                                        : &Code128Record::setC;
  for (size_t v = 0; v < table.size(); ++v)
    if (table[v].*column == entry) return {static_cast<int>(v), table[v].pattern};
  return {};
}

// Weights the digits 3 and 1 in turn and gives what is missing to the next multiple of ten. The
// last character is the place of the check digit and is not counted, so the caller must pass one
// there, whatever it is. Interleaved 2 of 5 puts the 3 on odd positions, EAN-13 on even ones.
// "1230" as 2OF5 sums 3 + 2 + 9 = 14 and gives 6; "1234567890120" as EAN13 sums 26 + 3 * 22 = 92
// and gives 8.
int VQ_Barcode::checkDigit(std::string_view data) const {
  const bool i2of5 = cBarType == "2OF5";
  int sum = 0;
  // Written as i + 1 < size because size - 1 would wrap round for an empty text.
  for (size_t i = 0; i + 1 < data.size(); ++i) {
    const int digit = isDigit(data[i]) ? data[i] - '0' : 0;
    const bool odd = i % 2 == 0;  // positions count from 1
    sum += digit * ((odd == i2of5) ? 3 : 1);
  }
  const int check = 10 - sum % 10;
  // A sum that is already a multiple of ten gives 10 here, which stands for the digit 0.
  return check == 10 ? 0 : check;
}

// Mode 0 tests the last character and gives a logical; any other mode gives the digit as a number.
// Types other than 2OF5 and EAN13 get the number 0 in either mode.
Value VQ_Barcode::CalcChecksum(std::string_view data, double mode) const {
  if (cBarType != "2OF5" && cBarType != "EAN13") return Value(0.0);
  const int check = checkDigit(data);
  if (mode == 0) return Value(!data.empty() && data.back() == static_cast<char>('0' + check));
  return Value(static_cast<double>(check));
}

std::string VQ_Barcode::ean13(std::string_view data) const {
  std::string digits(data);
  // The zero only fills the place that checkDigit skips; it is overwritten below.
  if (digits.size() == 12) digits += '0';
  if (digits.size() != 13) return {};
  // The leading digit is carried by the parity alone; a letter there would
  // print the bars of another number, so it fails like any other letter.
  if (!std::all_of(digits.begin(), digits.end() - 1, isDigit)) return {};
  const char check = static_cast<char>('0' + checkDigit(digits));
  if (data.size() == 13 && data.back() != check)
    platform::runtimeLog("EAN-13 " + std::string(data) + ": check digit " + std::string(1, data.back()) +
                         " replaced by " + std::string(1, check));
  digits.back() = check;
  // The index is within 0 to 9 because the digits were tested above. A leading 1 selects OOEOEE,
  // so the third, fifth and sixth of the left-hand digits take their even patterns.
  const std::string_view parity = kEan13Matrix[static_cast<size_t>(digits[0] - '0')];
  // Any valid number comes to 95 modules: 3 + 42 + 5 + 42 + 3.
  std::string modules(kEanGuard);
  for (size_t i = 1; i <= 6; ++i) modules += EncodeEAN13(digits.substr(i, 1), parity.substr(i - 1, 1));
  modules += kEanCentre;
  for (size_t i = 7; i <= 12; ++i) modules += EncodeEAN13(digits.substr(i, 1));
  modules += kEanGuard;
  return modules;
}

// Chooses the code set step by step and keeps the weighted sum as it goes. "AB12" becomes start A
// (103), A (33 * 1), B (34 * 2), CODE C (99 * 3) and 12 (12 * 4); the sum 549 leaves 34 when
// divided by 103, the value of the check symbol.
std::string VQ_Barcode::code128(std::string_view data) const {
  // No data, no symbol: a start, check and stop alone would scan as an empty text.
  if (data.empty()) return {};
  std::string modules;
  std::string current;
  long sum = 0;
  long weight = 0;
  const auto has = [this](std::string_view entry, const char* set) {
    return EncodeCode128(entry, set).value >= 0;
  };
  for (size_t i = 0; i < data.size(); ++i) {
    std::string wanted;
    // Two digits in a row go to set C as one symbol, taken from the left. "123" is therefore 12 in
    // set C, a change to set A, and a single 3.
    if (i + 1 < data.size() && isDigit(data[i]) && isDigit(data[i + 1])) {
      wanted = "C";
    } else {
      // Set A as far as it goes; set B for what only it has (lower case,
      // "`", "{" to "~"), staying there while the characters allow.
      const std::string_view c = data.substr(i, 1);
      if (current == "B" && has(c, "B"))
        wanted = "B";
      else if (has(c, "A"))
        wanted = "A";
      else if (has(c, "B"))
        wanted = "B";
      else
        return {};
    }
    if (wanted != current) {
      if (current.empty()) {
        const Code128Symbol start = EncodeCode128("START " + wanted, wanted);
        modules += start.pattern;
        // The start symbol counts with weight 1, as the first symbol after it does too; from there
        // the weight grows by one with each symbol.
        sum += start.value;
        weight = 1;
      } else {
        // The change is looked up in the set being left, because the names differ by column: CODE
        // B is value 100 in set A, where set B has FNC4.
        const Code128Symbol change = EncodeCode128("CODE " + wanted, current);
        modules += change.pattern;
        // A change of set takes a weight of its own like any data symbol.
        sum += change.value * weight++;
      }
      current = wanted;
    }
    const std::string_view entry = data.substr(i, wanted == "C" ? 2 : 1);
    // Skips the second digit of the pair. It must come after the entry was cut out, which still
    // needs the old i.
    if (wanted == "C") ++i;
    const Code128Symbol symbol = EncodeCode128(entry, wanted);
    modules += symbol.pattern;
    sum += symbol.value * weight++;
  }
  const auto& table = code128Table();
  // The remainder is at most 102, so the check symbol is never a start or the stop.
  modules += table[static_cast<size_t>(sum % 103)].pattern;
  // The last record is the stop symbol; with the closing bar it is thirteen modules wide.
  modules += table.back().pattern;
  modules += kCode128Close;
  return modules;
}

// Gives the complete symbol, or an empty string when any part of the data does not fit the type.
// lCheckSum matters for 2OF5 alone; EAN-13 and Code 128 always carry their check and Code 39 gets
// none.
std::string VQ_Barcode::CreateBarcode(std::string_view data, bool reverse) const {
  std::string modules;
  if (cBarType == "2OF5") {
    // Digits are encoded in pairs, so an odd number of them cannot be written; no zero is put in
    // front.
    if (data.size() % 2 != 0) return {};
    std::string digits(data);
    // The check digit replaces the last digit and does not lengthen the text: "1230" is printed as
    // "1236".
    if (lCheckSum && !digits.empty()) digits.back() = static_cast<char>('0' + checkDigit(digits));
    modules = kI2of5Start;
    for (size_t i = 0; i < digits.size(); i += 2) {
      const std::string pair = EncodeI2of5(std::string_view(digits).substr(i, 2));
      // A letter counts as 0 in checkDigit and is turned down only here.
      if (pair.empty()) return {};
      modules += pair;
    }
    modules += kI2of5Stop;
  } else if (cBarType == "3OF9") {
    modules = kCode39Start;
    for (size_t i = 0; i < data.size(); ++i) {
      const std::string c = EncodeCode39(data.substr(i, 1));
      // Lower case and "*" have no record, so either one fails the whole text.
      if (c.empty()) return {};
      modules += c;
    }
    modules += kCode39Stop;
  } else if (cBarType == "EAN13") {
    modules = ean13(data);
  } else if (cBarType == "CODE128") {
    modules = code128(data);
  }
  // Turns the whole symbol end for end, start and stop marks included; its length stays the same.
  if (reverse) std::reverse(modules.begin(), modules.end());
  return modules;
}

// ---- Drawing --------------------------------------------------------------

bool VQ_Barcode::PrintBarcode(std::string_view mode, ui::PresentationSpace& ps, ui::PagePoint position,
                              BarcodeSize& size, std::string_view data, double clearingHeight,
                              bool reverse) const {
  const std::string modules = CreateBarcode(data, reverse);
  if (modules.empty()) {
    // Width 0 tells the caller that the data cannot be encoded, as against a width that is too
    // small.
    size.width = 0;
    return false;
  }
  const double count = static_cast<double>(modules.size());
  const double height = size.height;
  // Tested before rounding down, as a module narrower than one unit would become 0 wide. The
  // caller gets back the least width that works, one unit for each module, and can call again with
  // it.
  if (size.width / count < 1) {
    size.width = count;
    return false;
  }
  // Whole units keep all modules equally wide. The symbol can therefore end short of the given
  // width: 250 units for 95 modules give 2 each, 190 in all, starting at x.
  const double moduleWidth = std::floor(size.width / count);
  const double x = position.x;
  const double y = position.y;
  ps.setColor(1);
  if (mode == "BLOCK") {
    const auto lineWidth = [&ps](double w) { ps.setLineAttrs({Value(), Value(), Value(w), Value()}); };
    long run = 0;
    // Draws the bars collected so far as one thick vertical line and empties the run. With no run,
    // as between two spaces, it does nothing.
    const auto close = [&](double left) {
      if (run == 0) return;
      const double w = static_cast<double>(run) * moduleWidth;
      const long whole = static_cast<long>(w);
      // The line is placed by its middle, in whole units: a bar 3 wide gets offset 2, one 4 wide
      // gets offset 3.
      const double offset = whole % 2 != 0 ? (w + 1) / 2 : w / 2 + 1;
      lineWidth(w);
      ps.line({left + offset, y}, {left + offset, y + height});
      run = 0;
    };
    const size_t n = modules.size();
    for (size_t i = 1; i <= n; ++i) {
      if (modules[i - 1] == '1') {
        ++run;
        // A run ends at the next space, but a bar in the last module has none after it and is
        // closed here. Module i belongs to the run, so the run begins at i - run, while in the
        // branch below it begins one module earlier.
        if (i < n) continue;
        close(x + static_cast<double>(static_cast<long>(i) - run) * moduleWidth);
      } else {
        close(x + static_cast<double>(static_cast<long>(i) - 1 - run) * moduleWidth);
      }
    }
    // The space would otherwise keep the thickness of the last bar.
    lineWidth(1);
    ps.setColor(0);
    const double right = x + count * moduleWidth + 1;
    // Two filled strips as high as clearingHeight go along both ends of the bars. They come after
    // the bars so that they lie over whatever the thick lines leave beyond y and y + height.
    ps.box({x, y - clearingHeight}, {right, y}, ui::kOutlineFill);
    ps.box({x, y + height + 1}, {right, y + height + 1 + clearingHeight}, ui::kOutlineFill);
  } else {
    for (size_t i = 1; i <= modules.size(); ++i) {
      if (modules[i - 1] != '1') continue;
      const double left = x + static_cast<double>(i - 1) * moduleWidth;
      // A module is filled with lines one unit apart: with a module width of 2, the third module
      // is drawn at x + 4 and x + 5. This branch sets no line width and does not use
      // clearingHeight.
      for (double j = 0; j < moduleWidth; ++j) ps.line({left + j, y}, {left + j, y + height});
    }
  }
  // Block mode has switched to colour 0, so the colour is set again; the space is left in colour 1
  // and not in the one it came with.
  ps.setColor(1);
  return true;
}

}  // namespace orv::print
