/*
 * Turns code lists, limits, order rows and catalogue entries into plain values that the order
 * checks can compare, and builds their messages through one language object kept in pub(). Options
 * and frames are created by class name from the class registry and used through method and member
 * names given as text, so the compiler checks none of these names. A lookup that fails comes back
 * as an empty text, as false or as a record with found unset. Each frame lookup works on a new,
 * cleared object, so nothing carries over from one frame to the next.
 */
#include "order/check/CheckSupport.h"

#include <algorithm>

#include "catalogue/LensProduct.h"
#include "catalogue/ProductCodes.h"
#include "catalogue/ProductTexts.h"
#include "config/VQ_Language.h"
#include "order/Order_Side.h"
#include "platform/Number.h"
#include "platform/Pub.h"
#include "platform/Text.h"
#include "platform/runtime/ClassRegistry.h"
#include "platform/runtime/Object.h"

namespace orv::order::check {

using platform::Value;

// Creates the language object on the first call and stores it in pub(); the returned reference
// holds as long as that object stays there.
const config::VQ_Language& lang() {
  if (!pub().oLang) pub().oLang = std::make_shared<config::VQ_Language>();
  return *pub().oLang;
}

std::string text(long number) { return lang().getText(number); }

bool occursIn(std::string_view code, std::string_view list) {
  return platform::containsText(list, code, platform::EmptyNeedle::NotContained);
}

bool isListed(std::string_view code, std::string_view list) {
  const std::string_view wanted = platform::allTrimView(code);
  if (wanted.empty()) return false;
  // After the last code find gives npos, which min turns into the end of the list, so the last
  // code is compared too. Two blanks in a row give an empty piece, which cannot equal the
  // non-empty code. KI is not found in "KI2 KI3" here, while occursIn would find it.
  for (std::size_t at = 0; at < list.size();) {
    const std::size_t end = std::min(list.find(' ', at), list.size());
    if (list.substr(at, end - at) == wanted) return true;
    at = end + 1;
  }
  return false;
}

bool containsWord(std::string_view code, std::string_view word) {
  return platform::containsText(code, word, platform::EmptyNeedle::NotContained);
}

std::optional<Limits> limitPair(const std::vector<double>& numbers) {
  // Numbers after the second are ignored: 2, 5, 9 gives the limits 2 and 5.
  if (numbers.size() < 2) return std::nullopt;
  return Limits{numbers[0], numbers[1]};
}

std::string rangeMessageUnit(const std::string& tag, std::optional<std::string_view> side,
                             const std::string& unit, const Limits& limits, int decimals) {
  return lang().getPlausiText(tag, side, unit, {limits.low, limits.up}, decimals);
}

std::string rangeMessage(const std::string& tag, std::optional<std::string_view> side, long unitText,
                         const Limits& limits, int decimals) {
  return rangeMessageUnit(tag, side, unitText ? " " + text(unitText) : std::string(), limits, decimals);
}

std::string lensCodeOf(const Order_Side& side) {
  // front() needs a non-empty container, so the list and then its first row are tested before they
  // are read.
  if (!side.aCode || side.aCode->empty()) return {};
  const Value& row = side.aCode->front();
  if (!row.isArray() || row.array()->empty()) return {};
  return row.array()->front().text();
}

std::string componentCode(std::string_view kind, const Order_Side& side) {
  if (!side.aCode) return {};
  return catalogue::GETPRODUCTCODE(std::string(kind), *side.aCode, std::nullopt).text();
}

std::string lensDescription(const std::string& supplier, const std::string& code) {
  if (platform::allTrim(code).empty()) return {};
  if (catalogue::catalogueInDbf()) {
    bool singleVision = false, found = false;
    std::string material;
    std::string description =
        catalogue::GETPRODTEXT_DBF_ZU6(supplier, code, "L", singleVision, material, found);
    // A listed code without a description yields the code itself, which keeps the empty text free
    // to mean "not listed".
    return found ? (description.empty() ? code : description) : std::string();
  }
  bool singleVision = false;
  std::string material;
  return catalogue::GETPRODTEXT_ZU6(supplier, code, "L", singleVision, material);
}

namespace {

Value member(const Value& object, std::string_view name) {
  platform::EvalResult r = platform::getMember(object, name);
  return r.ok() ? r.value : Value();
}

}  // namespace

OptionFacts readOption(const std::string& supplier, const std::string& code, bool colour) {
  OptionFacts facts;
  platform::ObjectPtr made = platform::classes().create("OptionProduct");
  if (!made) return facts;
  Value option(made);
  platform::EvalResult r =
      platform::callMethod(option, "read_Product", {Value(supplier), Value(code), Value(colour)});
  // The value is looked at only after a successful call; a failed call counts as not found.
  facts.found = r.ok() && r.value.logical();
  if (!facts.found) return facts;
  facts.descr = member(option, "cDescr").text();
  facts.absoTop = member(option, "nAbsoTop").number();
  facts.absoBottom = member(option, "nAbsoBottom").number();
  facts.gradient = member(option, "lGradient").logical();
  facts.special = member(option, "lSpecial").logical();
  return facts;
}

namespace {

Value newFrame() {
  platform::ObjectPtr made = platform::classes().create("FrameCls");
  if (!made) return {};
  Value frame(made);
  platform::callMethod(frame, "clear");
  return frame;
}

}  // namespace

bool frameListed(const std::string& supplier, const std::string& frameNo, std::string* category,
                 std::string& error) {
  // Cleared first so that a text from an earlier lookup cannot pass for a failure of this one.
  error.clear();
  Value frame = newFrame();
  if (frame.isNil()) return false;
  platform::EvalResult r = platform::callMethod(frame, "read_Frame", {Value(supplier), Value(frameNo)});
  if (!r.ok() || !r.value.logical()) {
    error = member(frame, "cError").text();
    return false;
  }
  // The category is written on success only; a caller that does not want it passes null.
  if (category) *category = member(frame, "cCategorie").text();
  return true;
}

bool frameLensListed(const std::string& supplier, const std::string& frameNo, const std::string& lensCode,
                     std::string& error) {
  error.clear();
  Value frame = newFrame();
  if (frame.isNil()) return false;
  platform::EvalResult r =
      platform::callMethod(frame, "read_Frame_Combi", {Value(supplier), Value(frameNo), Value(lensCode)});
  if (r.ok() && r.value.logical()) return true;
  error = member(frame, "cError").text();
  return false;
}

}  // namespace orv::order::check
