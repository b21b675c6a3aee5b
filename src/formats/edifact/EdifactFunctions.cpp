#include "formats/edifact/EdifactFunctions.h"

#include "formats/edifact/CodeConversion.h"
#include "formats/edifact/EdiOrder.h"
#include "formats/edifact/EdiSegments.h"
#include "platform/runtime/FunctionRegistry.h"

namespace orv::formats::edifact {

using platform::Array;
using platform::Value;

namespace {

Array texts(const Segments& list) {
  Array out;
  out.reserve(list.size());
  for (const std::string& s : list) out.emplace_back(s);
  return out;
}

void registerSegmentFunctions(platform::FunctionRegistry& r) {
  r.bind("GETDELIMITER",
         [](std::string_view text, std::string& component, std::string& element, std::string& decimal,
            std::string& release, std::string& reserved, std::string& terminator) {
           Delimiters d{component, element, decimal, release, reserved, terminator};
           std::string prepared = GETDELIMITER(text, d);
           component = d.component;
           element = d.element;
           decimal = d.decimal;
           release = d.release;
           reserved = d.reserved;
           terminator = d.terminator;
           return prepared;
         },
         {"cText", "cCompSep", "cElemSep", "cDecimal", "cRelease", "cReserved", "cTerminator"});
  r.bind("getEdiOrder",
         [](std::string_view text, Array* head, Array* orders, Array* refs, std::string_view terminator,
            std::string_view element, std::string_view component, std::string_view release,
            std::string_view interfaceName) {
           Delimiters d;
           d.terminator = terminator;
           d.element = element;
           d.component = component;
           d.release = release;
           const EdiCut cut = getEdiOrder(text, d, interfaceName);
           *head = texts(cut.head);
           for (const Segments& order : cut.orders) orders->push_back(Value::newArray(texts(order)));
           *refs = texts(cut.refs);
         },
         {"cText",
          "aHead",
          "aOrders",
          "aOrderRefs",
          {"cTerminator", "'"},
          {"cElemSep", "+"},
          {"cCompSep", ":"},
          {"cRelease", "?"},
          {"cInterface", ""}});
  r.bind("checkEdiInterchange",
         [](std::string_view text, std::string_view terminator, std::string_view element,
            std::string_view component) {
           Delimiters d;
           d.terminator = terminator;
           d.element = element;
           d.component = component;
           return checkEdiInterchange(text, d);
         },
         {"cText", {"cTerminator", "'"}, {"cElemSep", "+"}, {"cCompSep", ":"}});
  r.bind("getEdiLine",
         [](const std::vector<std::string>& order, Array* right, Array* left, std::string_view element,
            std::string_view release) {
           Segments r, l;
           getEdiLine(order, r, l, element, release);
           *right = texts(r);
           *left = texts(l);
         },
         {"aSegment", "aRight", "aLeft", {"cElemSep", "+"}, {"cRelease", "?"}});
  r.bind("FETCHCOMM", &FETCHCOMM, {"cSegment", {"cElemSep", "+"}, {"cRelease", "?"}, {"cCompSep", ":"}});
  r.bind("SPLITEDI",
         [](std::string_view text, std::string_view delimiter, std::string_view release) {
           return SPLITEDI(text, delimiter, release);
         },
         {"cText", "cDelimiter", {"cRelease", "?"}});
  r.bind("GETEDIDATE", &GETEDIDATE, {"aDTM", {"cCompSep", ":"}, {"cRelease", "?"}, "dDate", "cTime"});
  // A second argument is accepted and ignored, as callers pass one.
  r.bind("GETTEXTEDI", [](std::string_view text, const Value&) { return GETTEXTEDI(text); },
         {"cText", {"xIgnored", Value()}});
  r.bind("SETTEXTEDI", [](std::string_view text, const Value&) { return SETTEXTEDI(text); },
         {"cText", {"xIgnored", Value()}});
  r.bind("SETTEXTEDIEXTERN", &SETTEXTEDIEXTERN, {"cText"});
}

void registerCodeFunctions(platform::FunctionRegistry& r) {
  r.bind("GetNewCodeType", &GetNewCodeType, {"aProd", "aAddProd", "lCTO"});
  r.bind("GETOLDADDONCODE", &GETOLDADDONCODE, {"aCode"});
}

}  // namespace

void registerEdifactFunctions(platform::FunctionRegistry& r) {
  registerSegmentFunctions(r);
  registerCodeFunctions(r);
  registerEdiOrderMethods();
}

}  // namespace orv::formats::edifact
