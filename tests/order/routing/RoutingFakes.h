#pragma once
// A routing log that keeps its lines, a query that records its statements,
// and orders built in a line.
#include <string>
#include <utility>
#include <vector>

#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "order/routing/RoutingSupport.h"
#include "platform/runtime/Value.h"
#include "production/record/Production_Header.h"

namespace orv::test {

struct RecordingLog : order::routing::RoutingLog {
  void Log(const std::string& text, int level) override { lines.emplace_back(text, level); }
  // The texts of one level, in order.
  std::vector<std::string> at(int level) const {
    std::vector<std::string> out;
    for (const auto& [t, l] : lines)
      if (l == level) out.push_back(t);
    return out;
  }
  std::vector<std::pair<std::string, int>> lines;
};

struct RecordingQuery {
  struct Call {
    std::string statement;
    std::vector<data::RecordValue> params;
  };
  // Rows handed back to every call; no row stands for a failed statement.
  data::RecordRows answer;
  std::vector<Call> calls;
  order::routing::RoutingQuery fn() {
    return [this](const std::string& s, const std::vector<data::RecordValue>& p) {
      calls.push_back({s, p});
      return answer;
    };
  }
  static data::RecordRows count(double n) { return {{data::RecordValue(n)}}; }
};

struct Slot {
  std::string code, type;
};

inline void setSlots(order::Order_Side& side, const std::vector<Slot>& slots) {
  side.aCode = std::make_shared<platform::Array>(20);
  for (size_t i = 0; i < slots.size(); ++i)
    (*side.aCode)[i] = platform::Value::newArray({slots[i].code, slots[i].type, ""});
}

// An order of both sides, each with a lens and a coating.
inline std::shared_ptr<order::Order_Header> bothSidesOrder() {
  auto o = std::make_shared<order::Order_Header>();
  o->clear();  // makes the sides
  o->cOrdNumbH = "J100";
  o->cCustNumb = "1001";
  o->cBranch = "BR1";
  o->cRecType = "N";
  o->dEntryDate = platform::Date::fromYmd(2026, 12, 14);  // a Monday
  o->cEntryTime = "07:45:10";
  for (auto* s : {o->oSideR.get(), o->oSideL.get()}) {
    s->lOrder = true;
    s->cStock = "R";
    setSlots(*s, {{"L1", "01"}, {"C1", "03"}});
  }
  o->oSideR->cRL = "R";
  o->oSideL->cRL = "L";
  return o;
}

}  // namespace orv::test
