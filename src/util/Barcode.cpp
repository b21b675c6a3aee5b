/*
 * Builds the barcode text of an order number from INI settings, and takes number and side back out
 * of a scanned text. Building picks one alternative of the prefix and postfix settings, split at
 * ";", by side and pads the number to fill the remaining length. Reading usually goes the other
 * way: a check digit is dropped, then prefix and postfix are cut off, either of which may tell the
 * side, and finally leading zeros are kept or stripped. One edition has its own short path for
 * reading. The settings are fetched at each call and no state is kept here.
 */
#include "util/Barcode.h"

#include <algorithm>
#include <vector>

#include "config/Edition.h"
#include "config/EditionTable.h"
#include "config/Settings.h"
#include "config/SplitText.h"
#include "config/TIniFile.h"
#include "platform/NoCase.h"
#include "platform/Number.h"
#include "platform/Text.h"
#include "platform/runtime/FunctionRegistry.h"

namespace orv::util {
using config::SPLITTEXT;
using config::TIniFile;

std::string CALCCHECKSUMLUHN(std::string_view text) {
  if (text.empty()) return {};
  int sum = 0;
  // Starts at the last character but one, since the last is to be replaced. A character that is no
  // digit counts 0 but keeps its position. For "1250" the sum is 2 + 2 + 1 = 5, so the result is
  // "1255".
  for (size_t i = text.size() - 1; i-- > 0;) {
    int d = (text[i] >= '0' && text[i] <= '9') ? text[i] - '0' : 0;
    if ((i + 1) % 2 == 1) {  // odd position counted from 1 at the left
      d *= 2;
      // Same as adding the two digits of the product: 5 doubled is 10 and counts 1.
      if (d > 9) d -= 9;
    }
    sum += d;
  }
  // The outer remainder turns 10 into 0 when the sum ends in 0, so the check stays a single digit.
  int check = (10 - sum % 10) % 10;
  return std::string(text.substr(0, text.size() - 1)) + static_cast<char>('0' + check);
}

namespace {

// What an edition changes in reading scanned barcodes.
struct BarcodeEdition {
  std::string_view edition;
  bool padShortScanWithEights;  // short scans are host numbers led by "8"
  bool dottedNumberWithSide;    // "nnnn.nnnn.nnnnR": side letter last, dots dropped
};
constexpr BarcodeEdition kEditions[] = {{"QIB", true, false}, {"OXU", false, true}};

BarcodeEdition editionOf(const config::Settings& lens) {
  // An edition without a row in the table gets no special treatment.
  const BarcodeEdition* e =
      config::editionRow(std::span<const BarcodeEdition>(kEditions), config::edition(lens).configuration());
  return e ? *e : BarcodeEdition{"", false, false};
}

// Left-padded with "0" to n and cut to its first n characters; "" for n <= 0.
std::string padded(std::string_view v, int n) {
  if (n <= 0) return {};
  auto len = static_cast<size_t>(n);
  if (v.size() >= len) return std::string(v.substr(0, len));
  return std::string(len - v.size(), '0') + std::string(v);
}

// Two alternatives of a PREFIX/POSTFIX setting.
std::vector<std::string> alternatives(std::string_view setting, bool keepEmpty) {
  std::vector<std::string> a = SPLITTEXT(setting, ";", keepEmpty, 2);
  // A setting with one alternative gets an empty second one, so callers may index 0 or 1 without a
  // check.
  if (a.size() < 2) a.resize(2);
  return a;
}

// length covers the whole text, so the affixes take their share from the number: length 8, prefix
// "R" and number "123" give "R0000123". When the affixes use up the length, the number is left out
// entirely.
std::string compose(std::string_view number, int length, const std::string& prefixSetting,
                    const std::string& postfixSetting, const std::string& pre, const std::string& post) {
  int n = length;
  if (!prefixSetting.empty()) n -= static_cast<int>(pre.size());
  if (!postfixSetting.empty()) n -= static_cast<int>(post.size());
  return (prefixSetting.empty() ? "" : pre) + padded(number, n) + (postfixSetting.empty() ? "" : post);
}

// The plain comparison: the left text begins with the right one.
bool beginsWith(std::string_view left, std::string_view right) {
  return left.substr(0, right.size()) == right;
}

// A length, so bounded as a width is.
int readNumber(const config::Settings& ini, std::string_view section, const std::string& key) {
  const double n = ini.number(section, key, 0);
  return static_cast<int>(
      platform::toWholeNumber(n, -platform::kMaxTextWidth, platform::kMaxTextWidth).value_or(0));
}

}  // namespace

std::string CREATEBARCODESTRING(std::string_view number, std::string* printed, std::string_view side,
                                std::string_view section, std::shared_ptr<TIniFile> ini, int length,
                                std::string_view keyPrefix) {
  const config::Settings settings = ini ? config::Settings(std::move(ini)) : config::lensSettings();
  const std::string kp(keyPrefix);
  const std::string type = settings.text(section, kp + "TYPE");
  const std::string prefix = settings.text(section, kp + "PREFIX");
  const std::string postfix = settings.text(section, kp + "POSTFIX");
  // A length passed in wins; LEN is read only for 0.
  if (length == 0) length = readNumber(settings, section, kp + "LEN");
  const bool checksum = settings.logical(section, kp + "CHECKSUM", false);

  // Only "L" takes the second alternative; every other side text, even an empty one, takes the
  // first.
  size_t pick = side == "L" ? 1 : 0;
  std::string text = compose(number, length, prefix, postfix, alternatives(prefix, true)[pick],
                             alternatives(postfix, true)[pick]);
  if (printed) {
    std::string shown = text;
    // The last character is hidden from the printed line only; the returned text keeps it.
    if (checksum && !shown.empty()) shown.pop_back();
    // The asterisks are the start and stop characters of Code 39. They go into the printed line
    // alone, so "123" is shown as "* 1 2 3 * ".
    if (type == "3OF9") shown = "*" + shown + "*";
    printed->clear();
    for (char c : shown) {
      *printed += c;
      *printed += ' ';
    }
  }
  return text;
}

std::string CREATEORDERFROMBARCODE(std::string_view number, std::string_view side) {
  if (number.empty() || side.empty()) return std::string(number);
  const config::Settings ini = config::lensSettings();
  const std::string prefix = ini.text("BARCODE", "PREFIX");
  const std::string postfix = ini.text("BARCODE", "POSTFIX");
  int length = readNumber(ini, "BARCODE", "LEN");
  const std::string num = platform::allTrim(number);
  size_t pick = side == "L" ? 1 : 0;
  const std::string pre = alternatives(prefix, false)[pick];
  const std::string post = alternatives(postfix, false)[pick];
  // Without LEN the parts set the length, so the number is neither padded nor cut.
  if (length == 0) length = static_cast<int>(num.size() + pre.size() + post.size());
  return compose(num, length, prefix, postfix, pre, post);
}

std::string GETNUMBERFROMBARCODE(std::string_view scannedIn, std::string* sideOut,
                                 std::optional<bool> leadingZero, std::string_view sectionIn) {
  const config::Settings ini = config::lensSettings();
  std::string scanned(scannedIn);
  std::string work(scannedIn);
  std::string section(sectionIn.empty() ? "BARCODE" : sectionIn);
  const BarcodeEdition edition = editionOf(ini);
  if (edition.padShortScanWithEights) {
    std::string t = platform::allTrim(scanned);
    if (t.size() < 10) scanned = std::string(10 - t.size(), '8') + t;
  }
  std::string side = "B";
  // A section without a TYPE counts as not set up, and all the keys below are then read from
  // BARCODE.
  if (ini.text(section, "TYPE").empty()) section = "BARCODE";
  int L = readNumber(ini, section, "LEN");
  if (L == 0) L = static_cast<int>(scanned.size());
  // N is the width left for the number; it shrinks only when an affix is recognised as one of two
  // alternatives.
  int N = L;
  bool zeros = leadingZero ? *leadingZero : ini.logical(section, "LEADINGZERO", false);
  // Must come before the postfix is cut, because the check digit stands behind it.
  if (ini.logical(section, "CHECKSUM", false) && !work.empty()) work.pop_back();

  // Prefix, postfix and zero settings play no part here. "1234.5678.9012R" gives side "R" and
  // "123456789012"; the limit of 12 characters also drops the letter.
  if (edition.dottedNumberWithSide) {
    if (!work.empty()) {
      char last = platform::upperAscii(work.back());
      if (last == 'R' || last == 'L') side = std::string(1, last);
    }
    std::string digits;
    for (char c : work)
      if (c != '.') digits += c;
    if (sideOut) *sideOut = side;
    return digits.substr(0, 12);
  }

  const std::string prefix = ini.text(section, "PREFIX");
  if (!prefix.empty()) {
    std::vector<std::string> alt = SPLITTEXT(prefix, ";", true);
    size_t P = alt.empty() ? 0 : alt[0].size();
    side = "B";
    // A single prefix says nothing about the side, so "B" stays. With "R;L" and LEN 8, "L0000123"
    // gives side "L", N = 7 and "0000123" left in work.
    if (alt.size() >= 2) {
      std::string head = work.substr(0, P);
      if (beginsWith(head, alt[0])) {
        side = "R";
        N = L - static_cast<int>(P);
      } else if (beginsWith(head, alt[1])) {
        side = "L";
        N = L - static_cast<int>(P);
      }
    }
    work.erase(0, std::min(P, work.size()));
  }
  const std::string postfix = ini.text(section, "POSTFIX");
  if (!postfix.empty()) {
    std::vector<std::string> alt = SPLITTEXT(postfix, ";", true);
    size_t Q = alt.empty() ? 0 : alt[0].size();
    // The postfix decides the side only where the prefix did not. N still equals L in that case,
    // so subtracting Q from L loses nothing.
    if (alt.size() >= 2 && side == "B") {
      std::string tail = work.size() >= Q ? work.substr(work.size() - Q) : work;
      if (beginsWith(tail, alt[0])) {
        side = "R";
        N = L - static_cast<int>(Q);
      } else if (beginsWith(tail, alt[1])) {
        side = "L";
        N = L - static_cast<int>(Q);
      }
    }
    // The limit keeps the start position from running below zero when the text is shorter than the
    // postfix.
    work.erase(work.size() - std::min(Q, work.size()));
  }

  if (zeros) {
    // Zeros fill up to N on the left; a longer text keeps its first N characters, unlike below,
    // where the last N are kept.
    work = N > 0 ? padded(platform::allTrim(work), N) : platform::allTrim(work);
  } else {
    work = platform::allTrim(work);
    // For a text of zeros only, the search finds nothing and the limit makes the whole text go, so
    // "000" becomes empty.
    work.erase(0, std::min(work.find_first_not_of('0'), work.size()));
    if (N > 0 && static_cast<int>(work.size()) > N) work = work.substr(work.size() - static_cast<size_t>(N));
    work = platform::allTrim(work);
  }
  if (sideOut) *sideOut = side;
  return work;
}

int GETORDERNUMBERLENGTH() {
  const config::Settings ini = config::lensSettings();
  int n = readNumber(ini, "BARCODE", "LEN");
  for (const char* key : {"PREFIX", "POSTFIX"}) {
    std::string setting = ini.text("BARCODE", key);
    if (setting.empty()) continue;
    std::vector<std::string> alt = SPLITTEXT(setting, ";", true);
    size_t longest = alt.empty() ? 0 : alt[0].size();
    // The longer alternative is subtracted, so the result holds for both sides. LEN 12 with prefix
    // "R;L", no postfix and a check digit leaves 10.
    if (alt.size() >= 2) longest = std::max(alt[0].size(), alt[1].size());
    n -= static_cast<int>(longest);
  }
  if (ini.logical("BARCODE", "CHECKSUM", false)) n -= 1;
  return n;
}

void registerBarcodeFunctions(platform::FunctionRegistry& r) {
  // oIni is accepted; the barcode settings are always oLensIni's.
  r.bind("CREATEBARCODESTRING",
         [](std::string_view number, std::string* printed, std::string_view side, std::string_view section,
            const platform::Value&, int length, std::string_view keyPrefix) {
           return CREATEBARCODESTRING(number, printed, side, section, nullptr, length, keyPrefix);
         },
         {"cNumber",
          "cPrinted",
          {"cSide", "R"},
          {"cSection", "BARCODE"},
          "oIni",
          platform::Param("nLen", 0).within(-platform::kMaxTextWidth, platform::kMaxTextWidth),
          {"cKeyPrefix", ""}});
  // With cSide omitted the side is empty, and the number comes back as it was given.
  r.bind("CREATEORDERFROMBARCODE", &CREATEORDERFROMBARCODE, {{"cNumber", ""}, {"cSide", ""}});
  r.bind("GETNUMBERFROMBARCODE", &GETNUMBERFROMBARCODE,
         {"cScan", "cSide", "lLeadingZero", {"cSection", "BARCODE"}});
  r.bind("GETORDERNUMBERLENGTH", &GETORDERNUMBERLENGTH);
  r.bind("CALCCHECKSUMLUHN", &CALCCHECKSUMLUHN, {"cText"});
}

}  // namespace orv::util
