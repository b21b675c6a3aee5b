#pragma once
// The picture formatting of the runtime: a value shown through a picture of
// an optional function part ("@R", "@!" ...) and a template. Plain C++.
#include <string>
#include <string_view>

#include "platform/runtime/Value.h"

namespace orv::ui::browse {

struct PictureParts {
  std::string function;  // "@" and its letter, or empty
  std::string mask;      // the template
};
// Splits a picture: the function part is "@" and the letter after it; the
// template follows after blanks. A picture without "@" is all template.
PictureParts splitPicture(std::string_view picture);

// A number through a template: "9" and "#" digit positions, "," the
// thousands separator (a blank until a digit stands left of it), "." the
// decimal point, any other character kept. A number that does not fit
// fills the digit positions with "*". Without a template, the default text.
std::string formatNumber(double value, std::string_view picture);
// A text through a template: data positions ("A", "N", "X", "9", "#", "!",
// "L", "Y") take the next character, "!" in upper case; literals are put in
// their place, inserted between the characters with "@R", else over one.
// "@!" turns the whole text to upper case.
std::string formatText(std::string_view text, std::string_view picture);
// Any value through a picture: numbers, texts, dates (the date format) and
// logicals ("T"/"F", with a "Y" template the yes or no letter).
std::string transform(const platform::Value& value, std::string_view picture);

}  // namespace orv::ui::browse
