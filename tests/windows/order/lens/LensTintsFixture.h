#pragma once
// The lens page with products on both sides for the tint, coating, filter
// and diameter lists: catalogue rows as the product readers build them,
// lists filled as the lens type choice fills them, and the option and
// product reads answered by the test.
#include <algorithm>
#include <string>
#include <vector>

#include "LensFixture.h"
#include "catalogue/LensProduct.h"
#include "catalogue/OptionProduct.h"
#include "platform/runtime/Value.h"

namespace orv::windows::order::test {

using platform::Value;

// A tint row: option code, description, flags 4 to 6 "0", tint code
// (element 7), colour-type code (element 10).
inline Value tintRow(const std::string& code, const std::string& text, const std::string& colourType = "") {
  return Value::newArray({Value("O" + code), Value(text), Value(""), Value("0"), Value("0"), Value("0"),
                          Value(code), Value(""), Value(""), Value(colourType)});
}
inline Value coatRow(const std::string& code, const std::string& text) {
  return Value::newArray({Value(code), Value(text), Value(""), Value("0"), Value("0"), Value("0")});
}
inline platform::ArrayPtr rowsOf(std::vector<Value> rows) {
  return std::make_shared<platform::Array>(std::move(rows));
}
// {key, text} entries for a list.
inline Value entries(const std::vector<std::string>& keys) {
  std::vector<Value> out;
  for (const std::string& k : keys) out.push_back(Value::newArray({Value(k), Value(k + " text")}));
  return Value::newArray(std::move(out));
}

inline std::vector<std::string> keysOf(const ui::XG_DesignComboBox* box) {
  std::vector<std::string> out;
  for (const Value& k : box->aKey) out.push_back(k.isText() ? k.text() : "?");
  return out;
}
inline std::string keyOf(const ui::XG_DesignComboBox* box) {
  const Value k = box->getKey();
  return k.isText() ? k.text() : "?";
}
inline int count(const std::vector<std::string>& calls, const std::string& call) {
  return static_cast<int>(std::count(calls.begin(), calls.end(), call));
}

// The readers put back when the test ends.
struct ReaderScope {
  ReaderScope() : option(Lens::tintOptionReader()), product(Lens::tintProductReader()) {}
  ~ReaderScope() {
    Lens::tintOptionReader() = option;
    Lens::tintProductReader() = product;
  }
  Lens::TintOptionReader option;
  Lens::TintProductReader product;
};

struct TintPage {
  explicit TintPage(const std::string& lensIni = editionIni("")) : env(lensIni) {
    // Gradient tints are the codes starting with "G"; no catalogue is read.
    Lens::tintOptionReader() = [](catalogue::OptionProduct& o, const std::string&, const std::string& code,
                                  bool) { o.lGradient = !code.empty() && code[0] == 'G'; };
    Lens::tintProductReader() = [this](catalogue::LensProduct&, const std::string&, const std::string& lens,
                                       const std::string&, const std::string& filter) {
      reads.push_back(lens + "/" + filter);
      return false;
    };
  }

  // The page with a lens product on each side.
  RecordingLens& page() {
    RecordingLens& p = env.page();
    if (!env.order->oProductR) env.order->oProductR = std::make_shared<catalogue::LensProduct>("R");
    if (!env.order->oProductL) env.order->oProductL = std::make_shared<catalogue::LensProduct>("L");
    return p;
  }
  catalogue::LensProduct& right() { return *env.order->oProductR; }
  catalogue::LensProduct& left() { return *env.order->oProductL; }

  // Both sides ordered with a lens type each (the same code gives the same type).
  void lensTypes(const std::string& r, const std::string& l) {
    RecordingLens& p = page();
    p.lRight->setData(true);
    p.lLeft->setData(true);
    p.LensTypeR->FillArray(entries({r, "OTHERR"}), true, Value(r));
    p.LensTypeL->FillArray(entries({l, "OTHERL"}), true, Value(l));
  }
  // A side's product with these tints and coatings, its lists filled from them.
  void offer(const std::string& side, std::vector<Value> tints, std::vector<Value> coats) {
    RecordingLens& p = page();
    catalogue::LensProduct& prod = side == "R" ? right() : left();
    prod.aTint = rowsOf(tints);
    prod.aTintChk = rowsOf(tints);
    prod.aCoat = rowsOf(coats);
    prod.aCoatChk = rowsOf(coats);
    std::vector<Value> tintEntries, coatEntries;
    for (const Value& t : tints) tintEntries.push_back(Value::newArray({(*t.array())[6], (*t.array())[1]}));
    for (const Value& c : coats) coatEntries.push_back(Value::newArray({(*c.array())[0], (*c.array())[1]}));
    (side == "R" ? p.TintR : p.TintL)->FillArray(Value::newArray(tintEntries), true);
    (side == "R" ? p.CoatR : p.CoatL)->FillArray(Value::newArray(coatEntries), true);
  }

  ReaderScope readers;
  LensEnv env;
  std::vector<std::string> reads;
};

}  // namespace orv::windows::order::test
