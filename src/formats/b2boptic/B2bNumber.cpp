/*
 * Turns lens measures into b2bOptic number text behind one check: a value that isFileNumber
 * rejects is reported to platform::FieldCheck, yet its message text is still returned, so a caller
 * must ask FieldCheck whether the text may be used.
 */
#include "formats/b2boptic/B2bNumber.h"

#include "platform/FieldCheck.h"
#include "platform/FileValues.h"
#include "platform/Number.h"
#include "platform/RuntimeLog.h"
#include "platform/Text.h"

namespace orv::formats::b2boptic {

namespace {

std::string noNumber(double value, std::string_view where) {
  platform::FieldCheck::refuse(std::string(where) + " " + platform::numberForMessage(value) +
                               " is no number to send");
  return platform::numberForMessage(value);
}

}  // namespace

std::string b2bNumberPadded(double value, int width, int decimals, std::string_view where) {
  if (!platform::isFileNumber(value)) return noNumber(value, where);
  std::string text = platform::numberToText(value, width, decimals);
  // Asterisks mark a number that did not fit: 1234.5 at width 5 with 2 decimals needs seven
  // characters, so it goes out as 1234.50 and is logged.
  if (text.find('*') == std::string::npos) return text;
  text = platform::fixedText(value, decimals);
  platform::runtimeLog("b2bOptic " + std::string(where) + ": " + text + " does not fit " +
                       std::to_string(width) + "." + std::to_string(decimals) + ", written at its own width");
  return text;
}

std::string b2bNumber(double value, int width, int decimals, std::string_view where) {
  return platform::allTrim(b2bNumberPadded(value, width, decimals, where));
}

std::string b2bPlain(double value, std::string_view where) {
  if (!platform::isFileNumber(value)) return noNumber(value, where);
  return platform::fileNumberText(value);
}

}  // namespace orv::formats::b2boptic
