/*
 * Holds an order's individual type and version together with one record per eye, and makes them
 * reachable by name through the runtime's class table. The header owns both sides through shared
 * pointers, while a side points back weakly and reads the type from here to choose its string
 * layout. The type therefore has to be in place before a side reads or writes its string. Two
 * static helpers check a code and translate a preference without touching a record.
 */
#include "individual/Individual_Header.h"

#include "platform/Text.h"
#include "platform/runtime/CallArgs.h"

namespace orv::individual {

using platform::Value;

const platform::ClassInfo& Individual_Header::staticClassInfo() {
  static const platform::ClassInfo info =
      platform::ClassBuilder<Individual_Header>("Individual_Header")
          .member("cType", &Individual_Header::cType)
          .member("cVersion", &Individual_Header::cVersion)
          .member("oSideR", &Individual_Header::oSideR)
          .member("oSideL", &Individual_Header::oSideL)
          .method("checkNVB", std::function<Value(Individual_Header&, platform::CallArgs&)>(
                                  [](Individual_Header&, platform::CallArgs& a) {
                                    return Value(checkNVB(a.count() > 0 ? a[0].text() : std::string()));
                                  }))
          .method("init",
                  std::function<Value(Individual_Header&, platform::CallArgs&)>(
                      [](Individual_Header& h, platform::CallArgs&) { return Value(h.shared_from_this()); }))
          .method("setVar", std::function<Value(Individual_Header&, platform::CallArgs&)>(
                                [](Individual_Header& h, platform::CallArgs& a) {
                                  // A missing argument, a value that is no object and an object of
                                  // another class all end as a null pointer, and the record then
                                  // stays unchanged.
                                  auto other =
                                      a.count() > 0 && a[0].isObject()
                                          ? std::dynamic_pointer_cast<Individual_Header>(a[0].object())
                                          : nullptr;
                                  if (other) h.setVar(*other);
                                  return Value(h.shared_from_this());
                                }))
          .method("TranslatePreference", std::function<Value(Individual_Header&, platform::CallArgs&)>(
                                             [](Individual_Header&, platform::CallArgs& a) {
                                               auto text = [&](std::size_t i) {
                                                 return a.count() > i && a[i].isText() ? a[i].text()
                                                                                       : std::string();
                                               };
                                               return Value(TranslatePreference(text(0), text(1)));
                                             }))
          .method("Clear", std::function<Value(Individual_Header&, platform::CallArgs&)>(
                               [](Individual_Header& h, platform::CallArgs&) {
                                 h.Clear();
                                 return Value(h.shared_from_this());
                               }))
          .build();
  return info;
}

std::shared_ptr<Individual_Header> Individual_Header::create() {
  auto h = std::make_shared<Individual_Header>();
  // This step cannot move into a constructor, because shared_from_this works only once a
  // shared_ptr owns the object.
  h->Clear();
  return h;
}

void Individual_Header::Clear() {
  cType.clear();
  cVersion.clear();
  // The sides keep this pointer weakly, so the back reference does not hold the header in memory.
  // A side fetched before this call is no longer the one held here.
  auto self = std::static_pointer_cast<Individual_Header>(shared_from_this());
  oSideR = std::make_shared<Individual_Side>(self);
  oSideR->clear("R");
  oSideL = std::make_shared<Individual_Side>(self);
  oSideL->clear("L");
}

bool Individual_Header::checkNVB(std::string_view code) {
  static constexpr std::string_view kSymbols = "123456789ABCDEFGHJKLMNPQRSTVWXYZ";
  if (code.size() != 7) return false;
  // Lower-case letters and the digit 0 are not among the symbols, so they fail too.
  for (char c : code)
    if (kSymbols.find(c) == std::string_view::npos) return false;
  return true;
}

std::string Individual_Header::TranslatePreference(std::string_view version, std::string_view preference) {
  if (version != "NEW") return std::string(preference);
  auto in = [&](std::string_view digits) {
    return platform::containsText(digits, preference, platform::EmptyNeedle::NotContained);
  };
  // With "NEW", "6" is found in the first two lists only and gives "NM ", while an empty
  // preference is found in none and gives three blanks.
  return std::string{in("4567") ? 'N' : ' ', in("2367") ? 'M' : ' ', in("1357") ? 'F' : ' '};
}

void Individual_Header::setVar(const Individual_Header& s) {
  // The type goes first, because a side's setVar looks up its layout by the type of its own
  // header.
  cType = s.cType;
  cVersion = s.cVersion;
  if (oSideR && s.oSideR) oSideR->setVar(*s.oSideR);
  if (oSideL && s.oSideL) oSideL->setVar(*s.oSideL);
}

}  // namespace orv::individual
