#include "platform/FieldCheck.h"

#include <cmath>

#include "platform/Number.h"
#include "platform/RuntimeLog.h"
#include "platform/Text.h"

namespace orv::platform {

namespace {

thread_local FieldCheck* innermost = nullptr;

void refuseNumberOf(std::string_view field, double value, int width, double scale) {
  const double shown = scale != 0 && std::isfinite(value) ? value / scale : value;
  std::string text = numberForMessage(shown);
  std::string why =
      std::string(field) + " " + text + " does not fit its " + std::to_string(width) + " characters";
  FieldCheck::refuse(std::move(why), {std::string(field), std::move(text), width, true});
}

}  // namespace

FieldCheck::FieldCheck() : outer_(innermost) { innermost = this; }

FieldCheck::~FieldCheck() { innermost = outer_; }

void FieldCheck::refuse(std::string why) {
  if (!innermost) {
    runtimeLog("A value too wide for its field: " + why);
    return;
  }
  if (innermost->refusal_.empty()) innermost->refusal_ = std::move(why);
}

void FieldCheck::refuse(std::string why, Refused value) {
  if (innermost && innermost->refusal_.empty()) innermost->value_ = std::move(value);
  refuse(std::move(why));
}

void FieldCheck::handOut(std::string_view where) const {
  if (!refused()) return;
  std::string why = std::string(where) + refusal_;
  if (!outer_)
    runtimeLog("A value too wide for its field: " + why);
  else if (outer_->refusal_.empty()) {
    outer_->refusal_ = std::move(why);
    outer_->value_ = value_;
  }
}

bool FieldCheck::anyRefused() { return innermost && innermost->refused(); }

void refuseNumber(std::string_view field, double value, int width, double scale) {
  refuseNumberOf(field, value, width, scale);
}

std::string numberToField(std::string_view field, double value, int width, int decimals, double scale) {
  std::string text = numberToText(value, width, decimals);
  if (text.find('*') == std::string::npos) return text;
  refuseNumberOf(field, value, width, scale);
  return std::isfinite(value) ? fixedText(value, decimals) : numberForMessage(value);
}

std::string numberToFieldZero(std::string_view field, double value, int width, int decimals, double scale) {
  std::string text = numberToTextZero(value, width, decimals);
  if (text.find('*') == std::string::npos) return text;
  refuseNumberOf(field, value, width, scale);
  return std::isfinite(value) ? fixedText(value, decimals) : numberForMessage(value);
}

std::string fieldText(std::string_view field, std::string_view text, int width) {
  const std::string_view kept = trimRightView(text);
  if (static_cast<int>(kept.size()) <= width) return padR(kept, width);
  FieldCheck::refuse(std::string(field) + " \"" + std::string(kept) + "\" is longer than its " +
                         std::to_string(width) + " characters",
                     {std::string(field), std::string(kept), width, false});
  return std::string(text);
}

}  // namespace orv::platform
