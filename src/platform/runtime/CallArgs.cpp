#include "platform/runtime/CallArgs.h"

#include "platform/runtime/EvalError.h"

namespace orv::platform {

namespace {
const Value kNil;
}

const Value& CallArgs::operator[](std::size_t i) const noexcept {
  if (i < count_ && !slots_[i]->isNil()) return *slots_[i];
  if (params_ && i < params_->size()) return (*params_)[i].defaultValue;
  return kNil;
}

bool CallArgs::assign(std::size_t i, Value v) const {
  Value* slot = ref(i);
  if (!slot) return false;
  *slot = std::move(v);
  return true;
}

std::string CallArgs::parameterName(std::size_t i) const {
  if (params_ && i < params_->size() && !(*params_)[i].name.empty()) return (*params_)[i].name;
  return "argument " + std::to_string(i + 1);
}

ArgList::ArgList(std::initializer_list<Value> values) {
  for (const Value& v : values) add(v);
}

ArgList& ArgList::add(Value v) {
  own_.push_back(std::make_unique<Value>(std::move(v)));
  slots_.push_back(own_.back().get());
  return *this;
}

ArgList& ArgList::ref(Value& slot) {
  if (slots_.size() < CallArgs::kMaxArgs) byRef_ |= std::uint64_t{1} << slots_.size();
  slots_.push_back(&slot);
  return *this;
}

CallArgs ArgList::view() {
  if (slots_.size() > CallArgs::kMaxArgs) throw EvalError("too many arguments");
  return CallArgs(slots_.data(), slots_.size(), byRef_);
}

}  // namespace orv::platform
