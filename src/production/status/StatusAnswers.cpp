// Status answers of a supplier's web service (QOD) and of the outside EDI
// program (Tessaline).
#include <algorithm>

#include "config/LanguageText.h"
#include "config/SplitText.h"
#include "config/VQ_Language.h"
#include "platform/Clock.h"
#include "platform/CodePage.h"
#include "platform/Number.h"
#include "platform/RuntimeLog.h"
#include "platform/Text.h"
#include "production/status/Status_Multi.h"
#include "util/Arrays.h"
#include "util/XmlTree.h"

namespace orv::production {
using platform::Date;
using platform::Value;

namespace {

// The trimmed text of a child element as program text (the tree holds
// UTF-8 whatever the answer declared); none when the item has no such child.
std::optional<std::string> childText(const Value& item, std::string_view name) {
  const Value* child = util::xmlChild(item, name);
  if (!child) return std::nullopt;
  // A child that is there but empty gives an empty string, not nullopt; getStatus_QOD depends on
  // the difference for referenceNo.
  return platform::utf8ToOem(platform::allTrim(util::xmlContent(*child)));
}

// "yyyy-mm-dd..." as a date; anything else gives the empty date.
Date isoDate(std::string_view text) {
  // The length check also keeps substr from throwing on a short text. The parts are taken by
  // position, so "2024-03-15T10:00" is handed on as "20240315" and the time is dropped.
  if (text.size() < 10) return Date();
  return Date::fromDtos(std::string(text.substr(0, 4)) + std::string(text.substr(5, 2)) +
                        std::string(text.substr(8, 2)));
}

// One "|"-separated answer line: its kind and its elements (code, value).
struct AnswerLine {
  std::string kind;
  std::vector<std::pair<std::string, std::string>> elements;
  // The value of the first element of that code.
  const std::string* find(std::string_view code) const {
    // The pointer leads into this line's own elements and is good only as long as the AnswerLine
    // lives.
    for (const auto& [c, v] : elements)
      if (c == code) return &v;
    return nullptr;
  }
};

AnswerLine splitAnswerLine(std::string_view text) {
  AnswerLine out;
  const std::vector<std::string> fields = config::SPLITTEXT(text, "|");
  // The empty kind left here makes getStatus_Tessaline skip the line without counting it as
  // unknown.
  if (fields.empty()) return out;
  out.kind = fields[0];
  for (std::size_t i = 1; i < fields.size(); ++i) {
    const std::string& f = fields[i];
    // The first three characters are the code, the rest the value: "01234567" becomes "012" and
    // "34567", and a bare "012" has an empty value.
    out.elements.emplace_back(f.substr(0, 3), f.size() > 3 ? f.substr(3) : std::string());
  }
  return out;
}

std::string numberText(double n, int width) {
  // Trimmed before padding, so that blanks around the number do not use up the width.
  return platform::padL(platform::allTrim(platform::numberToText(n)), width);
}

}  // namespace

// Appends to the events already in aStatus and returns that same list, not a copy, so the result
// can also hold events of earlier calls. getStatus_Tessaline starts a new list instead.
platform::ArrayPtr Status_Multi::getStatus_QOD(const platform::Array& answer) {
  if (!aStatus) aStatus = std::make_shared<platform::Array>();
  const platform::Array items = util::ASCANXMLARRAY("item", answer);
  if (items.empty()) platform::runtimeLog("Status answer: the answer holds no item; no status read");
  std::size_t skipped = 0;
  for (const Value& item : items) {
    const std::optional<std::string> reference = childText(item, "referenceNo");
    // Only a missing referenceNo drops the item; an empty one still makes an event.
    if (!reference) {
      ++skipped;
      continue;
    }
    // Every item stands for itself: a value it lacks stays empty rather
    // than repeating the item before.
    std::string status, statText, ordNumbX, ordNumbH;
    Date delivery;
    if (const auto v = childText(item, "orderStatus")) {
      // The code is the first four characters of the text, which is also kept whole: "0300
      // Shipped" gives "0300" and the full text.
      status = v->substr(0, 4);
      statText = *v;
    }
    if (const auto v = childText(item, "confirmedOrderId")) ordNumbH = platform::padL(*v, 10);
    if (const auto v = childText(item, "salesOrderId")) ordNumbX = platform::padL(*v, 20);
    if (const auto v = childText(item, "estimatedDeliveryDate")) delivery = isoDate(*v);
    auto e = std::make_shared<Status_Single>();
    // Cleared before any value is set, so that clearing cannot undo one.
    e->clear();
    e->lAnswer = true;
    e->cReference = *reference;
    e->cOrdNumbX = ordNumbX;
    e->cOrdNumbH = ordNumbH;
    e->cStatus = status;
    // The moment of reading, not a date from the answer; the answer's only date goes into
    // dDelvDate.
    e->dStatDate = platform::today();
    e->cStatTime = platform::currentTimeText();
    e->cStatText = statText;
    e->dDelvDate = delivery;
    aStatus->push_back(Value(e));
  }
  if (skipped)
    platform::runtimeLog("Status answer: " + std::to_string(skipped) +
                         " item(s) without referenceNo passed over");
  return aStatus;
}

// Reads the answer as blocks: a "000" line opens an order, "014" and "015" lines can give its
// text, and "999" closes it and makes the event. Afterwards each asked number without an event
// gets one with text 10081, so no asked order is missing from the result.
platform::ArrayPtr Status_Multi::getStatus_Tessaline(const std::string& answer,
                                                     const std::vector<std::string>& ordNumbs,
                                                     std::vector<bool>& accepted) {
  // A new list, so that whoever still holds the former one keeps it unchanged.
  aStatus = std::make_shared<platform::Array>();
  // These outlive a single line because one order is spread over several.
  double ordNumb = 0, hostNumb = 0;
  std::string statText;
  Date delivery;
  bool headMark = false, acceptedMark = false;
  std::size_t unknown = 0;
  for (const std::string& text : answerLines(answer)) {
    const AnswerLine line = splitAnswerLine(text);
    if (line.kind.empty()) continue;
    if (line.kind == "000") {
      headMark = acceptedMark = false;
      const std::string* order = line.find("012");
      if (!order) continue;
      statText.clear();
      hostNumb = 0;
      ordNumb = platform::leadingNumber(*order);
      if (const std::string* code = line.find("008")) {
        headMark = true;
        // Compared as numbers, so that padding or leading zeros do not prevent a match.
        const auto at = std::find_if(ordNumbs.begin(), ordNumbs.end(), [&](const std::string& n) {
          return platform::leadingNumber(n) == ordNumb;
        });
        if (at != ordNumbs.end()) {
          // With ordNumbs {"100", "101"}, the line "000|012101|0083" finds index 1 and code 3:
          // accepted[1] becomes true and the text is 10080. Another code, or a number that was not
          // asked for, gives 10081.
          acceptedMark = platform::leadingNumber(*code) == 3;
          const auto i = static_cast<std::size_t>(at - ordNumbs.begin());
          // Grown only when too short, and then to the full number of orders; flags already there
          // are kept, and an order without an "008" element keeps the flag it came with.
          if (accepted.size() <= i) accepted.resize(ordNumbs.size(), false);
          accepted[i] = acceptedMark;
        }
        statText = config::text(acceptedMark ? 10080 : 10081);
      }
      delivery = Date();
      // Element "019" goes before "016"; with neither, the date stays empty.
      if (const std::string* d = line.find("019"))
        delivery = Date::fromDtos(d->substr(0, 8));
      else if (const std::string* d16 = line.find("016"))
        delivery = Date::fromDtos(d16->substr(0, 8));
      if (const std::string* host = line.find("013")) hostNumb = platform::leadingNumber(*host);
    } else if (line.kind == "014" || line.kind == "015") {
      const std::string* t = line.find("007");
      // A text set from the head's "008" is not overwritten here. Otherwise the part behind the
      // first slash counts, "AB/Ready" giving "Ready", and a later line replaces an earlier one.
      if (t && !headMark) {
        const std::size_t slash = t->find('/');
        statText = slash == std::string::npos ? std::string() : t->substr(slash + 1);
      }
    } else if (line.kind == "999") {
      // The number is set back to 0 after each "999", so a second one without a new head makes no
      // event.
      if (ordNumb > 0) {
        auto e = std::make_shared<Status_Single>();
        e->clear();
        e->lAnswer = true;
        e->cOrdNumb = numberText(ordNumb, 10);
        e->cOrdNumbX = numberText(hostNumb, 20);
        e->dStatDate = platform::today();
        e->cStatTime = platform::currentTimeText();
        e->cStatText = statText;
        e->dDelvDate = delivery;
        aStatus->push_back(Value(e));
      }
      ordNumb = 0;
    } else {
      ++unknown;
    }
  }
  if (unknown)
    platform::runtimeLog("EDI answer: " + std::to_string(unknown) +
                         " line(s) of an unknown kind passed over");
  // Taken before the loop below adds events of its own.
  const auto answered = events();
  for (const std::string& n : ordNumbs) {
    const double value = platform::leadingNumber(n);
    const bool found = std::any_of(answered.begin(), answered.end(), [&](const auto& e) {
      // Compared as numbers because the events above hold the number padded to ten places, while n
      // is as the caller wrote it.
      return platform::leadingNumber(e->cOrdNumb) == value;
    });
    if (found) continue;
    auto e = std::make_shared<Status_Single>();
    e->clear();
    e->lAnswer = true;
    // The caller's own spelling, not padded. The order's entry in accepted is not touched here.
    e->cOrdNumb = n;
    e->dStatDate = platform::today();
    e->cStatTime = platform::currentTimeText();
    e->cStatText = config::text(10081);
    aStatus->push_back(Value(e));
  }
  return aStatus;
}

}  // namespace orv::production
