#pragma once
// Value: one value of the runtime's dynamic types.
//
// Use it where the data are truly dynamic: mixed arrays (rows of a table, XML
// node trees, sort specifications), settings expressions and code blocks,
// records and members reached by name, value dumps, arguments of public
// functions called by name. Everywhere the data have a fixed shape (an order
// side, a price record, a setting read once), use plain typed C++ members and
// structs; a class that must also be reachable by name lists those typed
// members in its ClassInfo table (see ClassInfo.h) instead of storing Values.
//
// Types and their letters (as the runtime's type test reports them):
//   NIL "U", logical "L", number "N" (a double), text "C" (a byte string in
//   the program's OEM code page, NUL bytes allowed), date "D" (Date, may be
//   empty), array "A", object "O", code block "B".
//
// Arrays, objects and code blocks are held by reference: copying a Value that
// holds an array shares the one array, so a change made through one holder is
// seen through every other (the runtime's semantics, which callers rely on).
// Use Value::newArray() for a new array; copy the elements to get a copy.
//
// The accessors (logical(), number(), text() ...) return a neutral value
// (false, 0, "", the empty date, null) when the Value holds another type:
// test the type first where it matters.
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "platform/Date.h"

namespace orv::platform {

class Object;
class CodeBlock;
class Value;

using Array = std::vector<Value>;
using ArrayPtr = std::shared_ptr<Array>;
using ObjectPtr = std::shared_ptr<Object>;
using BlockPtr = std::shared_ptr<const CodeBlock>;

// In the order of the alternatives of Value's storage.
enum class ValueType : std::uint8_t { Nil, Logical, Number, Text, Date, Array, Object, Block };

class Value {
 public:
  Value() noexcept = default;  // NIL
  // Out of line: GCC 12 warns falsely about the variant's inlined moves.
  Value(const Value&);
  Value(Value&&) noexcept;
  Value& operator=(const Value&);
  Value& operator=(Value&&) noexcept;
  ~Value() = default;
  Value(std::nullptr_t) noexcept {}
  Value(bool b) noexcept : data_(b) {}
  template <class N, std::enable_if_t<std::is_arithmetic_v<N> && !std::is_same_v<N, bool>, int> = 0>
  Value(N n) noexcept : data_(static_cast<double>(n)) {}
  Value(std::string s) noexcept : data_(std::move(s)) {}
  Value(std::string_view s) : data_(std::string(s)) {}
  Value(const char* s) : data_(std::string(s)) {}
  Value(Date d) noexcept : data_(d) {}
  Value(ArrayPtr a) noexcept;  // a null pointer gives NIL
  Value(BlockPtr b) noexcept;  // a null pointer gives NIL
  template <class T, std::enable_if_t<std::is_base_of_v<Object, T>, int> = 0>
  Value(std::shared_ptr<T> o) noexcept : Value(ObjectPtr(std::move(o)), 0) {}

  // A new array (its own, not shared with anything yet).
  static Value newArray(std::vector<Value> items = {});
  static Value newArray(std::initializer_list<Value> items);

  ValueType type() const noexcept { return static_cast<ValueType>(data_.index()); }
  // "U", "L", "N", "C", "D", "A", "O" or "B".
  char typeLetter() const noexcept { return kLetters[data_.index()]; }
  static char typeLetter(ValueType t) noexcept { return kLetters[static_cast<int>(t)]; }

  bool isNil() const noexcept { return type() == ValueType::Nil; }
  bool isLogical() const noexcept { return type() == ValueType::Logical; }
  bool isNumber() const noexcept { return type() == ValueType::Number; }
  bool isText() const noexcept { return type() == ValueType::Text; }
  bool isDate() const noexcept { return type() == ValueType::Date; }
  bool isArray() const noexcept { return type() == ValueType::Array; }
  bool isObject() const noexcept { return type() == ValueType::Object; }
  bool isBlock() const noexcept { return type() == ValueType::Block; }

  bool logical() const noexcept {
    const bool* b = std::get_if<bool>(&data_);
    return b && *b;
  }
  double number() const noexcept {
    const double* n = std::get_if<double>(&data_);
    return n ? *n : 0.0;
  }
  const std::string& text() const noexcept;
  Date date() const noexcept { return isDate() ? *std::get_if<Date>(&data_) : Date(); }
  const ArrayPtr& array() const noexcept;
  const ObjectPtr& object() const noexcept;
  const BlockPtr& block() const noexcept;

  // The runtime's empty test: NIL, .F., 0, a text of only blanks, tabs and
  // line ends, the empty date, an empty array. Objects and blocks are never empty.
  bool isEmpty() const noexcept;

  // Moves the text out of a temporary (empty when not a text).
  std::string takeText() && noexcept;
  // Becomes that text; a text it holds keeps its memory for the new one, so
  // values refilled over and over need no new memory.
  void assignText(std::string_view s) {
    // A text of the same length is written over where it stands: rows
    // refilled from their records mostly get texts as long as before.
    if (std::string* t = std::get_if<std::string>(&data_); t && t->size() == s.size()) {
      moveBytes(t->data(), s.data(), s.size());
      return;
    }
    assignOtherText(s);
  }

  // The same value: same type and, for texts, the same bytes over the full
  // length; arrays, objects and blocks when they are the same one. NIL is
  // identical to NIL. (The runtime's "==" on two values of one type.)
  bool identical(const Value& other) const noexcept;

 private:
  void assignOtherText(std::string_view s);
  // Most texts of a row are a few bytes: those are moved without a call,
  // every byte read before any is written.
  static void moveBytes(char* to, const char* from, std::size_t n) {
    const auto move = [to, from, n](auto word) {
      decltype(word) head, tail;
      std::memcpy(&head, from, sizeof word);
      std::memcpy(&tail, from + n - sizeof word, sizeof word);
      std::memcpy(to, &head, sizeof word);
      std::memcpy(to + n - sizeof word, &tail, sizeof word);
    };
    if (n > 16)
      std::char_traits<char>::move(to, from, n);
    else if (n >= 8)
      move(std::uint64_t{});
    else if (n >= 4)
      move(std::uint32_t{});
    else if (n >= 2)
      move(std::uint16_t{});
    else if (n == 1)
      *to = *from;
  }
  Value(ObjectPtr o, int) noexcept;
  static constexpr char kLetters[] = "ULNCDAOB";
  using Data = std::variant<std::monostate, bool, double, std::string, Date, ArrayPtr, ObjectPtr, BlockPtr>;
  Data data_;
};

}  // namespace orv::platform
