#include "catalogue/LensProductSupport.h"

#include <algorithm>

#include "catalogue/LensProduct.h"
#include "config/Settings.h"
#include "config/TIniFile.h"
#include "data/ValueConvert.h"
#include "platform/Number.h"
#include "platform/Pub.h"
#include "platform/Text.h"

namespace orv::catalogue::lensdetail {

using platform::Array;
using platform::ArrayPtr;
using platform::Value;

namespace {
const config::TIniFile* ini(const std::shared_ptr<config::TIniFile>& p) { return p.get(); }
}  // namespace

std::vector<std::string> lensIniArray(std::string_view section, std::string_view key, std::string_view def) {
  const auto* i = ini(pub().oLensIni);
  if (i) return i->getArray(section, key, ";", def);
  std::vector<std::string> out;
  std::string piece;
  for (char c : def) {
    if (c == ';') {
      out.push_back(piece);
      piece.clear();
    } else {
      piece += c;
    }
  }
  if (!def.empty()) out.push_back(piece);
  return out;
}

ArrayPtr newArray() { return std::make_shared<Array>(); }

ArrayPtr pair(double x, double y) { return std::make_shared<Array>(Array{Value(x), Value(y)}); }

ArrayPtr texts(std::initializer_list<std::string> items) {
  auto a = newArray();
  for (const std::string& s : items) a->push_back(Value(s));
  return a;
}

ArrayPtr copyArray(const ArrayPtr& a) {
  if (!a) return nullptr;
  auto out = newArray();
  out->reserve(a->size());
  for (const Value& v : *a) out->push_back(v.isArray() ? Value(copyArray(v.array())) : v);
  return out;
}

Value copyOf(const Value& v) { return v.isArray() ? Value(copyArray(v.array())) : v; }

std::string at(const Array& row, std::size_t i) {
  if (i == 0 || i > row.size() || !row[i - 1].isText()) return {};
  return row[i - 1].text();
}

std::string at(const Value& row, std::size_t i) {
  return row.isArray() ? at(*row.array(), i) : std::string();
}

std::string text(const data::RecordPtr& r, std::string_view field) {
  return r ? text(r->get(field)) : std::string();
}

// Texts without trailing blanks, as the SQL layer delivers them, so both
// stores give the same values; numbers as plain text, everything else (a
// null column) as the empty text.
std::string text(const data::RecordValue& v) {
  if (v.isText()) return platform::trimRight(v.text());
  return v.isNumber() ? data::numberPlain(v.number()) : std::string();
}

double number(std::string_view t) { return platform::leadingNumber(t); }

std::string individualType(const std::string& individual, const std::string& label) {
  const std::string list = config::individualSettings().text("INDIVIDUAL", "TYPE");
  const std::string type = platform::allTrim(individual);
  std::string full = type + platform::allTrim(label);
  if (platform::codeInList(full, list)) return full;
  return platform::codeInList(type, list) ? type : std::string();
}

void blankDecentration(LensProduct& p, const std::string& diam, double fittingHeight) {
  const std::string h1 = diam.substr(0, std::min<std::size_t>(2, diam.size()));
  const std::string h2 = diam.size() > 2 ? diam.substr(2, 2) : std::string();
  if (h1 == h2 || number(h2) == 0) return;
  const double x = (p.cSide == "L" ? -1 : 1) * (number(h2) - number(h1)) / 2;
  p.aBCOC = pair(x, 0);
  if (p.cRefSV == "SG") p.aBCSG = pair(x, fittingHeight);
}

Value toValue(const data::RecordValue& v) { return data::toValue(v); }

ArrayPtr rowToArray(const data::RecordRow& row) {
  auto a = newArray();
  a->reserve(row.size());
  for (const data::RecordValue& v : row) a->push_back(Value(text(v)));
  return a;
}

}  // namespace orv::catalogue::lensdetail
