/*
 * Turns the boxes ticked on the lens panel into the filter texts of an Order_Info, using tables of
 * rules in place of nested conditions. The rows are selected by the filter's cProductCheck, or for
 * the brand groups by the page's selection code, so cProductCheck has to be set first. Many edits
 * append to what a field already holds, and some look at whether it is empty. The result therefore
 * depends on the state of the filter at the start, on the order of the four functions and on the
 * order of the rows.
 */
#include "catalogue/selection/PanelRules.h"

#include <span>
#include <vector>

#include "catalogue/selection/BrandBoxes.h"
#include "catalogue/selection/LensPageView.h"
#include "catalogue/selection/Order_Info.h"
#include "config/EditionTable.h"
#include "config/TIniFile.h"
#include "platform/NoCase.h"
#include "platform/Text.h"

namespace orv::catalogue::selection::rules {

namespace brand = selection::brand;

// Is compares the code with one entry, passed as a span of length one; OccursIn looks for the code
// within the whole list text.
bool When::matches(std::string_view code) const {
  switch (test) {
    case CodeTest::Always:
      return true;
    case CodeTest::Is:
      return config::editionIn(std::span(&codes, 1), code);
    case CodeTest::OccursIn:
      return config::editionWithin(codes, code);
  }
  return false;
}

namespace {

// A row's edition: exactly this code, or any part of the list text.
constexpr When edition(std::string_view code) { return {CodeTest::Is, code}; }
constexpr When editionsWithin(std::string_view codes) { return {CodeTest::OccursIn, codes}; }
constexpr When always() { return {}; }

using Field = std::string Order_Info::*;
// Pointers to members let a table row name the filter field it edits; apply() resolves them
// against the filter at hand.
constexpr Field kMaterial = &Order_Info::cMaterial;
constexpr Field kGroup = &Order_Info::cGroup;
constexpr Field kProg = &Order_Info::cTypeProg;
constexpr Field kSingle = &Order_Info::cTypeSingle;
constexpr Field kSport = &Order_Info::cTypeSport;
constexpr Field kNear = &Order_Info::cTypeNear;
constexpr Field kRefr = &Order_Info::cTypeRefr;
constexpr Field kType = &Order_Info::cType;
constexpr Field kProgLen = &Order_Info::cProgLen;
constexpr Field kProdGroup = &Order_Info::cProdGroup;

enum class Op { Set, Append };
// An edit that applies only while the filter is in a given state.
enum class Guard { None, TypeEmpty, GroupSetTypeEmpty };

// One change to one filter field. Both texts are views and the tables live as long as the program,
// so rows must be built from literals or other text that lasts as long.
struct Edit {
  Field field;
  Op op;
  std::string_view text;
  std::string_view combo = {};  // the value is this combo box's key instead
  Guard guard = Guard::None;
};
Edit set(Field f, std::string_view t) { return {f, Op::Set, t}; }
Edit append(Field f, std::string_view t) { return {f, Op::Append, t}; }
Edit setKey(Field f, std::string_view combo) { return {f, Op::Set, {}, combo}; }
Edit appendKey(Field f, std::string_view combo) { return {f, Op::Append, {}, combo}; }
// Later boxes add their default type letters only if no earlier one has set a type, which makes
// the order of the rows matter.
Edit appendIfTypeEmpty(std::string_view t) { return {kType, Op::Append, t, {}, Guard::TypeEmpty}; }

// Group and type boxes count when chosen (ticked, or the additional group
// choice); brand and price-list boxes only when ticked.
enum class Counts { Chosen, Ticked, PageTicked, Always };

// The edits run in order once the box counts. Rows that hold without any box leave the name empty
// and use Counts::Always.
struct BoxRule {
  std::string_view box;
  Counts counts;
  std::vector<Edit> edits;
};

// Guards are tested at the moment the edit runs, so they see the changes of earlier edits, even
// those of the same row.
void apply(const Edit& e, Order_Info& f, const LensPageView& page) {
  if (e.guard == Guard::TypeEmpty && !platform::isEmptyText(f.cType)) return;
  if (e.guard == Guard::GroupSetTypeEmpty &&
      (platform::isEmptyText(f.cGroup) || !platform::isEmptyText(f.cType)))
    return;
  // A combo name takes precedence over the text. With Set, an empty key empties the field.
  const std::string value = e.combo.empty() ? std::string(e.text) : page.comboKey(e.combo);
  std::string& target = f.*e.field;
  if (e.op == Op::Set)
    target = value;
  else
    target += value;
}

void apply(const std::vector<Edit>& edits, Order_Info& f, const LensPageView& page) {
  for (const Edit& e : edits) apply(e, f, page);
}

// The additional group choice holds the name of a box and is compared without regard to case.
bool chosen(const LensPageView& page, std::string_view box) {
  return page.panelBox(box) || platform::equalsNoCase(page.secondChoice(), box);
}

bool counts(const LensPageView& page, std::string_view box, Counts c) {
  switch (c) {
    case Counts::Chosen:
      return chosen(page, box);
    case Counts::Ticked:
      return page.panelBox(box);
    case Counts::PageTicked:
      return page.pageBox(box);
    case Counts::Always:
      return true;
  }
  return false;
}

// ---- Material, index and photochromic rules --------------------------------

struct MaterialChoice {
  // The order of the choices in a rule is their priority, as only the first ticked one is used.
  std::string_view box;
  const char* material;
  const char* hiIndex = nullptr;  // null: not touched
  const char* color = nullptr;
};

struct MaterialRule {
  When when;
  std::vector<MaterialChoice> firstTicked;
  const char* colorOtherwise = nullptr;  // when no box of the list is ticked
  // Makes cHiIndex depend on this choice alone. Without it a value from an earlier run would
  // survive when the ticked box sets none.
  bool resetHiIndex = false;
  bool photoFromBox = false;
};

const std::vector<MaterialRule>& materialRules() {
  // A code may occur in several rows, and all of them run. JQX matches three: with lPlastic and
  // lPolycarb both ticked, the first sets cMaterial to "23", the last replaces it with "1234" and
  // sets cColor to "12". With lPolycarb not ticked, cColor becomes "0".
  static const std::vector<MaterialRule> kRules = {
      {editionsWithin("KWE#XAJ#XOK#JQX#QOD"), {{"lPlastic", "23"}}},
      {editionsWithin("XOK#JQX#QAY#XUH#UZU"), {{"lTrivex", "4"}}},
      {edition("WUB"), {{"lPolycarb", "34"}}},
      {edition("VQR"), {{"lPlastic", "24"}}},
      {edition("WOX"), {{"lPlastic", "234"}, {"lCR39", "2"}, {"lPolycarb", "3"}, {"lTrivex", "4"}}},
      {edition("JQX"), {{"lPolycarb", "1234", nullptr, "12"}}, "0"},
      {editionsWithin("ZEQ#VQI"),
       {{"lPlastic", "234"},
        {"lCR39", "2", "F"},
        {"lHiIndex", "2", "T"},
        {"lPolycarb", "3"},
        {"lTrivex", "4"}},
       nullptr,
       true,
       true},
      {edition("ZOV"),
       {{"lPlastic", "234"}, {"l15to156", "24", "F"}, {"lHiIndex", "2", "T"}, {"lPolycarb", "3"}},
       nullptr,
       true,
       true},
  };
  return kRules;
}

// ---- General group rules of the fixed panels --------------------------------

// One alternative of a chain: the first whose code test matches runs.
struct Branch {
  When when;
  std::vector<Edit> edits;
};
// The chains are independent of each other, so one box can add its group digits through the first
// and its type letter through the next.
struct GroupRule {
  std::string_view box;
  Counts counts;
  std::vector<std::vector<Branch>> chains;  // each chain tested in turn
};

const std::vector<GroupRule>& generalGroupRules() {
  // Starting from empty fields, KWE with lSingle and lMulti gives cGroup "0", then "012". For ZEQ,
  // lSingle and lProgressiv first give "03", but the last edit sets cGroup to "3" and drops the
  // "0", while cTypeProg collects "AP". Moving a row or an edit changes such results.
  static const std::vector<GroupRule> kRules = {
      {"lSingle",
       Counts::Chosen,
       {{{always(), {append(kGroup, "0")}}}, {{editionsWithin("ZEQ WOX"), {append(kProg, "A")}}}}},
      {"lMulti",
       Counts::Chosen,
       {{{always(), {append(kGroup, "12")}}}, {{edition("ZEQ"), {append(kProg, "B")}}}}},
      {"lProgressiv",
       Counts::Chosen,
       {{{editionsWithin("KWE QOD WUB ZEQ WOX XUH XOK UZU"), {append(kGroup, "3")}},
         {always(), {append(kGroup, "34")}}},
        {{edition("ZEQ"), {append(kProg, "P"), set(kGroup, "3")}}}}},
      {"lIndividual",
       Counts::Chosen,
       {{{editionsWithin("KWE"), {append(kGroup, "03")}},
         {editionsWithin("QOD"), {append(kGroup, "034")}},
         {editionsWithin("XUH ZEQ WOX XOK"), {append(kGroup, "3")}},
         {always(), {append(kGroup, "34")}}},
        {{always(), {append(kProg, "I")}}},
        {{editionsWithin(" ZEQ"), {set(kGroup, "3")}}}}},
      // The additional group choice does not count for this box.
      {"lDegressiv",
       Counts::Ticked,
       {{{edition("KIW"), {append(kGroup, "34")}},
         {edition("QOD"), {append(kGroup, "3")}},
         {always(), {append(kGroup, "4")}}},
        {{edition("KIW"), {append(kProg, "X")}},
         {edition("QOD"), {append(kProg, "G"), appendIfTypeEmpty("MN")}},
         {always(), {appendIfTypeEmpty("MN")}}}}},
      {"lOther",
       Counts::Chosen,
       {{{edition("KWE"), {append(kGroup, "3")}},
         {editionsWithin("ZEQ"), {set(kGroup, "3")}},
         {editionsWithin("QOD XUH WOX XOK JQX"), {append(kGroup, "3")}},
         {always(), {append(kGroup, "34")}}},
        {{edition("KWE"), {set(kType, "M")}}},
        {{always(), {append(kProg, "O")}}}}},
  };
  return kRules;
}

// ---- Group and type rules per edition ---------------------------------------

enum class Pick { Each, FirstOf };
// Each lets every box that counts make its edits; FirstOf stops after the first, so there the
// order of the rows is their priority.
struct Step {
  Pick pick;
  std::vector<BoxRule> rules;
  When only = {};                // the step runs only for these codes
  bool needsSecondPair = false;  // ... or only with the second-pair setting
};
// Only the first block that matches the code runs. A code placed in two blocks would never reach
// the second.
struct Block {
  When when;
  std::vector<Step> steps;
};

// "Set cGroup to g and the field to t" for the first-of tables.
BoxRule groupAnd(std::string_view box, std::string_view group, Field field, std::string_view t) {
  // Set discards the digits collected so far. For WUB, lSingle leaves "0" in cGroup and lSport
  // then replaces it with "03", with "S" in cTypeSport.
  return {box, Counts::Chosen, {set(kGroup, group), set(field, t)}};
}
// Appends, so several ticked brand boxes add up in the order of the rows.
BoxRule brandLetter(std::string_view box, std::string_view letter) {
  return {box, Counts::Ticked, {append(kType, letter)}};
}

const std::vector<Block>& editionBlocks() {
  // The block for every code must stay last, or it would hide those below it. In KWE the first
  // step fills cType with "MN" only if a group is already set: lOtherSV alone gives type "M", but
  // after lSingle the type is "MN" and its own "M" is skipped. In UWA the rows use Set within an
  // Each step, so the last chosen box wins: lIndSI with lMulti ends at group "12" and cTypeProg
  // "B". The last block empties cType before adding brand letters, which drops an "MN" from
  // lDegressiv.
  static const std::vector<Block> kBlocks = {
      {edition("KWE"),
       {{Pick::Each, {{{}, Counts::Always, {{kType, Op::Set, "MN", {}, Guard::GroupSetTypeEmpty}}}}},
        {Pick::Each,
         {{"lOtherSV", Counts::Chosen, {append(kGroup, "0"), append(kSingle, "O"), appendIfTypeEmpty("M")}},
          {"lOtherDeg", Counts::Chosen, {append(kGroup, "4"), append(kSingle, "O"), appendIfTypeEmpty("M")}},
          {"lIndividDeg",
           Counts::Chosen,
           {append(kGroup, "3"), append(kSingle, "I"), appendIfTypeEmpty("M")}},
          {"lSport", Counts::Chosen, {append(kGroup, "0"), append(kSingle, "I"), appendIfTypeEmpty("M")}}}},
        {Pick::FirstOf,
         {{"lEcoSV", Counts::Chosen, {append(kGroup, "0"), append(kType, "N")}},
          {"lEcoPr", Counts::Chosen, {append(kGroup, "3"), append(kType, "N")}},
          {"lEcoDeg", Counts::Chosen, {append(kGroup, "4"), append(kType, "N")}}}},
        {Pick::Each, {{"lAchtel", Counts::PageTicked, {set(kRefr, "1")}}}}}},
      {edition("WUB"),
       {{Pick::FirstOf,
         {groupAnd("lSport", "03", kSport, "S"), groupAnd("lSportSI", "0", kSport, "S"),
          groupAnd("lSportPR", "3", kSport, "S"), groupAnd("lConvSI", "0", kSingle, "O"),
          groupAnd("lIndSI", "0", kSingle, "I")}}}},
      {edition("UZU"),
       {{Pick::FirstOf, {groupAnd("lSport", "0", kSport, "S"), groupAnd("lSportPR", "3", kSport, "S")}}}},
      {edition("QOD"),
       {{Pick::Each,
         {{"lOtherSV", Counts::Chosen, {append(kGroup, "4"), append(kSingle, "O")}},
          {"lIndividSV", Counts::Chosen, {append(kGroup, "03"), append(kSingle, "IQOD1")}}}}}},
      {editionsWithin("ZEQ#WOX"),
       {{Pick::FirstOf, {groupAnd("lConvSI", "0", kSingle, "O"), groupAnd("lIndSI", "0", kSingle, "I")}},
        {Pick::FirstOf, {groupAnd("lSport", "03", kSport, "S"), groupAnd("lSpecific", "034", kSport, "S")}},
        {Pick::Each,
         {brandLetter("lMarke", "M"), brandLetter("lStandardPL", "S"), brandLetter("lNetto", "N")}}}},
      {editionsWithin("XOK"),
       {{Pick::FirstOf,
         {groupAnd("lDegrConv", "4", kNear, "C"), groupAnd("lDegrFF", "4", kNear, "F"),
          groupAnd("lSport", "0", kSport, "S")}}}},
      {editionsWithin("JQX"),
       {{Pick::FirstOf,
         {groupAnd("lIndividSV", "0", kSingle, "I"), groupAnd("lKomfort", "3", kProg, "K"),
          groupAnd("lSportSV", "0", kSport, "S"), groupAnd("lSport", "3", kSport, "S")}}}},
      {editionsWithin("UWA"),
       {{Pick::Each,
         {groupAnd("lIndSI", "0", kProg, "X"),
          groupAnd("lConvSI", "0", kProg, "S"),
          groupAnd("vOdodoRA", "0", kProg, "A"),
          {"zEza", Counts::Chosen, {set(kGroup, "3"), set(kProg, "U"), setKey(kProgLen, "CBProgLen")}},
          {"lIndPR", Counts::Chosen, {set(kGroup, "3"), set(kProg, "F"), setKey(kProgLen, "CBProgLen")}},
          {"lIndividual", Counts::Chosen, {set(kGroup, "3"), set(kProg, "I"), setKey(kProgLen, "CBProgLen")}},
          {"lOther", Counts::Chosen, {set(kGroup, "3"), set(kProg, "C"), setKey(kProgLen, "CBProgLen")}},
          {"lProgressiv", Counts::Chosen, {set(kGroup, "3"), setKey(kProgLen, "CBProgLen")}},
          groupAnd("lDegressiv", "4", kProg, "D"),
          groupAnd("lMulti", "12", kProg, "B")}}}},
      {editionsWithin("QAY"),
       {{Pick::Each,
         {groupAnd("lMultiFocal", "4", kProg, "M"),
          {"lIndividual", Counts::Chosen, {set(kProg, "I")}},
          {"lOther", Counts::Chosen, {set(kProg, "C")}},
          {"lDegressiv", Counts::Chosen, {set(kProg, "D")}},
          groupAnd("lFreeForm", "3", kProg, "F"),
          {"lMulti", Counts::Chosen, {set(kProg, "B")}},
          {"lSingle", Counts::Chosen, {set(kProg, "S")}}}}}},
      {editionsWithin("ZOV"),
       {{Pick::Each,
         {groupAnd("lSVstd", "0", kProg, "S"), groupAnd("lSVspec", "0", kProg, "X"),
          groupAnd("lPRstd", "34", kProg, "C"), groupAnd("lPRspec", "34", kProg, "F"),
          groupAnd("lMulti", "12", kProg, "B")}},
        {Pick::Each,
         {brandLetter("lMarke", "M"), brandLetter("lStandardPL", "S"), brandLetter("lNetto", "N")}}}},
      {editionsWithin("VQI"),
       {{Pick::Each,
         {groupAnd("lConvSI", "0", kProg, "S"), groupAnd("lIndSI", "0", kProg, "X"),
          groupAnd("lOther", "34", kProg, "C"), groupAnd("lIndividual", "34", kProg, "F"),
          groupAnd("lMulti", "12", kProg, "B"), groupAnd("lDegressiv", "4", kProg, "D"),
          groupAnd("lSport", "01234", kProg, "T")}},
        {Pick::Each, {{{}, Counts::Always, {appendKey(kType, "cType")}}}}}},
      // Every other code, XUH among them.
      {always(),
       {{Pick::Each,
         {{"lSport", Counts::Chosen, {append(kGroup, "0"), append(kSingle, "S")}},
          {"lSportPR", Counts::Chosen, {append(kGroup, "3"), append(kSingle, "S")}},
          {"lDegrConv", Counts::Chosen, {append(kGroup, "4"), append(kNear, "C")}},
          {"lDegrHDFF", Counts::Chosen, {append(kGroup, "4"), append(kNear, "I")}}},
         edition("XUH")},
        {Pick::Each,
         {{{}, Counts::Always, {set(kType, "")}}, brandLetter("lMarke", "M"), brandLetter("lNetto", "N")}},
        {Pick::FirstOf,
         {{"lSpect", Counts::Ticked, {set(kProdGroup, "2")}}, {{}, Counts::Always, {set(kProdGroup, " ")}}},
         always(),
         true}}},
  };
  return kBlocks;
}

// ---- Brand boxes by panel ---------------------------------------------------

struct BrandPanel {
  // Matched against the page's selection code, not the product-check code that selects the other
  // tables.
  std::string_view panel;
  bool skipWithSalesTable;
  std::vector<std::pair<std::string_view, std::string_view>> boxes;  // box, letter
};

// The letters are joined in row order, so KWE with the first and third box ticked gives "RH".
const std::vector<BrandPanel>& brandPanels() {
  static const std::vector<BrandPanel> kPanels = {
      {"KWE", true, {{brand::kBrenvik, "R"}, {brand::kPexor, "N"}, {brand::kKYB, "H"}}},
      {"JQX",
       false,
       {{brand::kJexa, "N"}, {brand::kPexor, "O"}, {brand::kOrbelle, "W"}, {brand::kMade, "M"}}},
      {"XOK", false, {{brand::kXok, "S"}, {brand::kJow, "K"}}},
  };
  return kPanels;
}

}  // namespace

// There is no stop after a match: every row for the code runs, and a later one overwrites an
// earlier one.
void applyMaterialRules(Order_Info& f, const LensPageView& page) {
  for (const MaterialRule& rule : materialRules()) {
    if (!rule.when.matches(f.cProductCheck)) continue;
    // Has to come before the choice below. For ZEQ, lCR39 then sets "F", while lPlastic leaves the
    // index empty, even with lHiIndex ticked too, because it comes first.
    if (rule.resetHiIndex) f.cHiIndex.clear();
    const MaterialChoice* hit = nullptr;
    for (const MaterialChoice& c : rule.firstTicked)
      if (page.panelBox(c.box)) {
        hit = &c;
        break;
      }
    // With no box ticked cMaterial keeps its value; only the colour has a fallback.
    if (hit) {
      f.cMaterial = hit->material;
      if (hit->hiIndex) f.cHiIndex = hit->hiIndex;
      if (hit->color) f.cColor = hit->color;
    } else if (rule.colorOtherwise) {
      f.cColor = rule.colorOtherwise;
    }
    // Assigned in both directions, so an unticked box also switches the flag off. Rows without
    // photoFromBox leave it alone.
    if (rule.photoFromBox) f.lPhoto = page.panelBox("lPhoto");
  }
}

// Adds the group digits and type letters common to the panels. It does not clear the fields, so a
// second run on the same filter would append them again.
void applyGeneralGroupRules(Order_Info& f, const LensPageView& page) {
  for (const GroupRule& rule : generalGroupRules()) {
    if (!counts(page, rule.box, rule.counts)) continue;
    for (const auto& chain : rule.chains)
      for (const Branch& b : chain)
        if (b.when.matches(f.cProductCheck)) {
          apply(b.edits, f, page);
          // Leaves only the current chain; the next chain of the same box is still tested.
          break;
        }
  }
}

// Refines or replaces what the filter already holds, since many of its edits set the same cGroup
// and type fields that the general group rules append to.
void applyEditionRules(Order_Info& f, const LensPageView& page, const config::TIniFile& ini) {
  for (const Block& block : editionBlocks()) {
    if (!block.when.matches(f.cProductCheck)) continue;
    for (const Step& step : block.steps) {
      if (!step.only.matches(f.cProductCheck)) continue;
      // With the setting off the whole step is skipped, its fallback row included, so cProdGroup
      // is not even set to the blank.
      if (step.needsSecondPair && !ini.getLogical("CONFIGURATION", "SECONDPAIR", false)) continue;
      for (const BoxRule& r : step.rules) {
        if (!counts(page, r.box, r.counts)) continue;
        apply(r.edits, f, page);
        // Reached only for a box that counts. The step ends there even if a guard kept the row's
        // edits from changing anything.
        if (step.pick == Pick::FirstOf) break;
      }
    }
    // Ends the search at the first matching block, which keeps the final block from running for
    // codes that have their own.
    return;
  }
}

// Replaces cProdGroup with the letters of the ticked brand boxes. A panel without a row leaves the
// field as it is.
void applyBrandGroups(Order_Info& f, const LensPageView& page, const config::TIniFile& ini) {
  const std::string panel = page.selectionCode();
  for (const BrandPanel& p : brandPanels()) {
    if (!platform::equalsExact(panel, p.panel)) continue;
    // Returns before the clear below, so for this panel with the sales table an existing product
    // group is kept.
    if (p.skipWithSalesTable && platform::equalsExact(ini.GetString("PRODUCT", "TABLE"), "SALES")) return;
    // The letters are appended, so the field must start empty; with no box ticked it stays empty.
    f.cProdGroup.clear();
    for (const auto& [box, letter] : p.boxes)
      if (page.panelBox(box)) f.cProdGroup += letter;
    return;
  }
}

}  // namespace orv::catalogue::selection::rules
