#include "formats/exchange/JqxOrderXml.h"

#include <cmath>

#include "individual/Individual_Side.h"
#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "platform/Number.h"
#include "platform/Text.h"
#include "platform/runtime/FunctionRegistry.h"
#include "util/XmlTree.h"

namespace orv::formats::exchange {

using platform::Value;

namespace {

// The component list holds 20 entries.
constexpr int kCodeEntries = 20;

const Value* child(const Value* node, std::string_view name) {
  return node ? util::xmlChild(*node, name) : nullptr;
}

std::optional<std::string> text(const Value* node, std::string_view name) {
  return util::xmlLeafText(child(node, name));
}

std::optional<double> number(const Value* node, std::string_view name) {
  const auto t = text(node, name);
  if (!t) return std::nullopt;
  return platform::leadingNumber(*t);
}

std::string threeDigits(double n) { return platform::padL(std::to_string(std::llround(n)), 3, '0'); }

void append(order::Order_Side& side, int& count, const std::string& code, const char* type) {
  if (count >= kCodeEntries || !side.aCode) return;
  ++count;
  if (side.aCode->size() < static_cast<size_t>(count)) side.aCode->resize(static_cast<size_t>(count));
  (*side.aCode)[static_cast<size_t>(count - 1)] =
      Value(std::make_shared<platform::Array>(platform::Array{Value(code), Value(type), Value(code)}));
}

}  // namespace

void CHECKOPTION(order::Order_Side& side, const std::string& code, int& count) {
  const auto baseCurve = [&](double curve) {
    if (side.oIndividSide) side.oIndividSide->nBaseCur = curve;
    side.nBasCurv = curve;
  };
  if (code == "102") {
    append(side, count, code, "20");
    side.lCTO = true;
  } else if (code == "103") {
    baseCurve(3);
  } else if (code == "105") {
    baseCurve(5);
  } else if (code == "106") {
    baseCurve(6);
  } else if (code == "108") {
    baseCurve(8);
  } else {
    append(side, count, code, "??");
  }
}

bool JQX_GETORDERXMLSIDE(order::Order_Header&, order::Order_Side& side, const Value* lens,
                         const Value* refraction, const Value* frame, const Value* tracer,
                         const Value* individual) {
  const std::string sideName = side.cRL == "R" ? "right" : "left";
  const std::string letter = side.cRL;
  int count = 1;
  if (lens) {
    if (const auto code = text(lens, "code"); code && side.aCode && !side.aCode->empty()) {
      const std::string c = platform::allTrim(*code);
      (*side.aCode)[0] =
          Value(std::make_shared<platform::Array>(platform::Array{Value(c), Value("01"), Value(c)}));
    }
    for (const auto& [name, type] : {std::pair{"color", "02"}, std::pair{"coating", "03"}})
      if (const auto code = text(child(lens, name), "code"))
        append(side, count, platform::allTrim(*code), type);
    for (const char* name : {"options1", "options2"})
      if (const auto code = text(child(lens, name), "code"))
        CHECKOPTION(side, platform::allTrim(*code), count);
  }
  if (const Value* r = child(refraction, sideName)) {
    if (const auto sphere = text(r, "sphere")) {
      side.nSphere = platform::leadingNumber(*sphere);
      if (sphere->empty()) side.lSphere = false;
    }
    if (const Value* cyl = child(r, "cylinder")) {
      if (const auto n = number(cyl, "power")) side.nCylinder = *n;
      if (const auto n = number(cyl, "axis")) side.cAxis = threeDigits(*n);
    }
    if (const auto n = number(r, "addition")) side.nAddition = *n;
    if (const auto n = number(r, "prism")) side.nPrism1 = *n;
    if (const auto n = number(r, "base")) side.cBase1 = threeDigits(*n);
  }
  if (const Value* diameter = child(lens, "diameter")) {
    side.cForm = "R";
    if (const Value* d = child(diameter, sideName)) {
      if (const auto n = number(d, "value1")) side.nDM1 = *n;
      if (const auto n = number(d, "value2")) side.nDM2 = *n;
      if (text(d, "elliptic") == std::optional<std::string>("1")) {
        side.cForm = "O";
        side.nDM3 = side.nDM1 - 10;
      }
    }
  }
  if (frame) {
    if (const auto n = number(frame, letter + "PD")) side.nPD = *n;
    if (const auto n = number(frame, letter + "Hoehe")) side.nDH = *n;
    if (const auto n = number(frame, "BorderThickness")) side.nMinEdg = *n;
    if (const auto n = number(frame, "Mindestranddicke"); n && side.nMinEdg == 0) side.nMinEdg = *n;
    if (number(frame, "UseMDO") == std::optional<double>(1)) {
      side.lCTO = true;
      bool has102 = false;
      for (int i = 0; i < count && side.aCode && i < static_cast<int>(side.aCode->size()); ++i) {
        const Value& e = (*side.aCode)[static_cast<size_t>(i)];
        if (e.isArray() && !e.array()->empty() && (*e.array())[0].text() == "102") {
          has102 = true;
          break;
        }
      }
      if (!has102) append(side, count, "102", "20");
    }
  }
  if (tracer) {
    if (const auto n = number(tracer, "PdR" + letter); n && side.nPD == 0) side.nPD = *n;
    if (const auto n = number(tracer, "Hoehe" + letter); n && side.nDH == 0) side.nDH = *n;
    if (const auto n = number(tracer, "Mindestranddicke"); n && side.nMinEdg == 0) side.nMinEdg = *n;
  }
  if (individual && side.oIndividSide) {
    individual::Individual_Side& ind = *side.oIndividSide;
    if (const auto n = number(individual, "ReadDistance")) ind.nObjectDist = *n / 10;
    if (const auto n = number(individual, "HSA")) ind.nCVD = *n;
    if (const auto n = number(individual, "FSW")) {
      ind.nFaceForm = *n;
      ind.lFaceForm = true;
    }
    if (const auto n = number(individual, "Inklin")) {
      ind.nPanto = *n;
      ind.lPanto = true;
    }
  }
  return true;
}

void registerJqxOrderXmlFunctions(platform::FunctionRegistry& r) {
  r.bind("CHECKOPTION",
         [](const Value& side, const std::string& code, Value& count) {
           auto s = std::dynamic_pointer_cast<order::Order_Side>(side.object());
           if (!s) return;
           int n = static_cast<int>(count.number());
           CHECKOPTION(*s, code, n);
           count = Value(n);
         },
         {"oSide", "cOption", "nCount"});
  r.bind("JQX_GETORDERXMLSIDE",
         [](const Value& order, const Value& side, const Value& lens, const Value& refraction,
            const Value& frame, const Value& tracer, const Value& individual) {
           auto o = std::dynamic_pointer_cast<order::Order_Header>(order.object());
           auto s = std::dynamic_pointer_cast<order::Order_Side>(side.object());
           const auto node = [](const Value& v) { return v.isArray() ? &v : nullptr; };
           return o && s ? JQX_GETORDERXMLSIDE(*o, *s, node(lens), node(refraction), node(frame),
                                               node(tracer), node(individual))
                         : true;
         },
         {"oOrder", "oSide", "oLens", "oRefraction", "oFrame", "oTracer", "oIndividual"});
}

}  // namespace orv::formats::exchange
