/*
 * Builds the table of individual lens parameters, whose columns depend on the order's individual
 * type. individualBlock sets up a context with the type, both sides and a blank table, then hands
 * it to the first group that fits; the group replaces the table through shape. The small helpers
 * read side members, settings lists and parallel key and text lists. A group can also mark the
 * table as tall, which is passed back to the caller through SheetValues.
 */
#include "config/Edition.h"
#include "config/Settings.h"
#include "config/SplitText.h"
#include "platform/Number.h"
#include "platform/Text.h"
#include "print/MemberByName.h"
#include "print/SheetParts.h"
#include "print/sheets/IndividualGroups.h"
#include "print/sheets/SheetBlocks.h"

namespace orv::print {

using platform::Array;
using platform::Value;
using sheet::text;

namespace individual {

// Looks for the type inside the list, so "KI3" is found in "KIW KI2 KI3"; an empty type matches
// nothing.
bool inList(const std::string& type, std::string_view list) {
  return platform::containsText(list, type, platform::EmptyNeedle::NotContained);
}
// Searches the other way round from inList: the code may stand anywhere in the type, so "KWV4"
// contains "KWV".
bool contains(const std::string& type, std::string_view code) {
  return platform::containsText(type, code, platform::EmptyNeedle::NotContained);
}

double number(const Value& side, std::string_view name) { return memberNumber(side, name); }
bool flag(const Value& side, std::string_view name) { return memberFlag(side, name); }
// This overload hides the one-argument text of the enclosing namespace, which is why texts by
// number are written sheet::text in here.
std::string text(const Value& side, std::string_view name) { return memberText(side, name); }
// The caller decides whether the value is shown, because zero can be a real entry: with shown set,
// a zero is printed.
std::string value(const Value& side, std::string_view name, int w, int d, bool shown) {
  return shown ? sheet::width(number(side, name), w, d) : std::string();
}

std::vector<std::string> iniList(const std::string& section, const std::string& key) {
  return config::individualSettings().list(section, key);
}
std::string iniText(const std::string& section, const std::string& key) {
  return config::individualSettings().text(section, key, "", config::Read::Trim);
}

// Returns the texts in the order of the settings list, so that they line up with the key list for
// lookUp. If the language key is set, its entries are text numbers and replace the plain texts.
std::vector<std::string> iniTexts(const std::string& section, const std::string& textKey,
                                  const std::string& langKey) {
  if (iniText(section, langKey).empty()) return iniList(section, textKey);
  std::vector<std::string> texts;
  for (const std::string& n : iniList(section, langKey))
    texts.push_back(sheet::text(static_cast<long>(platform::leadingNumber(n))));
  return texts;
}

std::string lookUp(const std::vector<std::string>& keys, const std::vector<std::string>& texts,
                   const std::string& code, bool trim) {
  // The first matching key decides, even when its text is missing or empty.
  for (size_t i = 0; i < keys.size(); ++i) {
    if (keys[i] != code) continue;
    // A text list shorter than its keys: the key has no text.
    const std::string found = i < texts.size() ? texts[i] : std::string();
    return trim ? platform::allTrim(found) : found;
  }
  return "";
}

void shape(Context& c, const char* font, double height, double width, const char* alignV, Array entries,
           std::vector<Array> rows) {
  c.table.defaults = sheet::defaults(font, height, width, alignV, "M");
  c.table.formats = Value::newArray(std::move(entries));
  c.table.rows = sheet::rowsOf(std::move(rows));
}

Value captionFont() { return sheet::entry("R", 1, "FONT", "8.Arial"); }
Value captionLine() { return sheet::entry("R", 1, "LINEB", true); }

namespace {

// Positions 1 to 3 of the preference flags: the texts of near, intermediate, far.
std::string flaggedPreferences(const std::string& preference, bool firstCharacterOnly) {
  // "101" gives texts 70 and 72 joined by " / ". Each part adds a three-character separator, so
  // the last three characters are cut off. A short string counts as not set in its missing
  // positions, and with nothing set text 7057 is used.
  std::string out;
  const long texts[] = {70, 71, 72};
  for (size_t i = 0; i < 3; ++i)
    if (i < preference.size() && preference[i] == '1') {
      const std::string t = sheet::text(texts[i]);
      out += (firstCharacterOnly ? t.substr(0, 1) : t) + " / ";
    }
  return out.empty() ? sheet::text(7057) : out.substr(0, out.size() - 3);
}

std::string letterPreference(const std::string& preference) {
  const char first = preference.empty() ? ' ' : preference[0];
  return sheet::text(first == 'N' ? 70 : first == 'F' ? 72 : 7057);
}

// Prints one caption row and two value rows. The measurements come from the side chosen in c.side,
// but the DERC column shows the right value in the first value row and the left one below it.
void kwvGroup(Context& c) {
  const Value& s = c.side;
  std::string preference;
  // KYB and KY3 store the preference as flags, KY2 and the KWV types as a letter. Other types that
  // arrive here, such as WUF, print no preference.
  if (inList(c.type, "KYB KY3"))
    preference = flaggedPreferences(text(s, "cPreference"), true);
  else if (inList(c.type, "KY2") || contains(c.type, "KWV"))
    preference = letterPreference(text(s, "cPreference"));
  const std::string hand = text(s, "cHand");
  const std::string laterality = hand == "R" ? sheet::text(10314) : hand == "L" ? sheet::text(10315) : "";
  std::string progression = value(s, "nProgLen", 2, 0, number(s, "nProgLen") != 0);
  // For KWV4 a zero progression length prints as "Auto"; other types leave the cell blank.
  if (progression.empty() && c.type == "KWV4") progression = "Auto";
  std::string row3 = preference.empty() ? "" : sheet::text(96) + ": " + preference;
  // The double bar separates the two parts only when a preference stands before it.
  if (!laterality.empty())
    row3 += (preference.empty() ? "" : "  |  ") + sheet::text(10316) + ": " + laterality;
  const auto derc = [](const Value& side) { return value(side, "nDERC", 4, 1, number(side, "nDERC") > 0); };
  shape(c, "8.Arial", 50, 120, "L",
        {sheet::entry("R", 1, "FONT", "8.Arial"), sheet::entry("R", 1, "LINEB", true)},
        {{sheet::text(10170), sheet::text(93), sheet::text(10243), sheet::text(10244), sheet::text(10245),
          sheet::text(10210), "DERC"},
         {value(s, "nObjectDist", 4, 1, number(s, "nObjectDist") != 0),
          value(s, "nCVD", 5, 1, number(s, "nCVD") != 0), value(s, "nPanto", 5, 1, number(s, "nPanto") != 0),
          value(s, "nFaceForm", 5, 1, number(s, "nFaceForm") != 0),
          value(s, "nHeadIncl", 2, 0, number(s, "nHeadIncl") != 0), progression, derc(c.right)},
         {row3, "", "", "", "", "", derc(c.left)}});
}

// Stacks two small tables in one grid: captions and values shared by the order, a blank row, then
// captions with a right and a left row. This needs six rows, hence the tall mark.
void kiwFamily(Context& c) {
  c.tall = true;
  const Value& s = c.side;
  const std::string eye = text(s, "cDomEye");
  const std::string dominant = platform::isEmptyText(eye)
                                   ? std::string()
                                   : lookUp(iniList("KI3", "DOMINATEEYEKEY"),
                                            iniTexts("KI3", "DOMINATEEYE", "DOMINATEEYELANG"), eye, false);
  const auto perSide = [](const Value& side) -> Array {
    // An inset of zero is still printed when lInset marks it as given; a non-zero inset needs no
    // mark.
    const bool inset = number(side, "nInset") != 0 || flag(side, "lInset");
    return {"",
            value(side, "nDERC", 4, 1, number(side, "nDERC") != 0),
            value(side, "nCVD", 4, 1, number(side, "nCVD") != 0),
            value(side, "nInset", 3, 1, inset),
            "",
            "",
            ""};
  };
  Array right = perSide(c.right), left = perSide(c.left);
  // The inclination and the dominant eye belong to both sides, so they are written once, in the
  // right row; the same cells of the left row stay blank.
  right[0] = value(s, "nPanto", 4, 1, number(s, "nPanto") != 0);
  right[4] = dominant;
  shape(
      c, "8.Arial", 50, 120, "L",
      {sheet::entry("R", 1, "FONT", "8.Arial"), sheet::entry("R", 1, "LINEB", true),
       sheet::entry("R", 4, "LINEB", true)},
      {{sheet::text(150), sheet::text(10166), sheet::text(10167), sheet::text(10209), sheet::text(10210),
        sheet::text(10170), sheet::text(10168)},
       {text(s, "cInitial"), value(s, "nHeadEye", 5, 2, number(s, "nHeadEye") != 0),
        value(s, "nStable", 5, 2, number(s, "nStable") != 0), value(s, "nCap", 5, 1, flag(s, "lCap")),
        value(s, "nProgLen", 2, 0, number(s, "nProgLen") != 0),
        value(s, "nObjectDist", 2, 0, number(s, "nObjectDist") != 0),
        value(s, "nFaceForm", 4, 1, number(s, "nFaceForm") != 0)},
       Array(7, Value("")),
       {sheet::text(10169), sheet::text(10208), sheet::text(93), sheet::text(155), sheet::text(213), "", ""},
       right,
       left});
}

}  // namespace
}  // namespace individual

SheetTable individualBlock(SheetValues& v) {
  const Value order = v.order;
  individual::Context c{v, memberText(memberByName(order, "oIndividual"), "cType"), {}, {}, {}, {}, {}, {}};
  // An order without an individual type returns this one blank row of four cells, and
  // v.tallIndividual then keeps the value it had.
  c.table.defaults = sheet::defaults("10.Arial", 50, 160, "R", "M");
  c.table.formats = Value::newArray({});
  c.table.rows = sheet::rowsOf({Array(4, Value(""))});
  if (platform::allTrim(c.type).empty()) return c.table;
  c.xajKeys = individual::iniList("XAJ", "BASECURVEKEY");
  c.xajTexts = individual::iniTexts("XAJ", "BASECURVE", "BASECURVELANG");
  const Value sideR = memberByName(order, "oSideR"), sideL = memberByName(order, "oSideL");
  c.right = memberByName(sideR, "oIndividSide");
  c.left = memberByName(sideL, "oIndividSide");
  // Shared values are read from the right side when it is ordered, otherwise from the left.
  c.side = memberFlag(sideR, "lOrder") ? c.right : c.left;

  const bool kwv = config::edition().individualTypesOnKwvPage();
  // The order of the tests matters. Types such as KYB go to kwvGroup only if the edition allows it
  // and otherwise fall through to the later groups, while KWV types go there in any edition.
  // zuwGroups and secondGroups report whether they took the type, and qodGroups runs when neither
  // did.
  if ((individual::inList(c.type, "KYB QEV KY2 KY3 WUF WU2") && kwv) || individual::contains(c.type, "KWV"))
    individual::kwvGroup(c);
  else if (individual::inList(c.type, "KIW KI2 KI3 KI4 KI5 KI6 KI7"))
    individual::kiwFamily(c);
  else if (!individual::zuwGroups(c) && !individual::secondGroups(c))
    individual::qodGroups(c);
  v.tallIndividual = c.tall;
  return c.table;
}

}  // namespace orv::print
