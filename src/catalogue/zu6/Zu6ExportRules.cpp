#include "catalogue/zu6/Zu6ExportRules.h"

#include <cmath>
#include <map>

#include "config/Memofield.h"
#include "platform/Number.h"
#include "platform/Text.h"

namespace orv::catalogue::zu6 {
using data::RecordRow;
using data::RecordRows;
using data::RecordValue;
using platform::allTrim;
using platform::leadingNumber;

namespace {

// Lens-type row columns (1-based) as the export selects them.
constexpr size_t kTypeLensCode = 2, kTypeStock = 7, kTypeForm = 10, kTypeMinDiam = 12, kTypeType1 = 47,
                 kTypeType2 = 48, kTypeIndividual = 52, kTypeRes3 = 57, kTypeSpecial = 60;
// Range rows: every column of sales_lensrange.
constexpr size_t kRangeLensCode = 2, kRangeDiam1 = 3, kRangeDiam2 = 4, kRangeCribType = 6;
// Option rows: every column of sales_option; a tint of none with a
// photochromic value makes a colour group.
constexpr size_t kOptionCode = 2, kOptionTint = 12, kOptionPhoto = 13;
// Price rows: the columns of the price statement.
constexpr size_t kPriceCompCode = 5, kPriceDiam1 = 7, kPriceDiam2 = 8, kPricePrice1 = 31;
// Geometry rows.
enum Geo : size_t {
  kGeoLensCode = 1,
  kGeoGroup,
  kGeoSType,
  kGeoSDiam,
  kGeoSegHeight,
  kGeoSegUppRad,
  kGeoSegLowRad,
  kGeoPrpX,
  kGeoPrpY,
  kGeoLrpX,
  kGeoLrpY,
  kGeoNrpX1,
  kGeoNrpY1,
  kGeoDrpX,
  kGeoDrpY,
  kGeoErpX,
  kGeoErpY,
  kGeoNrpX2,
  kGeoNrpY2
};

std::string text(const RecordRow& row, size_t column) {
  return column >= 1 && column <= row.size() ? row[column - 1].text() : std::string();
}
double number(const RecordRow& row, size_t column) {
  if (column < 1 || column > row.size()) return 0;
  const RecordValue& v = row[column - 1];
  return v.isNumber() ? v.number() : leadingNumber(v.text());
}
// The list's Descr: second to last of a list-mode row.
std::string listDescr(const RecordRow& row) { return row.size() >= 2 ? row[row.size() - 2].text() : ""; }

// A record of one layout with its fields reached by name.
class Fields {
 public:
  explicit Fields(const Zu6Fields& layout) : layout_(layout) {}
  size_t at(std::string_view name) const {
    for (size_t i = 0; i < layout_.size(); ++i)
      if (layout_[i].name == name) return i;
    return layout_.size();
  }
  // A name the layout lacks reaches a scratch cell, never another field.
  std::string& operator()(Zu6Cells& r, std::string_view name) const {
    const size_t i = at(name);
    if (r.size() < layout_.size()) r.resize(layout_.size());
    if (i < r.size()) return r[i];
    scratch_.clear();
    return scratch_;
  }
  Zu6Cells blank() const { return Zu6Cells(layout_.size()); }
  int width(std::string_view name) const {
    const size_t i = at(name);
    return i < layout_.size() ? layout_[i].width : 0;
  }

 private:
  const Zu6Fields& layout_;
  mutable std::string scratch_;
};

// The prices of a price row (Price1 to Price4) as the catalogue holds them:
// whole hundredths of the currency, right-aligned.
void putPrices(const Fields& f, Zu6Cells& r, const RecordRow& row) {
  static const char* const names[] = {"PRICE1", "PRICE2", "PRICE3", "PRICE4"};
  for (size_t n = 0; n < 4; ++n)
    f(r, names[n]) = platform::numberToText(platform::roundHalfAway(number(row, kPricePrice1 + n) * 100, 0),
                                            f.width(names[n]), 0);
}

// A difference in millimetres written as hundredths, right-aligned.
std::string hundredths(const Fields& f, std::string_view field, double value) {
  return platform::numberToText(platform::roundHalfAway(value * 100, 0), f.width(field), 0);
}

void say(const std::function<void(const std::string&)>& status, const char* text) {
  if (status) status(text);
}

}  // namespace

const Zu6Fields& zu6ExportLayout(Zu6Record record) {
  static const Zu6Dictionary d = zu6Dictionary(Zu6Layout::Base, Zu6FrameSettings{});
  return d[record];
}

Zu6ExportRecords buildZu6ExportRecords(Zu6ExportRows& rows, const Zu6ExportSwitches& sw,
                                       const std::function<void(const std::string&)>& status) {
  Zu6ExportRecords out;
  const Fields lt(zu6ExportLayout(Zu6Record::LensType)), lr(zu6ExportLayout(Zu6Record::LensRange)),
      lp(zu6ExportLayout(Zu6Record::LensPrice)), lg(zu6ExportLayout(Zu6Record::LensGeo)),
      op(zu6ExportLayout(Zu6Record::Options)), oc(zu6ExportLayout(Zu6Record::OptionsColor)),
      cb(zu6ExportLayout(Zu6Record::Combination)), opp(zu6ExportLayout(Zu6Record::OptionsPrice)),
      ex(zu6ExportLayout(Zu6Record::Extension));

  out.lensTypes = TRANSFORM2ARRAY(rows.lensTypes, "SALES_LENSTYPE", zu6ExportLayout(Zu6Record::LensType));
  out.ranges = TRANSFORM2ARRAY(rows.ranges, "SALES_LENSRANGE", zu6ExportLayout(Zu6Record::LensRange));
  out.options = TRANSFORM2ARRAY(rows.options, "SALES_OPTION", zu6ExportLayout(Zu6Record::Options));
  if (sw.combiInPlace) {
    TRANSFORM2ARRAYCOMBI(rows.combinations, "SALES_COMBINATION", zu6ExportLayout(Zu6Record::Combination));
    out.combinations.reserve(rows.combinations.size());
    for (RecordRow& r : rows.combinations) {
      Zu6Cells cells;
      for (RecordValue& v : r) cells.push_back(std::move(v.textRef()));
      out.combinations.push_back(std::move(cells));
    }
    rows.combinations.clear();
  } else {
    out.combinations =
        TRANSFORM2ARRAY(rows.combinations, "SALES_COMBINATION", zu6ExportLayout(Zu6Record::Combination));
  }
  if (sw.prices) {
    out.prices = TRANSFORM2ARRAY(rows.lensPrices, "SALES_PRICE", zu6ExportLayout(Zu6Record::LensPrice));
    out.optionPrices =
        TRANSFORM2ARRAY(rows.optionPrices, "SALES_PRICE", zu6ExportLayout(Zu6Record::OptionsPrice));
  }

  if (sw.listMode) {
    say(status, "Update lens  ...");
    for (size_t i = 0; i < rows.lensTypes.size(); ++i)
      if (!listDescr(rows.lensTypes[i]).empty())
        lt(out.lensTypes[i], "DESCR") = allTrim(listDescr(rows.lensTypes[i]));
  }

  say(status, "Update range  ...");
  for (size_t i = 0; i < rows.ranges.size(); ++i) {
    const RecordRow& row = rows.ranges[i];
    const std::string diam1 = text(row, kRangeDiam1), diam2 = text(row, kRangeDiam2);
    const double d2 = leadingNumber(diam2);
    lr(out.ranges[i], "DIAM") = d2 > 0 && d2 != leadingNumber(diam1) ? diam1 + diam2 : diam1;
    const RecordRow* type = nullptr;
    for (const RecordRow& t : rows.lensTypes)
      if (allTrim(text(t, kTypeLensCode)) == allTrim(text(row, kRangeLensCode))) {
        type = &t;
        break;
      }
    if (type) {
      lr(out.ranges[i], "STOCK") = text(*type, kTypeStock);
      // The catalogue keeps minimum diameters in the ranges: a sales lens
      // type without one does not blank the range's own.
      if (!allTrim(text(*type, kTypeMinDiam)).empty())
        lr(out.ranges[i], "MINDIAM") = text(*type, kTypeMinDiam);
    }
    const std::string crib = text(row, kRangeCribType);
    if (crib == "A" && type) {
      const std::string form = allTrim(text(*type, kTypeForm));
      auto elliptic = [](char c) { return c == 'O' ? "E" : c == 'F' ? "F" : ""; };
      for (size_t c = 0; c < form.size(); ++c) {
        if (c == 0) {
          lr(out.ranges[i], "ELLIPTIC") = elliptic(form[c]);
        } else {
          Zu6Cells copy = out.ranges[i];
          lr(copy, "ELLIPTIC") = elliptic(form[c]);
          out.ranges.push_back(std::move(copy));
        }
      }
    } else if (crib == "O") {
      lr(out.ranges[i], "ELLIPTIC") = "E";
    }
  }

  if (sw.listMode) {
    say(status, "Update Option  ...");
    for (size_t i = 0; i < rows.options.size(); ++i)
      if (!listDescr(rows.options[i]).empty())
        op(out.options[i], "DESCR") = allTrim(listDescr(rows.options[i]));
  }

  if (sw.colourGroups) {
    say(status, "Create color  ...");
    for (size_t i = 0; i < rows.options.size(); ++i) {
      const RecordRow& row = rows.options[i];
      if (number(row, kOptionTint) != 0 || !(number(row, kOptionPhoto) > 0)) continue;
      const std::string code = allTrim(text(row, kOptionCode));
      const std::string group = code + "GRP";
      op(out.options[i], "OPTCODE") = group;
      Zu6Cells colour = oc.blank();
      oc(colour, "COLCODE") = code;
      oc(colour, "OPTCODE") = group;
      oc(colour, "DESCR") = op(out.options[i], "DESCR");
      out.colours.push_back(std::move(colour));
      for (const char* field : {"OPTCODE1", "OPTCODE2"})
        for (Zu6Cells& c : out.combinations)
          if (allTrim(cb(c, field)) == code) cb(c, field) = group;
    }
  }

  say(status, "Create geo  ...");
  for (const RecordRow& g : rows.geometry) {
    Zu6Cells r = lg.blank();
    lg(r, "LENSCODE") = text(g, kGeoLensCode);
    auto put = [&](std::string_view field, double v) { lg(r, field) = hundredths(lg, field, v); };
    const std::string group = allTrim(text(g, kGeoGroup));
    const double erpX = number(g, kGeoErpX), erpY = number(g, kGeoErpY);
    put("FARX", number(g, kGeoPrpX) - erpX);
    put("FARY", number(g, kGeoPrpY) - erpY);
    if (group == "SV") {
      put("FARYCROSS", number(g, kGeoLrpY) - erpY);
    } else if (group == "PR") {
      put("FARX", number(g, kGeoDrpX) - erpX);
      put("FARY", number(g, kGeoDrpY) - erpY);
      put("SEGNEARX", number(g, kGeoLrpX) - erpX);
      put("FARYCROSS", number(g, kGeoLrpY) - erpY);
      const double y1 = std::fabs(number(g, kGeoNrpY1) - erpY), x1 = std::fabs(number(g, kGeoNrpX1) - erpX);
      const double y2 = number(g, kGeoNrpY2) == 0 ? y1 : std::fabs(number(g, kGeoNrpY2) - erpY);
      const double x2 = number(g, kGeoNrpX2) == 0 ? x1 : std::fabs(number(g, kGeoNrpX2) - erpX);
      put("NEARYMAX", y2);
      put("NEARYMIN", y1);
      put("NEARXMAX", x2);
      put("NEARXMIN", x1);
    } else if (group == "BI" || group == "TR") {
      static const std::map<std::string, std::string> segType = {
          {"C", "0"}, {"S", "1"}, {"P", "2"}, {"R", "3"}, {"E", "4"}};
      const auto s = segType.find(allTrim(text(g, kGeoSType)));
      lg(r, "SEGTYPE") = s == segType.end() ? "0" : s->second;
      put("SEGNEARX", number(g, kGeoLrpX) - erpX);
      put("SEGNEARY", -1.0 * (number(g, kGeoLrpY) - erpY));
      put("SEGWIDTH", number(g, kGeoSDiam));
      put("SEGHEIGHT", number(g, kGeoSegHeight));
      put("SEGUPPRAD", number(g, kGeoSegUppRad));
      put("SEGLOWRAD", number(g, kGeoSegLowRad));
    }
    out.geometry.push_back(std::move(r));
  }

  say(status, "Create extension  ...");
  std::vector<std::pair<std::string, std::string>> groups;  // individual type, group code
  int sport = 0, other = 0;
  auto extension = [&](const char* type, const std::string& code, const std::string& type2,
                       const std::string& code2, const std::string& textValue) {
    Zu6Cells r = ex.blank();
    ex(r, "CODETYPE") = type;
    ex(r, "CODE") = code;
    ex(r, "CODETYPE2") = type2;
    ex(r, "CODE2") = code2;
    ex(r, "TEXT") = textValue;
    out.extensions.push_back(std::move(r));
  };
  for (const RecordRow& t : rows.lensTypes) {
    const std::string lens = text(t, kTypeLensCode);
    const std::string individual = text(t, kTypeIndividual);
    if (text(t, kTypeType1) == "I" && !individual.empty()) {
      const bool isSport = individual.find("ZOR") != std::string::npos;
      std::string group;
      for (const auto& [type, code] : groups)
        if (type == individual) group = code;
      if (group.empty()) {
        group = std::string(isSport ? "SS00" : "SI00") +
                platform::numberToTextZero(isSport ? ++sport : ++other, 2);
        groups.emplace_back(individual, group);
        extension("IGR", group, "", "", individual);
      }
      extension("YUZ", lens, isSport ? "S" : "I", "", group);
      if (platform::padL(text(t, kTypeRes3), 1) == "1") extension("OOP", lens, "0", "0140", "0140");
      if (text(t, kTypeType2) == "S") extension("ISP", lens, "S", "", "SPTYUZ");
    }
    if (sw.special && t.size() >= kTypeSpecial && !text(t, kTypeSpecial).empty()) {
      config::Memofield memo;
      memo.setText(text(t, kTypeSpecial));
      extension("FIL", lens, "F", "", allTrim(memo.getString("FILTER").substr(0, 100)));
    }
  }

  if (sw.prices) {
    say(status, "Update price  ...");
    const size_t priceRows = out.prices.size();
    for (size_t i = 0; i < priceRows && i < rows.lensPrices.size(); ++i) {
      const RecordRow& row = rows.lensPrices[i];
      lp(out.prices[i], "LENSCODE") = text(row, kPriceCompCode);
      putPrices(lp, out.prices[i], row);
      if (text(row, kPriceDiam1) == "99") {
        const std::string lens = platform::trimRight(lp(out.prices[i], "LENSCODE"));
        bool first = true;
        for (Zu6Cells& range : out.ranges) {
          if (platform::trimRight(lr(range, "LENSCODE")) != lens) continue;
          if (first) {
            lp(out.prices[i], "DIAM") = lr(range, "DIAM");
            lp(out.prices[i], "ELLIPTIC") = lr(range, "ELLIPTIC");
            first = false;
          } else {
            Zu6Cells copy = out.prices[i];
            lp(copy, "DIAM") = lr(range, "DIAM");
            lp(copy, "ELLIPTIC") = lr(range, "ELLIPTIC");
            out.prices.push_back(std::move(copy));
          }
        }
      } else {
        lp(out.prices[i], "DIAM") = text(row, kPriceDiam1) + text(row, kPriceDiam2);
      }
    }
    say(status, "Update option price  ...");
    for (size_t i = 0; i < out.optionPrices.size() && i < rows.optionPrices.size(); ++i) {
      Zu6Cells& r = out.optionPrices[i];
      opp(r, "OPTCODE") = text(rows.optionPrices[i], kPriceCompCode);
      putPrices(opp, r, rows.optionPrices[i]);
      opp(r, "LENSCODE") = "";
      opp(r, "SPHTOR") = "0";
      opp(r, "LGROUP") = "0";
      for (const char* f : {"MINERAL", "PLASTIC", "POLYCARB", "TRIVEX"}) opp(r, f) = "1";
    }
  }
  return out;
}

}  // namespace orv::catalogue::zu6
