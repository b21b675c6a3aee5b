/*
 * Turns lines of test text into a filled order, together with the call data and clock values that
 * go with it. buildOrder starts from clearedOrder and applies the lines in turn. Component rows
 * and settings are set directly, while the other member lines reach their object by name through
 * getMember and setMember, with typed choosing the value's type in between. A member line that
 * cannot be applied throws, so a misspelt test order does not pass unnoticed.
 */
#include "EdiTestOrder.h"

#include <sstream>
#include <stdexcept>

#include "config/TIniFile.h"
#include "individual/Individual_Header.h"
#include "order/Order_Side.h"
#include "platform/Number.h"
#include "platform/Pub.h"
#include "platform/runtime/Object.h"
#include "shape/records/Form_Header.h"

namespace orv::formats::edifact::test {

using platform::Array;
using platform::Value;

namespace {

// The member's present value decides the type, not the text. A nil member counts as a list: "5"
// gives a list with one number, "1;2" one with two, and an empty text an empty list. For a
// logical, anything but "T" is false.
Value typed(const Value& current, const std::string& text) {
  if (current.isLogical()) return Value(text == "T");
  if (current.isNumber()) return Value(platform::leadingNumber(text));
  if (current.isDate()) return Value(platform::Date::fromDtos(text));
  if (current.isArray() || current.isNil()) {
    Array out;
    std::stringstream in(text);
    for (std::string p; std::getline(in, p, ';');) out.emplace_back(platform::leadingNumber(p));
    return Value::newArray(std::move(out));
  }
  return Value(text);
}

std::string word(const std::string& rest, const std::string& key) {
  const std::size_t at = rest.find(key + "=");
  if (at == std::string::npos) return {};
  const std::size_t from = at + key.size() + 1;
  // For the last word find returns npos, and npos minus from is still larger than the rest, so
  // substr runs to the end. In "new=1 last=1" the key "last" is at 6, its value starts at 11 and
  // is "1".
  return rest.substr(from, rest.find(' ', from) - from);
}

}  // namespace

std::shared_ptr<order::Order_Header> clearedOrder() {
  auto order = order::Order_Header::create();
  order->clear();
  return order;
}

EdiFixture buildOrder(const std::string& text) {
  EdiFixture f;
  f.order = clearedOrder();
  order::Order_Header& o = *f.order;
  std::stringstream in(text);
  for (std::string line; std::getline(in, line);) {
    // getline cuts at the line feed only, so in text with CR LF ends the CR would become part of
    // the value.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    const std::size_t blank = line.find(' ');
    const std::string what = line.substr(0, blank),
                      rest = blank == std::string::npos ? "" : line.substr(blank + 1);
    if (what == "clock") {
      std::stringstream words(rest);
      std::string date;
      words >> date >> f.hour >> f.minute;
      f.clockDate = platform::Date::fromDtos(date);
      continue;
    }
    if (what == "call") {
      // One call line sets all five fields; a word left out gives false or an empty text and does
      // not keep an earlier value.
      f.call.newInterchange = word(rest, "new") == "1";
      f.call.lastMessage = word(rest, "last") == "1";
      f.call.counter = platform::leadingNumber(word(rest, "count"));
      f.call.version = word(rest, "version");
      f.call.password = word(rest, "password");
      continue;
    }
    if (what == "ini") {
      std::stringstream words(rest);
      std::string file, section, assignment;
      words >> file >> section;
      // Skipping blanks first and then taking the whole line lets a setting's value contain
      // blanks.
      std::getline(words >> std::ws, assignment);
      const std::size_t eq = assignment.find('=');
      auto& ini = file == "user" ? orv::pub().oUserIni : orv::pub().oLensIni;
      ini->SetString(section, assignment.substr(0, eq), assignment.substr(eq + 1));
      continue;
    }
    if (what == "code") {
      std::stringstream words(rest);
      std::string letter, code, type, ext;
      words >> letter >> code >> type >> ext;
      order::Order_Side& side = *(letter == "R" ? o.oSideR : o.oSideL);
      const Value entry = Value::newArray({Value(code), Value(type), Value(ext)});
      // Type "01" overwrites the row already at index 0; other types are added as rows of their
      // own.
      if (type == "01")
        (*side.aCode)[0] = entry;
      else
        side.appendComponentRow(entry);
      continue;
    }
    // The first "=" separates, so the value may hold more of them: "cRemark=a=b" sets a=b.
    const std::size_t eq = rest.find('=');
    if (eq == std::string::npos) throw std::runtime_error("no '=' in: " + line);
    const std::string name = rest.substr(0, eq), value = rest.substr(eq + 1);
    // Stays null for an unknown keyword, and also if the order has no such object; both end in the
    // exception below.
    std::shared_ptr<platform::Object> target;
    if (what == "O") target = f.order;
    if (what == "R") target = o.oSideR;
    if (what == "L") target = o.oSideL;
    if (what == "F") target = o.oForm;
    if (what == "FR") target = o.oSideR->oFormSide;
    if (what == "FL") target = o.oSideL->oFormSide;
    if (what == "I") target = o.oIndividual;
    if (what == "IR") target = o.oSideR->oIndividSide;
    if (what == "IL") target = o.oSideL->oIndividSide;
    if (!target) throw std::runtime_error("unknown line: " + line);
    const Value object(target);
    const platform::EvalResult current = platform::getMember(object, name);
    if (!current.ok()) throw std::runtime_error(current.error);
    const platform::EvalResult set = platform::setMember(object, name, typed(current.value, value));
    if (!set.ok()) throw std::runtime_error(set.error);
  }
  return f;
}

}  // namespace orv::formats::edifact::test
