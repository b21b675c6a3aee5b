#pragma once
// Values put into fields of a fixed width, by the order file writers and the
// dBase order store: a number or text its field cannot hold is never cut,
// starred or stored as 0. The value is refused instead, by the field's name,
// into the innermost FieldCheck of the thread, and whoever opened that check
// refuses the whole order (writes nothing) with its reason.
#include <string>
#include <string_view>

namespace orv::platform {

class FieldCheck {
 public:
  FieldCheck();
  ~FieldCheck();
  FieldCheck(const FieldCheck&) = delete;
  FieldCheck& operator=(const FieldCheck&) = delete;

  bool refused() const { return !refusal_.empty(); }
  // The first value refused, with its field: "the box width 100 does not
  // fit its 3 characters".
  const std::string& refusal() const { return refusal_; }
  // The parts of that refusal when it is a value of fieldText, numberToField
  // or refuseNumber: the field as the writer named it, the value as shown,
  // the width; an empty field when it was refused otherwise.
  struct Refused {
    std::string field;
    std::string value;
    int width = 0;
    bool number = false;
  };
  const Refused& refusedValue() const { return value_; }

  // Notes a refusal in the innermost check (one refused before is kept);
  // without an open check it goes to the program's log.
  static void refuse(std::string why);
  // The same for a value, kept in its parts as well.
  static void refuse(std::string why, Refused value);
  // Whether the innermost check holds a refusal (false without one).
  static bool anyRefused();
  // Gives this check's refusal to the enclosing one, after where it was met
  // ("right lens: "), for a writer that knows the place but not the field.
  void handOut(std::string_view where) const;

 private:
  std::string refusal_;
  Refused value_;
  FieldCheck* outer_ = nullptr;
};

// numberToText for a field: the value rounded to `decimals`, right-aligned in
// `width`. A value that does not fit (or is not finite) is refused as
// "<field> <value>", the value shown divided by `scale` (the field's unit
// over the order's: 10 for tenths), and its text at the width it needs is
// returned, never asterisks.
std::string numberToField(std::string_view field, double value, int width, int decimals = 0,
                          double scale = 1);
// Refuses the value as numberToField does, for a writer that formats it itself.
void refuseNumber(std::string_view field, double value, int width, double scale = 1);
// The same padded with zeros (numberToTextZero).
std::string numberToFieldZero(std::string_view field, double value, int width, int decimals = 0,
                              double scale = 1);
// A text blank-padded to `width`; one whose kept part (the blanks on its
// right dropped) is longer is refused, and returned whole.
std::string fieldText(std::string_view field, std::string_view text, int width);

}  // namespace orv::platform
