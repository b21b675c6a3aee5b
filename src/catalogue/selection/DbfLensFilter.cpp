/*
 * Turns the choices of one side into a tree of conditions on a lens-type record, where a leaf
 * pairs a predicate with the text that shows it. ChainBuilder collects the terms of one
 * conjunction: material and group first, then the rule that the product check code and the info
 * type pick from a table, then type and product group. Some rules replace the first terms instead
 * of adding to them, so the order of these steps matters. An index key that is no plain number
 * ends the build early with an error text. The finished tree judges a record through accepts() and
 * shows itself through text().
 */
#include "catalogue/selection/DbfLensFilter.h"

#include <array>
#include <cctype>
#include <span>

#include "catalogue/selection/Order_Info_Side.h"
#include "config/Edition.h"
#include "config/EditionTable.h"
#include "platform/Number.h"
#include "platform/Text.h"

namespace orv::catalogue::selection {

using platform::EmptyNeedle;
using F = TypeField;

namespace {

// How a product check narrows the lens list by the panel's type choices.
// The first row whose code and list kind hold is taken; without one the
// common rule of the conventional and individual flags applies.
enum class ListClause {
  // The fallback of listClause(); installation() has no branch that names it and handles it in its
  // closing tests of "O", "X" and "I".
  Common,
  Type4ByKind,
  IndividualKinds,
  SportOnly,
  SportOrType,
  SportDegressiveOrType,
  PhotoIndexSportOrType,
  Type4AndIndividualRows,
  PhotoIndexType3Length,
  Type3Letters,
  PhotoIndexType3Pairs,
  Type4WithTint,
  Type3NM,
  Type3N,
  IndividualQoKinds,
  Configurable,
};
// Lens and Calc rows need the info type "LENS" or "CALC"; under another info type only the Any
// rows can match.
enum class ListKind { Any, Lens, Calc };
struct ListClauseRow {
  std::string_view edition;
  bool within;  // any part of the code counts, as the old lists were searched
  ListKind kind;
  ListClause clause;
};
// Order counts where a code has several rows: JQX must keep its Any row last, or it would hide the
// Lens and Calc rows.
constexpr ListClauseRow kListClauses[] = {
    {"KWE", false, ListKind::Any, ListClause::Type4ByKind},
    {"XUH", false, ListKind::Any, ListClause::IndividualKinds},
    {"UZU", false, ListKind::Lens, ListClause::SportOnly},
    {"WUB", false, ListKind::Any, ListClause::SportOrType},
    {"WOX", false, ListKind::Lens, ListClause::SportDegressiveOrType},
    {"ZEQ", false, ListKind::Lens, ListClause::PhotoIndexSportOrType},
    {"XOK", false, ListKind::Lens, ListClause::Type4AndIndividualRows},
    {"UWA", true, ListKind::Lens, ListClause::PhotoIndexType3Length},
    {"QAY", true, ListKind::Lens, ListClause::Type3Letters},
    {"ZOV", false, ListKind::Lens, ListClause::PhotoIndexType3Pairs},
    {"JQX", false, ListKind::Lens, ListClause::Type4WithTint},
    {"JQX", false, ListKind::Calc, ListClause::Type3NM},
    {"JQX", false, ListKind::Any, ListClause::Type3N},
    {"QOD", false, ListKind::Any, ListClause::IndividualQoKinds},
    {"VAR", false, ListKind::Lens, ListClause::Configurable},
};

// Walks the table from the top and returns at the first row whose code and kind both hold, so a
// later row for the same code is a fallback.
ListClause listClause(std::string_view productCheck, bool lens, bool calc) {
  for (const ListClauseRow& row : kListClauses) {
    const bool code = row.within ? config::editionWithin(row.edition, productCheck)
                                 : config::editionIn(std::span(&row.edition, 1), productCheck);
    const bool kind = row.kind == ListKind::Any || (row.kind == ListKind::Lens ? lens : calc);
    if (code && kind) return row.clause;
  }
  return ListClause::Common;
}

// Product checks whose type letters each select a TYPE value.
constexpr std::string_view kTypeCodesEach = "ZOV#ZEQ#WOX#VAR";

}  // namespace

// The names stand in the order of the TypeField enumerators and are found by position. A field
// added to one list needs the same place in the other; a name forgotten at the end would compile
// and read as empty. Count itself is no valid argument.
std::string_view typeFieldName(TypeField f) {
  static constexpr std::array<std::string_view, static_cast<std::size_t>(TypeField::Count)> kNames = {
      "SUPPCODE", "LENSCODE", "DESCR",  "SORT1", "ADDDEG", "INDIVIDUAL", "DELFROM", "DELTO",
      "BALANCE",  "MATERIAL", "LGROUP", "TYPE",  "TYPE1",  "TYPE2",      "TYPE3",   "TYPE4",
      "TYPE5",    "PL1",      "PHOTO",  "TINT",  "LINDEX", "SORT2",      "RES4",    "POLARIZED"};
  return kNames[static_cast<std::size_t>(f)];
}

// The text is for display and is not evaluated, so the caller must keep it in step with what fn
// tests.
LensFilter LensFilter::test(std::string text, std::function<bool(const TypeRecord&)> fn) {
  LensFilter f;
  f.kind_ = Kind::Test;
  f.text_ = std::move(text);
  f.fn_ = std::move(fn);
  return f;
}

// With no parts this accepts every record, as does a default-constructed filter.
LensFilter LensFilter::all(std::vector<LensFilter> parts) {
  LensFilter f;
  f.kind_ = Kind::All;
  f.parts_ = std::move(parts);
  return f;
}

// With no parts this accepts no record, the opposite of all({}).
LensFilter LensFilter::any(std::vector<LensFilter> parts) {
  LensFilter f;
  f.kind_ = Kind::Any;
  f.parts_ = std::move(parts);
  return f;
}

// Recurses through the tree and stops at the first part that settles the answer, so later parts
// may not run.
bool LensFilter::accepts(const TypeRecord& r) const {
  switch (kind_) {
    case Kind::Test:
      return fn_(r);
    case Kind::All:
      for (const LensFilter& p : parts_)
        if (!p.accepts(r)) return false;
      return true;
    case Kind::Any:
      for (const LensFilter& p : parts_)
        if (p.accepts(r)) return true;
      return false;
  }
  return false;
}

// In the dBase filter syntax; .AND. binds tighter, so an
// alternative inside a conjunction is parenthesised, and so is a conjunction
// inside an alternative, for the reader.
std::string LensFilter::text() const {
  if (kind_ == Kind::Test) return text_;
  std::string out;
  for (const LensFilter& p : parts_) {
    if (!out.empty()) out += kind_ == Kind::All ? " .AND. " : " .OR. ";
    // Parentheses go round a part of the other kind with more than one part: All{a, Any{b, c}}
    // gives "a .AND. (b .OR. c)". A part of the same kind, or one holding a single part, is
    // written flat.
    const bool paren = p.kind_ != Kind::Test && p.kind_ != kind_ && p.parts_.size() > 1;
    out += paren ? "(" + p.text() + ")" : p.text();
  }
  return out;
}

// Accepts "160" and "1.6"; rejects "", ".6", "160.", "1.6.0" and "-1", since a point needs a digit
// before it and a further character after it, which must then be a digit.
bool isPlainDecimal(std::string_view t) {
  bool digit = false, point = false;
  for (std::size_t i = 0; i < t.size(); ++i) {
    if (std::isdigit(static_cast<unsigned char>(t[i]))) {
      digit = true;
    } else if (t[i] == '.' && !point && digit && i + 1 < t.size()) {
      point = true;
    } else {
      return false;
    }
  }
  return digit;
}

namespace {

using Filters = std::vector<LensFilter>;

// A field compared with a code: its trailing blanks do not count (the
// catalogue import keeps wider fields than the codes), but a blank or
// missing field is the blank code.
std::string_view code(std::string_view field) {
  const std::string_view t = platform::trimRightView(field);
  // The result is a view into the field's own text or into a literal, so it may be used only as
  // long as the field's text stands.
  return t.empty() ? std::string_view(" ") : t;
}

std::string quoted(std::string_view v) { return "'" + std::string(v) + "'"; }
std::string lower(TypeField f) { return platform::lower(typeFieldName(f)); }

// field == 'value' (and the engine's = for the rules that write it)
LensFilter is(F f, const std::string& value, const char* op = "==") {
  // The wanted code is normalised once and copied into the predicate, because the filter outlives
  // the argument. The operator changes the shown text, not the comparison.
  return LensFilter::test(
      lower(f) + " " + op + " " + quoted(value),
      [f, v = std::string(code(value))](const TypeRecord& r) { return code(r.text(f)) == v; });
}

// field $ 'list': the field's code is part of the list
LensFilter in(F f, const std::string& list) {
  // This is a substring search, not a comparison of list items: "0" is found in "03", and the "#"
  // between longer codes keeps two neighbours from forming a third. A blank field is searched as "
  // ", so it passes only if the list holds a blank, as "B# " does.
  return LensFilter::test(lower(f) + " $ " + quoted(list), [f, list](const TypeRecord& r) {
    return platform::containsText(list, code(r.text(f)), EmptyNeedle::NotContained);
  });
}

// Unlike in(), a blank field becomes an empty needle here and fails, even if the list holds a
// blank.
LensFilter trimmedIn(F f, const std::string& list) {
  return LensFilter::test("TRIM(" + lower(f) + ") $ " + quoted(list), [f, list](const TypeRecord& r) {
    return platform::containsText(list, platform::allTrim(r.text(f)), EmptyNeedle::NotContained);
  });
}

enum class Cmp { Greater, AtMost, Equal };
LensFilter val(F f, Cmp cmp, double n, const std::string& shown) {
  // Indexed by the Cmp value, so the operators must keep the order of its enumerators.
  static const char* const kOps[] = {" > ", " <= ", " == "};
  return LensFilter::test("VAL(" + lower(f) + ")" + kOps[static_cast<int>(cmp)] + shown,
                          [f, cmp, n](const TypeRecord& r) {
                            const double v = platform::leadingNumber(r.text(f));
                            // The number n decides, while the shown text only goes into the
                            // rendering; callers must pass two forms of the same value.
                            return cmp == Cmp::Greater ? v > n : cmp == Cmp::AtMost ? v <= n : v == n;
                          });
}

// Compares the first two characters of SORT2 with the key set right in two places, so key "9"
// looks for " 9".
LensFilter progLength(const std::string& key) {
  const std::string padded = platform::padL(key, 2);
  return LensFilter::test("SUBSTR(sort2,1,2) == " + quoted(padded), [padded](const TypeRecord& r) {
    // Padding first gives a short or empty field two characters to compare.
    return platform::padR(r.text(F::SORT2), 2).substr(0, 2) == padded;
  });
}

LensFilter all(Filters f) { return LensFilter::all(std::move(f)); }
LensFilter any(Filters f) { return LensFilter::any(std::move(f)); }

// The recurring type-field rules.
LensFilter individualSport() { return all({is(F::TYPE1, "I"), is(F::TYPE2, "S")}); }
// The blank TYPE2 shuts out the "I" with "S" records that individualSport() takes.
LensFilter individualPlain() { return all({is(F::TYPE1, "I"), is(F::TYPE2, " ")}); }
LensFilter conventional() { return is(F::TYPE1, " "); }
LensFilter conventionalOrIndividual() { return any({is(F::TYPE1, " "), individualPlain()}); }
// False is a condition too: it demands the value 0 and does not leave the field open.
LensFilter photoRule(bool photo) { return val(F::PHOTO, photo ? Cmp::Greater : Cmp::Equal, 0, "0"); }

bool has(const std::string& text, std::string_view part) {
  return platform::containsText(text, part, EmptyNeedle::NotContained);
}

// Made for one build() call, which moves the collected terms out. The side is held by reference
// and must outlive the builder, but not the finished filter, whose predicates own copies of their
// values.
class ChainBuilder {
 public:
  ChainBuilder(const Order_Info_Side& s, std::string_view infoType, const LensFilterSettings& settings)
      : s_(s),
        lens_(platform::equalsExact(infoType, "LENS")),
        calc_(platform::equalsExact(infoType, "CALC")),
        settings_(settings) {}

  LensFilterResult build() {
    // These come first because some installation rules overwrite the whole list; terms added
    // before that would be lost.
    terms_ = {in(F::MATERIAL, s_.cMaterial), in(F::LGROUP, s_.cGroup)};
    installation();
    // The filter returned with an error is the empty conjunction, which accepts everything, so a
    // caller must look at the error before using it.
    if (!error_.empty()) return {LensFilter::all({}), error_};
    typeClause();
    productGroupClause();
    return {LensFilter::all(std::move(terms_)), {}};
  }

 private:
  // The two fields may hold different flags, so callers' order decides: with "O" in one and "I" in
  // the other, the flag asked for first wins.
  bool either(std::string_view flag) const {
    return platform::equalsExact(s_.cTypeProg, flag) || platform::equalsExact(s_.cTypeSingle, flag);
  }
  bool sport() const { return platform::equalsExact(s_.cTypeSport, "S"); }
  void add(LensFilter f) { terms_.push_back(std::move(f)); }

  // The index key enters only as a number it plainly is.
  void indexEquals() {
    // Without a key the index stays open, which is no error.
    if (s_.cIndex.empty()) return;
    if (!isPlainDecimal(s_.cIndex)) {
      // Adds no term; build() sees the text after installation() and gives up the whole filter.
      error_ = "lens list: index key '" + s_.cIndex + "' is no plain decimal number; no lens listed";
      return;
    }
    add(val(F::LINDEX, Cmp::Equal, platform::leadingNumber(s_.cIndex), s_.cIndex));
  }

  // Within a branch the first matching choice wins, and where none matches, many branches add no
  // type term, leaving the list as wide as material and group make it.
  void installation() {
    const ListClause clause = listClause(s_.cProductCheck, lens_, calc_);
    if (clause == ListClause::Type4ByKind) {
      if (either("O"))
        add(is(F::TYPE4, " "));
      else if (either("I"))
        add(is(F::TYPE4, "P"));
      // Stands outside the chain above, so it narrows further whichever flag was found there.
      if (s_.cTypeRefr == "1") add(is(F::TYPE5, "1"));
    } else if (clause == ListClause::IndividualKinds) {
      if (either("O"))
        add(conventional());
      else if (either("I"))
        add(all({individualPlain(), in(F::INDIVIDUAL, "QOD#QOS#ZOR#DO5#DU0#ZU1#VU0#RU1#VOD#ZIZ#ZUW")}));
      else if (s_.cTypeSingle == "S")
        add(individualSport());
      else if (s_.cTypeNear == "C")
        // Both alternatives stay inside the material and group clauses.
        add(any({is(F::TYPE1, " "), is(F::PL1, "RO7")}));
      else if (s_.cTypeNear == "I")
        add(all({is(F::TYPE1, "I"), in(F::PL1, "VOV#ZUD#YUZ#ZOZ#NEO#NER#NED")}));
      // Also independent of the chain above: it is added to whichever kind was chosen, or to none.
      if (s_.l100Dpt) add(is(F::TYPE5, "1"));
    } else if (clause == ListClause::SportOnly) {
      if (sport()) add(individualSport());
    } else if (clause == ListClause::SportOrType) {
      sportOrTypeRule();
    } else if (clause == ListClause::SportDegressiveOrType) {
      if (sport() && has(s_.cGroup, "4")) {
        // Drops the initial group term, because the replacement carries its own group conditions.
        // Keeping both would let the side's group cut away alternatives that sportOrDegressive()
        // means to offer.
        terms_ = {in(F::MATERIAL, s_.cMaterial), sportOrDegressive()};
      } else {
        sportOrTypeRule();
      }
    } else if (clause == ListClause::PhotoIndexSportOrType) {
      zeq();
    } else if (clause == ListClause::Type4AndIndividualRows) {
      if (s_.cTypeProg == "I")
        add(all({individualPlain(), in(F::INDIVIDUAL, "ZUW"), in(F::PL1, "001")}));
      else if (sport())
        add(individualSport());
      else if (s_.cTypeNear == "F")
        add(is(F::TYPE4, "F"));
      else if (s_.cTypeNear == "C" && has(s_.cGroup, "4"))
        add(is(F::TYPE4, " "));
      else if (s_.cTypeProg == "O")
        add(any({conventional(), all({is(F::TYPE1, "I"), in(F::INDIVIDUAL, "ZUW"), in(F::PL1, "003")})}));
    } else if (clause == ListClause::PhotoIndexType3Length) {
      add(photoRule(s_.lPhoto));
      indexEquals();
      // "D" takes TYPE3 "D" or "M"; another value is compared whole, and an empty one adds
      // nothing.
      if (!s_.cTypeProg.empty())
        add(s_.cTypeProg == "D" ? any({is(F::TYPE3, "D"), is(F::TYPE3, "M")}) : is(F::TYPE3, s_.cTypeProg));
      if (!s_.cProgLen.empty()) add(progLength(s_.cProgLen));
    } else if (clause == ListClause::Type3Letters) {
      static const std::string_view kLetters = "FIMCDBS";
      // The length test is needed because find() would also accept an empty text or a run such as
      // "IM". Without a usable letter, group 4 still limits TYPE3, its list ending in a blank so
      // that blank fields pass.
      if (s_.cTypeProg.size() == 1 && kLetters.find(s_.cTypeProg) != std::string_view::npos)
        add(is(F::TYPE3, s_.cTypeProg));
      else if (has(s_.cGroup, "4"))
        add(in(F::TYPE3, "F#I#C#D# "));
    } else if (clause == ListClause::PhotoIndexType3Pairs) {
      add(photoRule(s_.lPhoto));
      // This branch parts the index at 15600, where zeq() uses 15500.
      indexAgainst(15600);
      // A chosen letter goes before the group, and group 0 before 3 and 4: with no letter, the
      // group text "03" gives "S#X# ". The blanks ending the lists let records with a blank TYPE3
      // through.
      if (s_.cTypeProg == "S" || s_.cTypeProg == "X" || s_.cTypeProg == "C" || s_.cTypeProg == "F")
        add(is(F::TYPE3, s_.cTypeProg));
      else if (s_.cTypeProg == "B")
        add(in(F::TYPE3, "B# "));
      else if (has(s_.cGroup, "0"))
        add(in(F::TYPE3, "S#X# "));
      else if (has(s_.cGroup, "3") || has(s_.cGroup, "4"))
        add(in(F::TYPE3, "C#F# "));
    } else if (clause == ListClause::Type4WithTint) {
      if (sport())
        add(individualSport());
      else if (s_.cTypeSingle == "I")
        add(is(F::TYPE4, "F"));
      else if (s_.cTypeProg == "I")
        add(any({individualPlain(), is(F::TYPE4, "P")}));
      else if (s_.cTypeProg == "K")
        add(is(F::TYPE4, "K"));
      else if (s_.cTypeProg == "O")
        add(all({conventional(), is(F::TYPE4, " ")}));
      // Applies after whichever type choice was made above, even if none was.
      add(in(F::TINT, s_.cColor));
    } else if (clause == ListClause::Type3NM) {
      // Lets both "N" and "M" through, where the next branch, for other info types, takes "N"
      // alone.
      add(in(F::TYPE3, "NM"));
    } else if (clause == ListClause::Type3N) {
      add(is(F::TYPE3, "N"));
    } else if (clause == ListClause::IndividualQoKinds) {
      // The empty branch for a single "O" is needed: without it that choice would fall through to
      // the closing else and be limited to a blank TYPE1 or a "G".
      if (s_.cTypeProg == "O")
        add(all({conventional(), is(F::TYPE2, " ")}));
      else if (s_.cTypeSingle == "O") {
        // conventional single vision of every type
      } else if (either("I"))
        add(all({is(F::TYPE1, "I"),
                 any({is(F::INDIVIDUAL, "QO2"), is(F::INDIVIDUAL, "QO3"), is(F::INDIVIDUAL, "QO4"),
                      is(F::INDIVIDUAL, "QO5"), is(F::INDIVIDUAL, "QO8")})}));
      else if (s_.cTypeSingle == "IQOD1")
        add(all({is(F::TYPE1, "I"), is(F::TYPE2, "L")}));
      else if (s_.cTypeProg == "G")
        add(any({is(F::TYPE1, "G"), is(F::TYPE2, "G")}));
      else
        add(any({is(F::TYPE1, " "), is(F::TYPE1, "G"), is(F::TYPE2, "G")}));
    } else if (clause == ListClause::Configurable) {
      var();
    } else if (either("O")) {
      add(conventional());
    } else if (s_.cTypeProg == "X") {
      add(is(F::TYPE1, "X"));
    } else if (either("I")) {
      // TYPE2 is not tested, so records with "S" there pass too, unlike under individualPlain().
      add(is(F::TYPE1, "I"));
    }
  }

  // Asks for "I" before "O", the reverse of the common rule: "O" in cTypeProg with "I" in
  // cTypeSingle gives the individual lenses here and the conventional ones there. With no flag it
  // still adds a term, which keeps the sport lenses out.
  void sportOrTypeRule() {
    if (sport())
      add(individualSport());
    else if (either("I"))
      add(individualPlain());
    else if (either("O"))
      add(conventional());
    else
      add(conventionalOrIndividual());
  }

  // Ties each group to its own type rule: a group 3 record needs "I" with "S", while a group 4
  // record needs a blank TYPE1 or "I" with a blank TYPE2.
  static LensFilter sportOrDegressive() {
    return any({all({in(F::LGROUP, "03"), individualSport()}),
                all({is(F::LGROUP, "4"), conventionalOrIndividual()})});
  }

  // Standard and high index part at 1.5500 in the catalogue's five-digit
  // form (15500), as the other storages compare.
  void indexAgainst(double limit) {
    const std::string shown = platform::numberToText(limit);
    // The limit itself belongs to the lower side: at 15500, "T" starts above it and "F" includes
    // it. Other values of cHiIndex add no term.
    if (s_.cHiIndex == "T")
      add(val(F::LINDEX, Cmp::Greater, limit, platform::allTrim(shown)));
    else if (s_.cHiIndex == "F")
      add(val(F::LINDEX, Cmp::AtMost, limit, platform::allTrim(shown)));
  }

  void zeq() {
    // Replaces the initial terms and leaves the group out, since the second type below may bring
    // in groups the side's own group text does not hold.
    terms_ = {in(F::MATERIAL, s_.cMaterial), photoRule(s_.lPhoto)};
    indexAgainst(15500);
    Filters group;
    if (sport() && has(s_.cGroup, "4")) {
      // Takes the two alternatives out of their node, so that a second type joins them as one more
      // alternative at the same level.
      group = sportOrDegressive().parts();
    } else {
      // cTypeProg is searched, not compared, because it can hold the letters of both choices, such
      // as "IB". Sport goes before "I", and "I" before "O".
      LensFilter type = sport()                                           ? individualSport()
                        : has(s_.cTypeProg, "I") || s_.cTypeSingle == "I" ? individualPlain()
                        : has(s_.cTypeProg, "O") || s_.cTypeSingle == "O" ? conventional()
                                                                          : conventionalOrIndividual();
      group.push_back(all({in(F::LGROUP, s_.cGroup), type}));
    }
    // Adds one more alternative, widening the list. With group "3" and "IB" the result is group 3
    // with plain "I", or group 1 or 2 of whatever type. "A", "B" and "P" are asked for first,
    // because "O" or "I" in the same text may belong to the first choice.
    if (s_.lSecondType) {
      auto plainType = [](const char* v) { return is(F::TYPE1, v, "="); };
      auto plainIndividual = [&] { return all({plainType("I"), is(F::TYPE2, " ", "=")}); };
      if (has(s_.cTypeProg, "A"))
        group.push_back(all({is(F::LGROUP, "0"), any({plainType(" "), plainIndividual()})}));
      else if (has(s_.cTypeProg, "B"))
        group.push_back(in(F::LGROUP, "12"));
      else if (has(s_.cTypeProg, "P"))
        group.push_back(all({is(F::LGROUP, "3"), any({plainType(" "), plainIndividual()})}));
      else if (has(s_.cTypeProg, "O"))
        group.push_back(all({is(F::LGROUP, "3"), plainType(" ")}));
      else if (has(s_.cTypeProg, "I"))
        group.push_back(all({is(F::LGROUP, "3"), plainIndividual()}));
      else if (has(s_.cTypeSingle, "O"))
        group.push_back(all({is(F::LGROUP, "0"), plainType(" ")}));
      else if (has(s_.cTypeSingle, "I"))
        group.push_back(all({is(F::LGROUP, "0"), plainIndividual()}));
    }
    add(group.size() == 1 ? group.front() : any(std::move(group)));
  }

  void var() {
    // Tinted lenses are judged by TINT alone, leaving photo and polarized open. With checkTinted
    // off, lTinted has no effect and TINT is not tested at all.
    if (settings_.checkTinted && s_.lTinted) {
      add(val(F::TINT, Cmp::Greater, 0, "0"));
    } else {
      add(photoRule(s_.lPhoto));
      // Left out for a table without the field, whose text would read as empty for every record.
      if (settings_.hasPolarized) add(val(F::POLARIZED, s_.lPolar ? Cmp::Greater : Cmp::Equal, 0, "0"));
      if (settings_.checkTinted) add(val(F::TINT, Cmp::Equal, 0, "0"));
    }
    // A bad key does not stop the terms below from being added; build() discards them all.
    indexEquals();
    if (!s_.cTypeProg.empty()) {
      Filters letters;
      // Each letter is an alternative: "FC" accepts TYPE3 "F" or "C".
      for (char c : s_.cTypeProg) letters.push_back(is(F::TYPE3, std::string(1, c)));
      add(letters.size() == 1 ? letters.front() : any(std::move(letters)));
    }
    if (!s_.cTypeRefr.empty()) add(is(F::TYPE5, s_.cTypeRefr));
    if (!s_.cProgLen.empty()) add(progLength(s_.cProgLen));
  }

  void typeClause() {
    if (config::editionWithin(kTypeCodesEach, s_.cProductCheck)) {
      std::string list;
      // Turns S, M and N into 0, 1 and 2 and keeps other characters: "SN" becomes "02". With no
      // letters the list is "102", so a record still needs one of these three values. "N" means 2
      // alone here, but 0 or 2 in the branch below.
      for (char c : s_.cType) list += c == 'S' ? '0' : c == 'M' ? '1' : c == 'N' ? '2' : c;
      add(in(F::TYPE, list.empty() ? "102" : list));
    } else if (s_.cType == "N") {
      add(any({is(F::TYPE, "0"), is(F::TYPE, "2")}));
    } else if (s_.cType == "M") {
      add(is(F::TYPE, "1"));
    }
  }

  // The product check decides which column holds the group. Blank fields differ between the two:
  // RES4 fails when blank, while a blank TYPE3 passes if the list holds a blank.
  void productGroupClause() {
    if (s_.cProdGroup.empty()) return;
    add(config::Edition({}, {}, s_.cProductCheck).productGroupsInRes4() ? trimmedIn(F::RES4, s_.cProdGroup)
                                                                        : in(F::TYPE3, s_.cProdGroup));
  }

  const Order_Info_Side& s_;
  bool lens_;
  bool calc_;
  LensFilterSettings settings_;
  // Parts of one conjunction, so each added term can only narrow the list; a wider choice must be
  // put inside a single any() term.
  Filters terms_;
  std::string error_;
};

}  // namespace

// The returned filter holds no reference to the side and may be kept after the side changes, but
// it then still reflects the old values.
LensFilterResult buildLensFilter(const Order_Info_Side& side, std::string_view infoType,
                                 const LensFilterSettings& settings) {
  return ChainBuilder(side, infoType, settings).build();
}

}  // namespace orv::catalogue::selection
