#include "pricing/retail/PriceListForm.h"

#include <filesystem>
#include <fstream>

#include "catalogue/LensPrice.h"
#include "catalogue/OptionPrice.h"
#include "catalogue/ProductTexts.h"
#include "config/Settings.h"
#include "config/SplitText.h"
#include "platform/AtomicWrite.h"
#include "platform/CodePage.h"
#include "platform/Number.h"
#include "platform/Paths.h"
#include "platform/Pub.h"
#include "platform/Text.h"

namespace orv::pricing::retail {

namespace {

using platform::Array;
using platform::Value;

std::string escaped(std::string_view text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

std::string fit(const std::string& text, std::size_t width) {
  return platform::padR(text, width).substr(0, width);
}

std::string plain(double v) { return platform::numberToText(v); }

std::string columns(const Array& prices) {
  std::string line;
  for (std::size_t i = 0; i < 3; ++i)
    line += (i ? " " : "") + plain(i < prices.size() ? prices[i].number() : 0);
  return line;
}

double column(const Array& prices, int mode) {
  const std::size_t i = static_cast<std::size_t>(mode - 1);
  return mode >= 1 && i < prices.size() ? prices[i].number() : 0;
}

}  // namespace

long codeOffset() {
  const double v = config::priceSettings().number("PRICELIST", "CODEOFFSET", kDefaultCodeOffset);
  return v >= 100000 && v <= 999999 && v == static_cast<long>(v) ? static_cast<long>(v) : kDefaultCodeOffset;
}

std::string xfdfText(const std::string& form, const std::vector<FormField>& fields) {
  std::string text =
      "<?xml version='1.0' encoding='UTF-8'?>\r\n<xfdf xmlns='http://ns.adobe.com/xfdf/' "
      "xml:space='preserve'>\r\n<fields>\r\n";
  for (const FormField& f : fields)
    text += "<field name=\"" + escaped(f.name) + "\">\r\n<value>" + escaped(platform::oemToUtf8(f.value)) +
            "</value>\r\n</field>\r\n";
  return text + "</fields>\r\n<f href=\"" + escaped(form) + ".pdf\"/>\r\n</xfdf>";
}

bool orderPriceField(const std::string& name, const std::string& supplier, int mode, bool coded,
                     std::string& value, std::vector<std::string>* protocol) {
  std::string lens, diameter = "50", material, text[3];
  std::vector<std::string> options;
  double sphere = 0, cylinder = 0;
  bool singleVision = false, noLens = false;
  const std::vector<std::string> parts = config::SPLITTEXT(name, "_");
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const char letter = parts[i][0];
    const std::string rest = parts[i].substr(1);
    switch (letter) {
      case 'L':
        lens = rest;
        break;
      case 'Z':
        lens = rest, noLens = true;
        break;
      case 'O':
        options.push_back(rest);
        break;
      case 'D':
        diameter = rest;
        break;
      case 'S':
        sphere = platform::leadingNumber(rest);
        break;
      case 'C':
        cylinder = platform::leadingNumber(rest);
        break;
      case 'M':
        material = rest == "4" ? "3" : rest;
        break;
      case 'U':
        singleVision = rest == "1";
        break;
      case 'T':
        break;
      case 'B':
        if (!rest.empty() && (rest[0] == 'L' || rest[0] == 'O' || rest[0] == 'C'))
          text[rest[0] == 'L' ? 0 : rest[0] == 'O' ? 1 : 2] = rest.substr(1);
        break;
      default:
        if (i == 0) return false;
    }
  }
  if (parts.empty()) return false;
  auto log = [&](std::string line) {
    if (protocol) protocol->push_back(std::move(line));
  };
  log("");
  log("Field: " + name);
  const std::string supp = fit(supplier, 3);
  if (!text[0].empty() || !text[1].empty() || !text[2].empty()) {
    static const char* const kKinds[] = {"L", "O", "C"};
    for (int k = 0; k < 3; ++k)
      if (!text[k].empty())
        value = catalogue::GETPRODTEXT_ZU6(supp, fit(text[k], 6), kKinds[k], singleVision, material);
    log("Text: " + value);
    return true;
  }
  double total = 0;
  Array prices(6, Value(0.0));
  if (!lens.empty() && !noLens) {
    bool substituted = false, baseGroup = false;
    Array balance;
    catalogue::GETLENSPRICE_DBF_ZU6(supp, fit(lens, 6), diameter, sphere, cylinder, 0, substituted, {},
                                    baseGroup, prices, balance);
    catalogue::GETPRODTEXT_ZU6(supp, fit(lens, 6), "L", singleVision, material);
    log("Lens: " + supplier + " " + lens + " " + diameter + " " + plain(sphere) + " " + plain(cylinder));
    log(columns(prices));
    total = column(prices, mode);
  }
  for (const std::string& option : options) {
    prices = Array(6, Value(0.0));
    catalogue::GETOPTIONPRICE_DBF_ZU6(supp, option, lens.empty() ? std::string(6, ' ') : fit(lens, 6),
                                      material, singleVision, true, prices);
    total += column(prices, mode);
    log("Opt.: " + supplier + " " + option + " " + lens + " " + material + " " +
        (singleVision ? ".T." : ".F."));
    log(columns(prices));
  }
  log(plain(total));
  // Seven characters at most; a wider total shows as asterisks, as the runtime prints it.
  value = coded ? platform::allTrim(
                      platform::numberToText(platform::roundHalfAway(total * 100, 0) + codeOffset(), 7))
                : platform::allTrim(platform::numberToText(total, 7, 2));
  return true;
}

bool GETORDERPRICE(const std::string& form, const std::string& folder, const std::vector<std::string>& names,
                   const std::string& supplierGiven, int mode) {
  const config::Settings prices = config::priceSettings();
  const bool protocolOn = prices.logical("PRICELIST", "PROTOCOL", false);
  const bool coded = mode == 1 && prices.logical("PRICELIST", "EKCODED", false);
  std::string supplier = supplierGiven;
  // Without a configured supplier the empty code: every field then shows 0.00.
  if (supplier.empty() && !pub().aPubSupp.empty()) supplier = pub().aPubSupp.front();
  std::error_code ec;
  std::filesystem::remove(platform::hostPath("PriceProt.txt"), ec);
  std::vector<FormField> fields;
  std::vector<std::string> protocol;
  for (const std::string& name : names) {
    std::string value;
    if (orderPriceField(name, supplier, mode, coded, value, protocolOn ? &protocol : nullptr))
      fields.push_back({name, value});
  }
  if (protocolOn) {
    std::ofstream out(platform::hostPath("PriceProt.txt"), std::ios::binary | std::ios::app);
    for (const std::string& line : protocol) out << line << "\r\n";
  }
  return !platform::writeFileAtomically(platform::hostPath(folder + form + ".xfdf"), xfdfText(form, fields));
}

}  // namespace orv::pricing::retail
