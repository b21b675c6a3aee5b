// The status list's answer readers and status files, called by name.
#include "platform/runtime/CallArgs.h"
#include "platform/runtime/ClassInfo.h"
#include "production/status/Status_Multi.h"

namespace orv::production {
using platform::CallArgs;
using platform::Value;

namespace {

using M = Status_Multi;

// A value that is no text reads as an empty one, so a method behind text() cannot tell an absent
// argument from an empty string.
std::string text(const Value& v) { return v.isText() ? v.text() : std::string(); }
// Only a logical true counts: a number or a text gives false.
bool flag(const Value& v) { return v.isLogical() && v.logical(); }

std::vector<std::string> texts(const Value& v) {
  std::vector<std::string> out;
  // An entry that is no text keeps its place as an empty string, so the indexes stay those of the
  // caller's array. getStatus_Tessaline needs this, as its flags are matched to the order numbers
  // by position.
  if (v.isArray())
    for (const Value& x : *v.array()) out.push_back(text(x));
  return out;
}

// Entries as arrays of texts; an entry that is no array is an empty one.
std::vector<std::vector<std::string>> entries(const Value& v) {
  std::vector<std::vector<std::string>> out;
  if (v.isArray())
    for (const Value& x : *v.array()) out.push_back(texts(x));
  return out;
}

Value list(const platform::ArrayPtr& a) { return a ? Value(a) : Value(); }

// The parameters' order must be that of the a[i] indexes in fn, because the arguments are read by
// position.
void bind(const char* name, std::function<Value(M&, CallArgs&)> fn, std::vector<platform::Parameter> params) {
  platform::extendClass<M>(name, std::move(fn), std::move(params));
}

}  // namespace

// Each lambda turns the arguments into C++ types, calls the method on the status list it was
// invoked for and wraps the result again.
void registerStatusAnswerMethods() {
  bind("read_Status_String",
       [](M& m, CallArgs& a) {
         std::optional<std::string> t;
         // Stays unset for anything but a text, so that the method can tell no argument from an
         // empty text.
         if (a[0].isText()) t = a[0].text();
         return list(m.read_Status_String(t, flag(a[1])));
       },
       {{"cStatus", {}}, {"lUTF8", false}});
  bind("write_Status_String",
       [](M& m, CallArgs& a) {
         return Value(m.write_Status_String(a[0].isNil() ? std::nullopt : std::optional<Value>(a[0])));
       },
       {{"aStatus", {}}});
  bind("write_Status_XMLB2B", [](M& m, CallArgs& a) { return Value(m.write_Status_XMLB2B(text(a[0]))); },
       {{"cFile", {}}});
  bind("getStatus_QOD",
       [](M& m, CallArgs& a) {
         // The method takes its array by reference; the shared constant gives it an empty one when
         // the argument is no array.
         static const platform::Array none;
         return list(m.getStatus_QOD(a[0].isArray() ? *a[0].array() : none));
       },
       {{"aXML", {}}});
  bind("getStatus_Tessaline",
       [](M& m, CallArgs& a) {
         const std::vector<std::string> numbers = texts(a[1]);
         std::vector<bool> accepted;
         const platform::ArrayPtr flags = a[2].isArray() ? a[2].array() : nullptr;
         if (flags)
           for (const Value& f : *flags) accepted.push_back(flag(f));
         // Kept to see afterwards which flags the call changed, as the method writes into accepted
         // itself.
         const std::vector<bool> before = accepted;
         Value result = list(m.getStatus_Tessaline(text(a[0]), numbers, accepted));
         // The caller's array is changed in place, as it was handed in; a
         // by-reference slot without an array gets a new one.
         if (flags) {
           // With flags {false} and two order numbers of which the second is accepted, accepted
           // comes back as {false, true}: entry 0 is equal and left alone, entry 1 lies past the
           // end and is appended. An entry that was no logical value also stays as it was unless
           // its flag changed.
           for (std::size_t i = 0; i < accepted.size(); ++i) {
             if (i >= flags->size())
               flags->push_back(Value(static_cast<bool>(accepted[i])));
             else if (accepted[i] != before[i])
               (*flags)[i] = Value(static_cast<bool>(accepted[i]));
           }
         } else if (a.isByRef(2)) {
           auto made = std::make_shared<platform::Array>();
           for (bool b : accepted) made->push_back(Value(b));
           a.assign(2, Value(made));
         }
         return result;
       },
       {{"cAnswer", {}}, {"aOrdNumb", {}}, {"aAccepted", {}}});
  bind("getStatus_VCA",
       [](M& m, CallArgs& a) {
         // Without an aSkip array the method gets an empty list.
         return list(m.getStatus_VCA(text(a[0]), text(a[1]), text(a[2]), texts(a[3])));
       },
       {{"cVCA", {}}, {"cOrdNumb", {}}, {"cAlias", {}}, {"aSkip", {}}});
  bind("getXStatus_VCA",
       [](M& m, CallArgs& a) {
         return list(m.getXStatus_VCA(entries(a[0]), text(a[1]), text(a[2]), text(a[3]), text(a[4]),
                                      text(a[5]), text(a[6]), text(a[7])));
       },
       {{"aXStatus", {}},
        {"cOrdNumb", {}},
        {"cOrdNumbH", {}},
        {"cUser", {}},
        {"cInfo1", {}},
        {"cInfo2", {}},
        {"cDate", {}},
        {"cTime", {}}});
  bind("getXStatusBrea_VCA",
       [](M& m, CallArgs& a) {
         return list(m.getXStatusBrea_VCA(flag(a[0]), flag(a[1]), entries(a[2]), text(a[3]), text(a[4]),
                                          text(a[5]), text(a[6]), text(a[7]), text(a[8])));
       },
       {{"lTranslate", false},
        {"lRemakeOnly", false},
        {"aXStatus", {}},
        {"cOrdNumb", {}},
        {"cOrdNumbH", {}},
        {"cUser", {}},
        {"cDepartment", {}},
        {"cInfo1", {}},
        {"cInfo2", {}}});
}

}  // namespace orv::production
