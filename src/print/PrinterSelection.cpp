// The printer selection of an order's print job: which printer INI file, which
// section of it, a printer group's next member, and the lines of
// "Printer.log".
#include "print/PrinterSelection.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>

#include "config/Edition.h"
#include "config/EditionTable.h"
#include "config/IniObject.h"
#include "config/Memofield.h"
#include "config/Settings.h"
#include "config/SplitText.h"
#include "config/TIniFile.h"
#include "platform/Clock.h"
#include "platform/Date.h"
#include "platform/Number.h"
#include "platform/Paths.h"
#include "platform/Pub.h"
#include "platform/RuntimeLog.h"
#include "platform/Text.h"
#include "platform/runtime/FunctionRegistry.h"
#include "print/MemberByName.h"
#include "util/ValueDump.h"

namespace orv::print {

using config::TIniFile;
using platform::Value;

namespace {

constexpr std::string_view kWho = "SelectPrinter";

std::string text(const Value& object, std::string_view name) { return memberText(object, name, kWho); }

std::string flagText(bool b) { return b ? "true" : "false"; }

// A code from a stored record (customer number, group, branch) names a file
// only when it holds nothing a path could be made of.
bool plainCode(std::string_view code) {
  // Dots, slashes and colons fail here. An empty code passes, because all_of is true for an empty
  // range; the existence test in printerFile then decides.
  return std::all_of(code.begin(), code.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_' || c == ' ';
  });
}

// The printer file of prefix and code in the working folder, when the code
// is plain and the file exists.
std::optional<std::string> printerFile(std::string_view prefix, const std::string& code) {
  const std::string name = std::string(prefix) + code + ".INI";
  if (!plainCode(code) || !platform::isPlainFileName(name)) {
    platform::runtimeLog(std::string(kWho) + ": \"" + code + "\" names no printer file; " +
                         std::string(prefix) + " file not used");
    return std::nullopt;
  }
  // A missing file is an ordinary case and is not logged: the empty result lets the caller try its
  // next level or keep the name it has.
  if (!platform::fileExists(name)) return std::nullopt;
  return name;
}

// Picks the INI file from the general one, then the customer levels, then the branch. Later steps
// replace the name only when their file exists, so the result falls back to PRINTER.INI.
std::string printerIniName(const Value& customer, const Value& production) {
  std::string name = "PRINTER.INI";
  if (config::lensSettings().logical("CONFIGURATION", "CUSTPRINTER", false)) {
    struct Level {
      std::string_view prefix, member;
    };
    // The order runs from the single customer to the wider groups, and the first existing file
    // ends the search.
    for (const Level& level : {Level{"PRINTER_CS_", "cCustNumb"}, Level{"PRINTER_SG_", "cSubGroup"},
                               Level{"PRINTER_MG_", "cCustGroup"}}) {
      // Slashes are taken out before the plain code test, so a customer number "12/34" looks for
      // PRINTER_CS_1234.INI rather than being refused. The branch code below gets no such
      // treatment.
      const std::string code = platform::allTrim(platform::strTran(text(customer, level.member), "/", ""));
      if (auto file = printerFile(level.prefix, code)) {
        name = *file;
        break;
      }
    }
  }
  // Runs after the customer levels, so an existing branch file wins over a customer file.
  if (config::lensSettings().logical("CONFIGURATION", "BRANCHPRINTER", false))
    if (auto file = printerFile("PRINTER_BR_", platform::allTrim(text(production, "cBranch")))) name = *file;
  return name;
}

// Page settings of a section, each with the default of MEROVANT.INI.
PrinterChoice fromSection(const TIniFile& ini, const std::string& section, const std::string& device) {
  // A key is looked up in the section first, then in the PRINTER settings, and last comes the
  // literal given here. The result is text in every case and is turned into a number once.
  const auto value = [&](std::string_view key, std::string_view dflt) {
    return platform::leadingNumber(
        ini.GetString(section, key, config::lensSettings().text("PRINTER", key, dflt)));
  };
  return {device, value("SCALEFORM", "0.89"), value("BORDERLEFT", "50"), value("BORDERTOP", "100"), section};
}

// Used when no section led to a device. The section name is still carried along, so the log and
// the caller see which section was reached.
PrinterChoice defaultPrinter(const std::string& section) {
  return {config::lensSettings().text("PRINTER", "DEVNAME"),
          config::lensSettings().number("PRINTER", "SCALEFORM", 0.89),
          config::lensSettings().number("PRINTER", "BORDERLEFT", 50),
          config::lensSettings().number("PRINTER", "BORDERTOP", 100), section};
}

std::string memoValue(const Value& order, std::string_view tag) {
  // By name the special memo is its stored text.
  const Value memo = memberByName(order, "oMemoSpecial", kWho);
  // A memo that is no text yields an empty value, which the callers treat like a missing tag.
  return memo.isText() ? config::Memofield(memo.text()).getString(tag) : std::string();
}

bool stock(const Value& side) { return platform::equalsExact(text(side, "cStock"), "S"); }

// Editions whose given category stands, also an empty one (CONFIGURATION TYPE).
constexpr std::string_view kCategoryAsGiven[] = {"XUH"};
// Editions that take an explicit printer from the order's memo APRINTER
// (CONFIGURATION TYPE).
constexpr std::string_view kExplicitPrinter[] = {"XUH"};

// A category given by the caller comes first, then the production's own, and only then one derived
// from the two sides. The result feeds the category conditions 07, 08, 14 and 18.
std::string productionCategory(const config::Edition& edition, std::string_view given, const Value& order,
                               const Value& production) {
  std::string category(given);
  if (!config::editionIn(kCategoryAsGiven, edition.configuration()) && platform::isEmptyText(category)) {
    const std::string own = text(production, "cOrdCat");
    if (!platform::isEmptyText(own)) {
      category = own;
    } else {
      const Value right = memberByName(order, "oSideR", kWho);
      const Value left = memberByName(order, "oSideL", kWho);
      const bool r = memberFlag(right, "lOrder", kWho);
      const bool l = memberFlag(left, "lOrder", kWho);
      // Both sides ordered but only one with stock "S" makes a mixed order: right "S" and left "R"
      // give "M".
      if (r && l && stock(right) != stock(left))
        category = "M";
      else if ((r || l) && (!r || stock(right)) && (!l || stock(left)))
        category = "S";
      else
        category.clear();
      // The suffix belongs to the derived category only: "S" becomes "SP", "M" becomes "MP", and
      // an empty category becomes "P".
      if (!platform::isEmptyText(text(production, "cProdPlan"))) category += "P";
    }
  }
  // Stands outside the branch above so that given and stored categories are mapped too; the rule
  // conditions know "M" and "MP" but not "SR" and "SRP".
  if (category == "SR") category = "M";
  if (category == "SRP") category = "MP";
  return category;
}

// Printer ids that an edition sets after each side's merge (CONFIGURATION TYPE).
struct EditionOverride {
  // One row per edition: the test sees the order and the production side at hand, and the id
  // replaces the merged one when it holds.
  std::string_view edition;
  bool (*applies)(const Value& order, const Value& productionSide);
  std::string_view printerId;
};
constexpr EditionOverride kEditionOverrides[] = {
    {"JEV", [](const Value&, const Value& p) { return !platform::isEmptyText(text(p, "cCalcType")); }, "06"},
    {"ZIT",
     [](const Value& o, const Value&) { return memberFlag(memberByName(o, "oForm", kWho), "lForm", kWho); },
     "05"},
};

// Places count from 1, so that 0 can mean "not in the list", as with the fallback "01" when the
// list does not name it.
size_t placeInList(const std::vector<std::string>& rules, const std::string& id) {
  const auto it = std::find(rules.begin(), rules.end(), id);
  return it == rules.end() ? 0 : static_cast<size_t>(it - rules.begin()) + 1;
}

std::string joined(const std::vector<std::string>& pieces) {
  std::string out;
  for (size_t i = 0; i < pieces.size(); ++i) out += (i ? ";" : "") + pieces[i];
  return out;
}

// Writes lines headed by the order number, and drops them when logging is off. Callers with costly
// text ask on() first, since the argument of line() is built in any case.
class PrinterLog {
 public:
  PrinterLog(bool on, std::string orderNumber) : on_(on), number_(std::move(orderNumber)) {}
  bool on() const { return on_; }
  void line(const std::string& rest) const {
    if (on_) util::OUTPUT(Value(number_ + rest), Value(kPrinterLogFile));
  }

 private:
  bool on_;
  std::string number_;
};

// The member of a printer group after the one used last; the rotation is
// kept in USER.INI. Two jobs at the same moment may take the same member.
std::string nextGroupMember(const std::string& section, const std::vector<std::string>& group,
                            const PrinterLog& log) {
  // Each group section has its own rotation: S01 keeps its last member under PRINTBALANCE_S01.
  const std::string balance = "PRINTBALANCE_" + section;
  const auto& user = pub().oUserIni;
  const std::string last = user ? user->GetString(balance, "LASTPRINTER") : std::string();
  const auto it = std::find(group.begin(), group.end(), last);
  // With members A, B and C, a last member B gives C. After C, or when the stored name is empty or
  // no longer in the group, it starts again at A.
  std::string taken = it == group.end() || it + 1 == group.end() ? group.front() : *(it + 1);
  // A failed write does not stop the print job: the member is still used, but the rotation does
  // not advance, so the next job may take the same one.
  if (!user || !user->writeString(balance, "LASTPRINTER", taken)) {
    platform::runtimeLog(std::string(kWho) + ": LASTPRINTER of " + balance + " could not be stored in " +
                         (user ? user->Filename : std::string("USER.INI")));
    log.line(" : LASTPRINTER of " + balance + " not stored");
  }
  return taken;
}

}  // namespace

const std::vector<std::string>& builtInPrinterRules() {
  // The order is the priority, as the first rule that holds wins. Code 18 must stand before 07 and
  // 08: it needs category S or SP plus stock "R", so behind them it would not be reached.
  static const std::vector<std::string> rules = {"18", "07", "08", "02", "03", "04", "05", "09", "06",
                                                 "10", "11", "12", "13", "14", "15", "17", "19"};
  return rules;
}

// Callers of the registered function get plain positions instead of names, so the order of the
// elements is part of the interface.
platform::Array PrinterChoice::toArray() const {
  return {Value(device), Value(scale), Value(borderLeft), Value(borderTop), Value(section)};
}

// Builds a section name from a letter (place, priority or delivery) and a printer id (rules and
// edition), then looks for a device under it. The printer file is settled first because the rules,
// the sections and the groups are all read from it.
PrinterChoice SelectPrinter(const Value& order, const Value& production, bool recalc, std::string_view given,
                            const Value& customer, const Value& errors, const Value& productCodes) {
  const config::Edition edition = config::edition();
  const PrinterLog log(config::lensSettings().logical("CONFIGURATION", "PRINTERLOG", false),
                       platform::allTrim(text(order, "cOrdNumbH")));
  const std::string iniName = printerIniName(customer, production);
  const TIniFile ini(iniName);
  const bool priority = memoValue(order, "PRIORITY") == "1";

  // The order's own print location wins over rules and groups.
  const std::string location = text(order, "cPrntLocat");
  // A location without a DEVNAME in the printer file does not end the selection; it goes on and
  // may still set the letter further down.
  if (!location.empty()) {
    const std::string device = ini.GetString(location, "DEVNAME");
    if (!device.empty()) {
      PrinterChoice choice = fromSection(ini, location, device);
      // The settings have been read by now, so the name can go. The caller gets an empty section
      // for an order's own location, which is why the log line shows none.
      choice.section.clear();
      log.line(": Section:   Device: " + device);
      return choice;
    }
  }

  const std::string category = productionCategory(edition, given, order, production);
  std::vector<std::string> rules = ini.getArray("CONFIGURATION", "PRINTERID", ";");
  if (rules.empty()) rules = builtInPrinterRules();

  // Remains in force when neither side is ordered, since the loop then skips both.
  std::string printerId = "01";
  const char* sideNames[] = {"oSideR", "oSideL"};
  const Value sides[] = {memberByName(order, sideNames[0], kWho), memberByName(order, sideNames[1], kWho)};
  const bool ordered[] = {memberFlag(sides[0], "lOrder", kWho), memberFlag(sides[1], "lOrder", kWho)};
  const bool oneSide = ordered[0] != ordered[1];
  for (int i = 0; i < 2; ++i) {
    if (!ordered[i]) continue;
    const Value& side = sides[i];
    const Value productionSide = memberByName(production, sideNames[i], kWho);
    // Product codes are kept per side under the same member names. Without such an object the
    // empty value is no array, and code 16 does not hold.
    const Value codes = productCodes.isObject()
                            ? memberByName(memberByName(productCodes, sideNames[i], kWho), "aProdCodes", kWho)
                            : Value();
    // Asked before building the text, which reads many members and would otherwise be put together
    // for each side in vain.
    if (log.on()) {
      log.line(" : " + platform::allTrim(joined(rules)));
      log.line(" : " + platform::dateToText(platform::today()) + " " + platform::currentTimeText() +
               " Side " + text(side, "cRL") + " POrdCat " + category + " PErrWarn " +
               platform::numberForMessage(memberNumber(productionSide, "nErrorNumb", kWho)) + " OErrWarn " +
               platform::numberForMessage(memberNumber(order, "nErrorNumb", kWho)) + " Recalc " +
               flagText(recalc) + " ConsumCode " + platform::allTrim(text(productionSide, "cConsumCode")) +
               " CTO " + flagText(memberFlag(side, "lCTO", kWho)) + " Form " +
               flagText(memberFlag(order, "lForm", kWho)) + " CalcType " + text(productionSide, "cCalcType") +
               " Remark " + platform::allTrim(text(order, "cRemark")) + " RecType " +
               text(order, "cRecType") + " OOrdCat " + text(order, "cOrdCat") + " OOrdType " +
               text(order, "cOrdType") + " INI-Name " + platform::allTrim(iniName));
    }
    const std::string sideId =
        VQ_checkPrintConditions(&ini, rules, order, side, productionSide, category, recalc, errors, codes);
    // The first side handled sets the id outright. Comparing makes sense only for the left side of
    // an order with both sides.
    if (oneSide || i == 0) {
      printerId = sideId;
    } else {
      // The side whose answer stands earlier in the list decides.
      const size_t current = placeInList(rules, printerId);
      const size_t left = placeInList(rules, sideId);
      // With the built-in rules, right "02" (place 4) gives way to left "18" (place 1). A right id
      // that is not in the list yields to the left one, while a left id that is not in the list
      // does not displace a listed right one.
      if (current == 0 || (left != 0 && left < current)) printerId = sideId;
    }
    const EditionOverride* rule =
        config::editionRow<EditionOverride>(kEditionOverrides, edition.configuration());
    // Applied within the loop, so an id set here for the right side is the one the left side's
    // answer is then compared with.
    if (rule && rule->applies(order, productionSide)) printerId = rule->printerId;
  }

  const std::string place = platform::allTrim(location);
  // Place "B" wins even over a priority order; priority and place "E" share the letter "E", and
  // everything else starts as "S".
  std::string letter = place == "B" ? "B" : priority || place == "E" ? "E" : "S";
  // A requested delivery date changes only the standard letter, so "B" and "E" keep their meaning.
  if (letter == "S" && !memberByName(order, "dReqDelv", kWho).isEmpty()) letter = "D";

  if (config::editionIn(kExplicitPrinter, edition.configuration())) {
    // An explicit printer: a letter and two digits, such as E05.
    const std::string explicitPrinter = platform::allTrim(memoValue(order, "APRINTER"));
    if (explicitPrinter.size() == 3) {
      const double id = platform::leadingNumber(std::string_view(explicitPrinter).substr(1));
      // The id must be above 0, so "E00" leaves the letter and the id of the rules as they are.
      // "E05" replaces both, giving section E05.
      if (id > 0) {
        letter = explicitPrinter.substr(0, 1);
        printerId = platform::numberToTextZero(id, 2, 0);
      }
    }
  }

  std::string section, device;
  // Goes from the exact section to the most general one: letter D and id 07 try D07, D01, S07 and
  // S01. If none has a DEVNAME, the loop ends with section S01 and an empty device.
  for (const std::string& candidate :
       {letter + printerId, letter + "01", "S" + printerId, std::string("S01")}) {
    section = candidate;
    device = ini.GetString(section, "DEVNAME");
    if (!device.empty()) break;
  }

  // Read from the section the search stopped at. A section with a group but no DEVNAME is
  // therefore passed over, except for S01, where the search ends anyway.
  const std::vector<std::string> group = config::SPLITTEXT(ini.GetString(section, "PRINTERGROUP"), ";");
  if (!group.empty()) {
    // Group members are section names of the same file, so the device has to be read again for the
    // member taken.
    section = nextGroupMember(section, group, log);
    device = ini.GetString(section, "DEVNAME");
  }

  // Also covers a group member without a DEVNAME: the default device and page settings apply,
  // under that member's section name.
  PrinterChoice choice = device.empty() ? defaultPrinter(section) : fromSection(ini, section, device);
  log.line(" : Section: " + choice.section + "  Device: " + choice.device);
  return choice;
}

// Turns the vertical position round against the reference and keeps the horizontal one: position
// {100, 50} with reference {0, 2970} gives {100, 2920}. The first element of the reference is not
// used.
platform::Array VQ_SETPRINTPOS(const platform::Array& position, const platform::Array& reference) {
  // Missing elements count as 0, so short arrays are accepted.
  const auto n = [](const platform::Array& a, size_t i) { return a.size() > i ? a[i].number() : 0.0; };
  return {Value(n(position, 0)), Value(n(reference, 1) - n(position, 1))};
}

void registerPrinterSelectionFunctions(platform::FunctionRegistry& r) {
  // Wraps the function for calls by name: the choice is returned as an array, and recalculation
  // and category have defaults.
  r.bind(
      "SelectPrinter",
      [](const Value& order, const Value& production, bool recalc, const std::string& category,
         const Value& customer, const Value& errors, const Value& productCodes) {
        return SelectPrinter(order, production, recalc, category, customer, errors, productCodes).toArray();
      },
      {"oOrder", "oProd", {"lRecalc", false}, {"cProdOrdCat", ""}, "oCust", "aErrWarn", "oProdCodes"});
  r.bind("VQ_checkPrintConditions",
         [](const Value& ini, const std::vector<std::string>& rules, const Value& order,
            const Value& orderSide, const Value& productionSide, const std::string& category, bool recalc,
            const Value& errors, const Value& productCodes) {
           // The INI arrives as an object by name. Anything that is not an IniObject becomes a
           // null file, with which code 16 does not hold while the other codes work as usual. The
           // shared pointer keeps the object alive during the check.
           const auto file =
               ini.isObject() ? std::dynamic_pointer_cast<config::IniObject>(ini.object()) : nullptr;
           return VQ_checkPrintConditions(file ? file->ini.get() : nullptr, rules, order, orderSide,
                                          productionSide, category, recalc, errors, productCodes);
         },
         {"oIni",
          "aRules",
          "oOrder",
          "oSide",
          "oProdSide",
          {"cProdOrdCat", ""},
          {"lRecalc", false},
          "aErrWarn",
          "aProdCodes"});
  r.bind("VQ_SETPRINTPOS", &VQ_SETPRINTPOS, {"aPos", "aRef"});
}

}  // namespace orv::print
