#include "util/FileNameTemplate.h"

#include <cmath>
#include <cstdio>
#include <functional>

#include "config/SplitText.h"
#include "platform/Clock.h"
#include "platform/NoCase.h"
#include "platform/Number.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "platform/UniqueFileName.h"
#include "platform/runtime/FunctionRegistry.h"
#include "platform/runtime/Object.h"
#include "util/Barcode.h"

namespace orv::util {
using config::SPLITTEXT;

namespace {

// Left-padded with "0" to n, cut to its first n characters; "" for n <= 0.
std::string padded(const std::string& v, long n) {
  if (n <= 0) return {};
  auto len = static_cast<size_t>(n);
  if (v.size() >= len) return v.substr(0, len);
  return std::string(len - v.size(), '0') + v;
}

// A value from an order or another program without what would leave the
// folder; template values keep the other characters (removeInvalid decides).
std::string withoutPathParts(std::string_view raw) {
  std::string v;
  for (char c : platform::allTrim(raw)) {
    const bool control = static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
    if (c != '/' && c != '\\' && c != ':' && !control) v += c;
  }
  for (size_t p; (p = v.find("..")) != std::string::npos;) v.erase(p, 2);
  // A leading dot would make a hidden file, or a name the folder's own entries share.
  v.erase(0, v.find_first_not_of('.'));
  return v;
}

std::string threeWay(const std::string& v, long n) {
  if (n > 0) return padded(v, n);
  if (n < 0) {
    auto len = static_cast<size_t>(-n);
    return padded(v.size() > len ? v.substr(v.size() - len) : v, -n);
  }
  return v;
}

std::string twoWay(const std::string& v, long n) { return n > 0 ? padded(v, n) : v; }

struct Tag {
  std::string text;   // the whole tag, both "#" included
  std::string param;  // between the ";" of the opening and the closing "#"
  long n = 0;
};

// The first tag of a parameterised kind, or nothing (also without closing "#").
bool findTag(const std::string& name, std::string_view opening, bool withParam, Tag& tag) {
  size_t p1 = name.find(opening);
  if (p1 == std::string::npos) return false;
  size_t p3;
  if (withParam) {
    size_t p2 = name.find(';', p1);
    p3 = name.find('#', p2);
    if (p3 == std::string::npos) return false;
    tag.param = name.substr(p2 + 1, p3 - p2 - 1);
    tag.n = static_cast<long>(platform::leadingNumber(tag.param));
  } else {
    p3 = name.find('#', p1 + 1);
    if (p3 == std::string::npos) return false;
  }
  tag.text = name.substr(p1, p3 - p1 + 1);
  return true;
}

}  // namespace

std::string safeValue(std::string_view raw, std::string_view fallback) {
  std::string v;
  for (char c : withoutPathParts(raw)) {
    const bool control = static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
    if (!control && std::string_view("<>\"|?*").find(c) == std::string_view::npos) v += c;
  }
  v = platform::allTrim(v);
  return platform::isPlainFileName(v) ? v : std::string(fallback);
}

std::string VQ_CREATEFILENAME(std::string_view directory, std::string_view tmpl, const FileNameValues& in) {
  const std::string ordNumb = withoutPathParts(in.ordNumb), reference = withoutPathParts(in.reference),
                    ordNumbH = withoutPathParts(in.ordNumbH), side = withoutPathParts(in.side),
                    custNumb = withoutPathParts(in.custNumb), ordNumbS = withoutPathParts(in.ordNumbS),
                    orderSide = withoutPathParts(in.orderSide), ffFormat = withoutPathParts(in.ffFormat),
                    delvNumb = withoutPathParts(in.delvNumb), jobtray = withoutPathParts(in.jobtray),
                    ordNumbX = withoutPathParts(in.ordNumbX), custNumbX = withoutPathParts(in.custNumbX);
  const bool left = in.side == "L";
  const platform::LocalTime now = platform::localNow();
  const std::string ymd = (in.date.empty() ? now.date : in.date).dtos();
  const std::string hhmmss = platform::timeStamp(now.secondsOfDay());

  std::string name(tmpl);
  const std::pair<const char*, std::string> plain[] = {
      {"#ORDNUMB#", padded(ordNumb, 8)},
      {"#ORDNUMBS#", padded(ordNumbS, 8)},
      {"#ORDNUMBX#", padded(ordNumbX, 8)},
      {"#DATE#", ymd},
      {"#YYYY#", ymd.substr(0, 4)},
      {"#MM#", ymd.substr(4, 2)},
      {"#TIME#", hhmmss},
      {"#hhmm#", hhmmss.substr(0, 4)},
      {"#REFERENCE#", reference},
      {"#SIDE#", side},
      {"#ORDERSIDE#", orderSide},
      {"#FFFORMAT#", ffFormat},
      {"#CUSTNUMB#", padded(custNumb, 7)},
      {"#CUSTNUMBX#", padded(custNumbX, 7)},
      {"#CALCFLAG#", in.calcFlag >= 0 ? "_C" : ""},
      {"#DELVNUMB#", delvNumb},
      {"#ORDNUMBH#", ordNumbH.size() > 8 ? ordNumbH : padded(ordNumbH, 8)},
  };
  for (const auto& [placeholder, value] : plain) name = platform::strTran(name, placeholder, value);

  struct Kind {
    const char* opening;
    bool withParam;
    std::function<std::string(const Tag&)> value;
  };
  const std::string luhn = CALCCHECKSUMLUHN(ordNumbH + "0");
  const Kind kinds[] = {
      {"#ORDNUMBH;", true, [&](const Tag& t) { return threeWay(ordNumbH, t.n); }},
      {"#ORDNUMBHLUHN;", true, [&](const Tag& t) { return threeWay(luhn, t.n); }},
      {"#ORDNUMBS;", true, [&](const Tag& t) { return twoWay(ordNumbS, t.n); }},
      {"#ORDNUMB;", true, [&](const Tag& t) { return twoWay(ordNumb, t.n); }},
      {"#ORDNUMBX;", true, [&](const Tag& t) { return twoWay(ordNumbX, t.n); }},
      {"#CUSTNUMB;", true, [&](const Tag& t) { return twoWay(custNumb, t.n); }},
      {"#CUSTNUMBX;", true, [&](const Tag& t) { return twoWay(custNumbX, t.n); }},
      {"#DELVNUMB;", true, [&](const Tag& t) { return threeWay(delvNumb, t.n); }},
      {"#SIDENUMBER#", false, [&](const Tag&) { return std::string(left ? "1" : "0"); }},
      {"#SIDENUMBERXUH#", false, [&](const Tag&) { return std::string(left ? "2" : "1"); }},
      {"#SIDE;", false,
       [&](const Tag& t) {
         std::string inner;
         for (char c : t.text)
           if (c != '#') inner += c;
         std::vector<std::string> parts = SPLITTEXT(inner, ";", true, 3);
         return parts[left ? 2 : 1];
       }},
      {"#SIDETEXT;", true,
       [&](const Tag& t) {
         if (platform::upperAscii(t.param) == "EN") return std::string(left ? "Left" : "Right");
         return std::string(left ? "Links" : "Rechts");
       }},
      {"#JOBTRAY;", true, [&](const Tag& t) { return threeWay(jobtray, t.n); }},
      {"#SEQ;", true,
       [&](const Tag& t) {
         long digits = t.n > 0 ? t.n : 2;
         char buf[64];
         std::snprintf(buf, sizeof buf, "%0*lld", static_cast<int>(std::min(digits, 40L)),
                       static_cast<long long>(std::llround(in.sequence)));
         return std::string(buf);
       }},
  };
  for (const Kind& k : kinds) {
    // The two plain side numbers sit among the parameterised kinds in the
    // fixed order; they replace every occurrence like the others.
    if (!k.withParam && std::string_view(k.opening).back() == '#') {
      name = platform::strTran(name, k.opening, k.value({}));
      continue;
    }
    Tag tag;
    if (findTag(name, k.opening, k.withParam, tag)) name = platform::strTran(name, tag.text, k.value(tag));
  }

  if (in.removeInvalid) {
    std::string kept;
    for (char c : name)
      if (std::string_view("/\\:*?<>|\"").find(c) == std::string_view::npos) kept += c;
    name = kept;
  }

  if (name.find("#UNIQUE#") != std::string::npos) {
    name = platform::strTran(name, "#UNIQUE#", "");
    size_t dot = name.find('.');
    std::string base = dot == std::string::npos ? name : name.substr(0, dot);
    std::string ext = dot == std::string::npos ? std::string() : name.substr(dot);
    return platform::uniqueFileName(directory, base, ext);
  }
  return std::string(directory) + name;
}

std::string VQ_CREATEREFERENCE(std::string_view tmpl, const OrderReferenceValues& o) {
  const std::string ordNumb = platform::allTrim(o.cOrdNumb), ordNumbH = platform::allTrim(o.cOrdNumbH),
                    custNumb = platform::allTrim(o.cCustNumb);
  const platform::LocalTime now = platform::localNow();
  std::string name(tmpl);
  name = platform::strTran(name, "#ORDNUMB#", ordNumb);
  name = platform::strTran(name, "#ORDNUMBH#", ordNumbH);
  name = platform::strTran(name, "#DATE#", platform::dateToText(now.date));
  name = platform::strTran(name, "#TIME#", platform::timeText(now.secondsOfDay()));
  name = platform::strTran(name, "#REFERENCE#", platform::allTrim(o.cReference));
  name = platform::strTran(name, "#CUSTNUMB#", custNumb);
  const std::pair<const char*, const std::string*> kinds[] = {
      {"#ORDNUMBH;", &ordNumbH}, {"#ORDNUMB;", &ordNumb}, {"#CUSTNUMB;", &custNumb}};
  for (const auto& [opening, value] : kinds) {
    Tag tag;
    if (findTag(name, opening, true, tag)) name = platform::strTran(name, tag.text, padded(*value, tag.n));
  }
  return name;
}

void registerFileNameTemplateFunctions(platform::FunctionRegistry& r) {
  using std::string;
  r.bind("safeValue", &safeValue, {"cValue", {"cDefault", ""}});
  r.bind("VQ_CREATEFILENAME",
         [](std::string_view dir, std::string_view tmpl, string ordNumb, string reference, string ordNumbH,
            string side, string custNumb, string ordNumbS, double calcFlag, string orderSide, string ffFormat,
            double sequence, platform::Date date, string delvNumb, string jobtray, string ordNumbX,
            string custNumbX, bool removeInvalid) {
           return VQ_CREATEFILENAME(
               dir, tmpl,
               FileNameValues{std::move(ordNumb), std::move(reference), std::move(ordNumbH), std::move(side),
                              std::move(custNumb), std::move(ordNumbS), calcFlag, std::move(orderSide),
                              std::move(ffFormat), sequence, date, std::move(delvNumb), std::move(jobtray),
                              std::move(ordNumbX), std::move(custNumbX), removeInvalid});
         },
         {"cDir",
          "cTemplate",
          {"cOrdNumb", ""},
          {"cReference", ""},
          {"cOrdNumbH", ""},
          {"cSide", ""},
          {"cCustNumb", ""},
          {"cOrdNumbS", ""},
          {"nCalcFlag", 0},
          {"cOrderSide", ""},
          {"cFFFormat", ""},
          {"nSeq", 1},
          "dDate",
          {"cDelvNumb", ""},
          {"cJobtray", ""},
          {"cOrdNumbX", ""},
          {"cCustNumbX", ""},
          {"lRemove", false}});
  // The order's members by name; a missing one reads as "".
  r.bind("VQ_CREATEREFERENCE",
         [](std::string_view tmpl, const platform::Value& order) {
           auto member = [&order](std::string_view name) {
             platform::EvalResult m = platform::getMember(order, name);
             return m.ok() ? m.value.text() : std::string();
           };
           return VQ_CREATEREFERENCE(
               tmpl, {member("cOrdNumb"), member("cOrdNumbH"), member("cReference"), member("cCustNumb")});
         },
         {"cTemplate", "oOrder"});
}

}  // namespace orv::util
