#pragma once
// The display template of an entry field: the number read from the typed
// text, written with a fixed width and number of decimals, padded with zeros
// or blanks and optionally trimmed. The runtime wrote these as expressions
// over the typed text ("STRZERO(##,3)", "ALLTRIM(STR(##,5,1))"); here they
// are plain formats, so typed text never reaches the evaluator.
#include <optional>
#include <string>
#include <string_view>

namespace orv::ui {

// How a typed text that is not wholly a number is read: left as typed, or
// as the runtime read it (the number it begins with, "abc" giving 0).
enum class NotANumber { KeepTyped, LeadingNumber };
// What a number wider than the width shows: the typed text unchanged, or
// the number written whole with the template's decimals, or asterisks
// filling the width as the runtime showed it (a page that stores what it
// shows, and reads the asterisks back as no value).
enum class TooWide { KeepTyped, Whole, Asterisks };

struct NumberTemplate {
  int width = 0;
  int decimals = 0;
  bool zeroFill = false;  // STRZERO: leading zeros instead of blanks
  bool trimmed = false;   // ALLTRIM around the result
  NotANumber notANumber = NotANumber::KeepTyped;
  TooWide tooWide = TooWide::KeepTyped;

  // The text the field shows for what was typed: nothing (the field keeps
  // the typed text) when it is blank, and by the two options above when it
  // is not a number ("," is read as the decimal point) or does not fit the
  // width.
  std::optional<std::string> apply(std::string_view entered) const;

  friend bool operator==(const NumberTemplate&, const NumberTemplate&) = default;
};

// A whole typed text as a number: blanks around it, an optional sign, digits
// with at most one decimal point or comma, at least one digit.
std::optional<double> typedNumber(std::string_view text);

}  // namespace orv::ui
