/*
 * Turns the field names of a PDF form into prices or catalogue texts and writes them as XFDF form
 * data. Both roads split a name into lettered parts with readFieldName, look up the lens and then
 * its options, and add up one price column. GETORDERPRICE gets its names from the caller, while
 * GETORDERPRICEWORKAROUND takes them from an existing XFDF file and replaces that file. The lens
 * lookup has to come before the option lookups, because it sets the material and the single-vision
 * flag they use. A catalogue table that fails while being read stops either run before any new
 * form data is written.
 */
#include "pricing/retail/PriceListForm.h"

#include <algorithm>
#include <filesystem>

#include "catalogue/LensPrice.h"
#include "catalogue/OptionPrice.h"
#include "catalogue/ProductTexts.h"
#include "config/Settings.h"
#include "config/SplitText.h"
#include "data/dbf/WalkWatch.h"
#include "platform/AtomicWrite.h"
#include "platform/CodePage.h"
#include "platform/Number.h"
#include "platform/Paths.h"
#include "platform/PlainFile.h"
#include "platform/Pub.h"
#include "platform/Text.h"
#include "platform/XmlEscape.h"
#include "util/Arrays.h"
#include "util/XmlTree.h"

namespace orv::pricing::retail {

namespace {

using platform::Array;
using platform::Value;

// An apostrophe stays as it is, as the written forms always had it.
std::string escaped(std::string_view text) { return platform::xmlEscaped(text, {.apostrophe = false}); }

// Exactly width characters, padded on the right or cut: at width 6 "AB" gains four blanks and
// "1234567" becomes "123456".
std::string fit(const std::string& text, std::size_t width) {
  return platform::padR(text, width).substr(0, width);
}

// A number as protocol text, without a fixed width or number of decimals.
std::string plain(double v) { return platform::numberToText(v); }

// The first three prices on one line for the protocol, separated by blanks; a missing one is shown
// as 0.
std::string columns(const Array& prices) {
  std::string line;
  for (std::size_t i = 0; i < 3; ++i)
    line += (i ? " " : "") + plain(i < prices.size() ? prices[i].number() : 0);
  return line;
}

// The price of a column counted from 1, so mode 2 reads prices[1]. Mode 0 or below wraps the index
// to a huge number, but the test on mode comes first and gives 0, as does a column past the end.
double column(const Array& prices, int mode) {
  const std::size_t i = static_cast<std::size_t>(mode - 1);
  return mode >= 1 && i < prices.size() ? prices[i].number() : 0;
}

}  // namespace

// The range is tested before the casts, so they only see values a long can hold. The comparison
// with the cast value rejects fractions: 318467.5 falls back to the default.
long codeOffset() {
  const double v = config::priceSettings().number("PRICELIST", "CODEOFFSET", kDefaultCodeOffset);
  return v >= 100000 && v <= 999999 && v == static_cast<long>(v) ? static_cast<long>(v) : kDefaultCodeOffset;
}

// Only the field values go through oemToUtf8; field names and the form name are escaped as they
// come. An empty list still gives a complete document with an empty fields element.
std::string xfdfText(const std::string& form, const std::vector<FormField>& fields) {
  std::string text =
      "<?xml version='1.0' encoding='UTF-8'?>\r\n<xfdf xmlns='http://ns.adobe.com/xfdf/' "
      "xml:space='preserve'>\r\n<fields>\r\n";
  for (const FormField& f : fields)
    text += "<field name=\"" + escaped(f.name) + "\">\r\n<value>" + escaped(platform::oemToUtf8(f.value)) +
            "</value>\r\n</field>\r\n";
  return text + "</fields>\r\n<f href=\"" + escaped(form) + ".pdf\"/>\r\n</xfdf>";
}

namespace {

// The working values of one field name; which letters count depends on the
// function reading it.
struct FieldName {
  // text holds the codes of BL, BO and BC parts, in that order. Such a code asks for a description
  // instead of a price.
  std::string lens, diameter, material, text[3];
  std::vector<std::string> options;
  double sphere = 0, cylinder = 0;
  bool singleVision = false, toric = true, noLens = false;
  char first = 0;  // the first part's letter; 0 without parts
};

// Order also understands Z and B parts and refuses a name whose first letter it does not know.
// Workaround skips unknown letters and fails only on a name without parts.
enum class Reader { Order, Workaround };

// False when the order reader meets an unknown first letter.
bool readFieldName(const std::string& name, Reader reader, FieldName& f) {
  // The two readers start from different defaults for diameter and material. They hold only when
  // the name has no D or M part, and the lens lookup may still replace the material.
  const bool order = reader == Reader::Order;
  f.diameter = order ? "50" : "65";
  f.material = order ? "" : "123";
  const std::vector<std::string> parts = config::SPLITTEXT(name, "_");
  if (parts.empty()) return false;
  f.first = parts[0][0];
  // "L1234_D70_S-2_OAB" gives lens "1234", diameter "70", sphere -2 and one option "AB". A
  // repeated O adds another option, while a repeated L, D, S, C, M, U or T replaces the earlier
  // value.
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const char letter = parts[i][0];
    const std::string rest = parts[i].substr(1);
    switch (letter) {
      case 'L':
        f.lens = rest;
        continue;
      case 'O':
        f.options.push_back(rest);
        continue;
      case 'D':
        f.diameter = rest;
        continue;
      case 'S':
        f.sphere = platform::leadingNumber(rest);
        continue;
      case 'C':
        f.cylinder = platform::leadingNumber(rest);
        continue;
      case 'M':
        // Material 4 is looked up as material 3; other values pass unchanged.
        f.material = rest == "4" ? "3" : rest;
        continue;
      case 'U':
        f.singleVision = rest == "1";
        continue;
      case 'T':
        f.toric = rest == "1";
        continue;
      default:
        break;
    }
    if (order && letter == 'Z') {
      // A Z part names the lens for the option lookups but keeps its own price out of the total,
      // so "Z1234_OAB" shows the price of option AB alone.
      f.lens = rest, f.noLens = true;
    } else if (order && letter == 'B') {
      // The second letter picks the kind of text: "BL1234" stores "1234" as a lens code. B parts
      // with another second letter are ignored.
      if (!rest.empty() && (rest[0] == 'L' || rest[0] == 'O' || rest[0] == 'C'))
        f.text[rest[0] == 'L' ? 0 : rest[0] == 'O' ? 1 : 2] = rest.substr(1);
    } else if (order && i == 0) {
      // Only the first part can make the name fail; unknown letters further back are passed over.
      return false;
    }
  }
  return true;
}

// The lens's price row; its catalogue entry sets the single-vision flag and
// the material of the option lookups.
void lensPrice(const std::string& supplier, FieldName& f, Array& prices) {
  // The text returned by GETPRODTEXT_ZU6 is dropped here: the call is made for the flag and
  // material it writes into f. The substitution, base group and balance results are not used
  // either.
  bool substituted = false, baseGroup = false;
  Array balance;
  catalogue::GETLENSPRICE_DBF_ZU6(supplier, fit(f.lens, 6), f.diameter, f.sphere, f.cylinder, 0, substituted,
                                  {}, baseGroup, prices, balance);
  catalogue::GETPRODTEXT_ZU6(supplier, fit(f.lens, 6), "L", f.singleVision, f.material);
}

}  // namespace

// Texts win over prices: a name with any B text never reaches the price lookups. With coded set, a
// total of 12.50 and the default offset give 1250 + 318467 = "319717"; without it the value is
// "12.50". On false, value is left untouched.
bool orderPriceField(const std::string& name, const std::string& supplier, int mode, bool coded,
                     std::string& value, std::vector<std::string>* protocol) {
  FieldName f;
  if (!readFieldName(name, Reader::Order, f)) return false;
  // Does nothing without a protocol, so the callers below need no test of their own.
  auto log = [&](std::string line) {
    if (protocol) protocol->push_back(std::move(line));
  };
  log("");
  log("Field: " + name);
  const std::string supp = fit(supplier, 3);
  if (!f.text[0].empty() || !f.text[1].empty() || !f.text[2].empty()) {
    static const char* const kKinds[] = {"L", "O", "C"};
    // With several texts in one name the last kind in the order lens, option, colour stays in
    // value.
    for (int k = 0; k < 3; ++k)
      if (!f.text[k].empty())
        value = catalogue::GETPRODTEXT_ZU6(supp, fit(f.text[k], 6), kKinds[k], f.singleVision, f.material);
    log("Text: " + value);
    return true;
  }
  double total = 0;
  Array prices(6, Value(0.0));
  if (!f.lens.empty() && !f.noLens) {
    lensPrice(supp, f, prices);
    log("Lens: " + supplier + " " + f.lens + " " + f.diameter + " " + plain(f.sphere) + " " +
        plain(f.cylinder));
    log(columns(prices));
    total = column(prices, mode);
  }
  // Each option starts from a fresh row of zeros, so a price from the lens or the previous option
  // cannot be counted twice.
  for (const std::string& option : f.options) {
    prices = Array(6, Value(0.0));
    // The option lookups of the form-data road always take toric.
    catalogue::GETOPTIONPRICE_DBF_ZU6(supp, option, f.lens.empty() ? std::string(6, ' ') : fit(f.lens, 6),
                                      f.material, f.singleVision, true, prices);
    total += column(prices, mode);
    log("Opt.: " + supplier + " " + option + " " + f.lens + " " + f.material + " " +
        (f.singleVision ? ".T." : ".F."));
    log(columns(prices));
  }
  log(plain(total));
  // Seven characters at most; a wider total shows as asterisks, as the runtime prints it.
  value = coded ? platform::allTrim(
                      platform::numberToText(platform::roundHalfAway(total * 100, 0) + codeOffset(), 7))
                : platform::allTrim(platform::numberToText(total, 7, 2));
  return true;
}

// Prices always come from column 2. The lens code goes to the option lookup as the name gives it,
// and the toric flag comes from a T part, true by default.
bool workaroundPriceField(const std::string& name, const std::string& supplier, std::string& value) {
  FieldName f;
  // The result can be ignored: this reader fails only without parts, and then first is still 0,
  // which the next test catches.
  readFieldName(name, Reader::Workaround, f);
  // The converter's own fields (a first letter D or E, or no name) are left out.
  if (f.first == 0 || f.first == 'D' || f.first == 'E') return false;
  const std::string supp = fit(supplier, 3);
  double total = 0;
  Array prices(6, Value(0.0));
  if (!f.lens.empty()) {
    lensPrice(supp, f, prices);
    total = column(prices, 2);
  }
  for (const std::string& option : f.options) {
    prices = Array(6, Value(0.0));
    catalogue::GETOPTIONPRICE_DBF_ZU6(supp, option, f.lens, f.material, f.singleVision, f.toric, prices);
    total += column(prices, 2);
  }
  value = platform::allTrim(platform::numberToText(total, 7, 2));
  // The value is built with a point and changed last, so 12.5 ends as "12,50".
  std::replace(value.begin(), value.end(), '.', ',');
  return true;
}

// Coding applies in mode 1 only; in other modes EKCODED has no effect.
bool GETORDERPRICE(const std::string& form, const std::string& folder, const std::vector<std::string>& names,
                   const std::string& supplierGiven, int mode, std::string* why) {
  const config::Settings prices = config::priceSettings();
  const bool protocolOn = prices.logical("PRICELIST", "PROTOCOL", false);
  const bool coded = mode == 1 && prices.logical("PRICELIST", "EKCODED", false);
  std::string supplier = supplierGiven;
  // Without a configured supplier the empty code: every field then shows 0.00.
  if (supplier.empty() && !pub().aPubSupp.empty()) supplier = pub().aPubSupp.front();
  // Removed even when no protocol is wanted, so that a file from an earlier run is not taken for
  // this one's.
  platform::removeName(platform::hostPath("PriceProt.txt"));
  std::vector<FormField> fields;
  std::vector<std::string> protocol;
  // Must exist before the first lookup, since the loop and the test after it ask it whether a
  // table read failed.
  const data::WalkWatch watch;
  for (const std::string& name : names) {
    // A table read short prices every field after it wrongly: none is written.
    if (watch.failed()) break;
    std::string value;
    if (orderPriceField(name, supplier, mode, coded, value, protocolOn ? &protocol : nullptr))
      fields.push_back({name, value});
  }
  // Asked again after the loop, because the last field's lookup may be the one that failed. The
  // protocol is not written then either.
  if (watch.failed()) {
    if (why) *why = watch.error();
    return false;
  }
  if (protocolOn) {
    std::string lines;
    for (const std::string& line : protocol) lines += line + "\r\n";
    platform::writePlainFile(platform::hostPath("PriceProt.txt"), lines, platform::Into::End);
  }
  // The write reports an error, hence the negation. why stays as it was on this path, and callers
  // can tell a failed write by its being empty.
  return !platform::writeFileAtomically(platform::hostPath(folder + form + ".xfdf"), xfdfText(form, fields));
}

bool GETORDERPRICEWORKAROUND(const std::string& form, const std::string& folder, std::string* why) {
  const std::string file = folder + form + ".xfdf";
  // The whole file is in memory before anything is written, since the result goes back to the same
  // path.
  const std::string text =
      platform::readPlainFile(platform::hostPath(file), util::xmlTextLimit()).bytes.value_or(std::string());
  const util::XmlTree tree = util::readXmlTree(text, util::xmlTextLimit());
  // Without a configured supplier the empty code: every field then shows 0,00.
  const std::string supplier = pub().aPubSupp.empty() ? std::string() : pub().aPubSupp.front();
  std::vector<FormField> fields;
  const data::WalkWatch watch;
  // Only the name attribute is used; the values the converter wrote are dropped and computed anew.
  for (const Value& node : util::ASCANXMLARRAY("field", tree.nodes)) {
    if (watch.failed()) break;
    const std::string name = util::xmlAttribute(node, "name");
    std::string value;
    if (workaroundPriceField(name, supplier, value)) fields.push_back({name, value});
  }
  if (watch.failed()) {
    // The converter's form data stays unpriced: it must not be opened as a price list.
    platform::removeName(platform::hostPath(file));
    if (why) *why = watch.error();
    return false;
  }
  return !platform::writeFileAtomically(platform::hostPath(file), xfdfText(form, fields));
}

}  // namespace orv::pricing::retail
