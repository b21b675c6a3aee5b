// The record writer of VCA_Header: GenerateVCA with its special labels, the
// shape and thickness blocks, and the 3D lens points.
#include <algorithm>
#include <cmath>
#include <functional>
#include <unordered_set>

#include "config/EditionTable.h"
#include "config/SplitText.h"
#include "formats/vca/VCA_Header.h"
#include "formats/vca/VcaLabelNumber.h"
#include "formats/vca/VcaRecordAccess.h"
#include "formats/vca/VcaShapeBlock.h"
#include "platform/FieldCheck.h"
#include "platform/FileValues.h"
#include "platform/Number.h"
#include "platform/Text.h"
#include "shape/geometry/VarnoltShape.h"
#include "shape/tracer/VQ_TracerConvert.h"
#include "util/UtilLog.h"

namespace orv::formats::vca {

using platform::Array;
using platform::ArrayPtr;
using platform::Value;
using shape::geometry::PolarShape;
using shape::tracer::VQ_TracerConvert;

namespace {

// Targets (cTarget, the receiving edition) that take the shape as points.
constexpr std::string_view kPointShapeTargets[] = {"KIW"};

// "B" satisfies this test and the next one, so code asking both in turn handles a two-sided record
// without a case of its own.
bool asksRight(std::string_view cSide) { return cSide == "B" || cSide == "R"; }
bool asksLeft(std::string_view cSide) { return cSide == "B" || cSide == "L"; }

// Upper-casing comes first so that a prefix in small letters is replaced too: "Vq_EngPnt" goes out
// as "_ENGPNT".
std::string outputLabel(std::string_view label) {
  return platform::strTran(platform::upperAscii(label), "VQ_", "_");
}

// A value on one record line: a line end from a received text would start
// a record of its own at the receiver, a control byte frame a packet.
std::string oneLine(std::string_view text) { return platform::recordText(text); }
// Held lines the writer ends itself (status lines, 3D points): only their
// line ends stay.
std::string ownLines(std::string_view text) { return platform::recordText(text, true); }

// The points are copied into a Value because shapeFrom takes one. A list it cannot read becomes an
// empty shape instead of an error.
PolarShape shapeOf(const Array& points) {
  std::optional<PolarShape> s = shape::geometry::shapeFrom(Value(std::make_shared<Array>(points)));
  return s ? std::move(*s) : PolarShape{};
}

// Both sides' shapes from a converter, resampled to `count` points.
std::pair<Array, Array> resampled(const std::shared_ptr<VQ_TracerConvert>& converter, long long count) {
  // Without a converter both arrays stay empty, and the callers carry on with empty shapes.
  Array right, left;
  if (converter) converter->Convert("ARR", "0", static_cast<int>(count), right, left);
  return {std::move(right), std::move(left)};
}

// The shape parameter list of an entry, made a list of its own first when
// it holds none (or an empty one), and lengthened to `size` elements with
// the defaults.
Array& entryParams(VcaTag& tag, const ArrayPtr& fallback, std::size_t size, std::string_view cSide) {
  // The copy matters: callers write into the returned list, and the fallback is shared by all
  // entries. Defaults are chosen by position, so {1, 720} lengthened to five becomes {1, 720,
  // cSide, "F", "E"}. A size of 0 adds nothing, and no list grows past the five defaults.
  if (!tag.param.isArray() || tag.param.array()->empty()) tag.param = Value(copyParams(fallback));
  Array& x = *tag.param.array();
  const Value defaults[] = {Value(1), Value(360), Value(cSide), Value("F"), Value("E")};
  while (x.size() < size && x.size() < std::size(defaults)) x.push_back(defaults[x.size()]);
  return x;
}

// The complete label set: every member of both classes, sorted by label.
VcaTagSet completeTagSet() {
  // Built once and then returned by value. The copy is needed because the writer renames labels
  // and fills parameters in the set it is given.
  static const VcaTagSet complete = [] {
    VcaTagSet set;
    constexpr std::string_view kHeaderSkipped[] = {"oSideR",       "oSideL",   "oTracerConvert", "lForm",
                                                   "oCribConvert", "VQ_DIGIT", "cAddParam"};
    constexpr std::string_view kSideSkipped[] = {"oVCA", "lCrib", "aDrillHole", "aSThk"};
    for (const platform::MemberInfo& m : VCA_Header::INITCLASS().members()) {
      // The side selection has no line under its member name; it travels as the DO line.
      if (m.name == "cSide") {
        set.push_back({"DO", Value(false)});
      } else if (std::find(std::begin(kHeaderSkipped), std::end(kHeaderSkipped), m.name) ==
                 std::end(kHeaderSkipped)) {
        // The leading "_" is the outgoing spelling; write() puts the "VQ" back before it looks the
        // member up.
        set.push_back({platform::strTran(m.name, "VQ_", "_"), Value(false)});
      }
    }
    // Side members get true, the two-sided flag that sideLine reads; header members above get
    // false.
    for (const platform::MemberInfo& m : VCA_Side::INITCLASS().members())
      if (std::find(std::begin(kSideSkipped), std::end(kSideSkipped), m.name) == std::end(kSideSkipped))
        set.push_back({platform::strTran(m.name, "VQ_", "_"), Value(true)});
    // Equal labels keep their order of insertion, so a header entry stays ahead of a side entry.
    std::stable_sort(set.begin(), set.end(),
                     [](const VcaTag& a, const VcaTag& b) { return a.label < b.label; });
    return set;
  }();
  return complete;
}

// Collects one record in out_, entry by entry. The order of the entries is the order of the lines,
// and the block checks search the text written so far. It holds references to the record and the
// parameter list, so it must not outlive either.
class Writer {
 public:
  Writer(VCA_Header& record, const ArrayPtr& shapeParam, std::string_view target, bool joinLdPath)
      : r_(record), shapeParam_(shapeParam), target_(target), joinLdPath_(joinLdPath), end_(record.cCRLF) {}

  std::string& text() { return out_; }

  // Looks for an entry's source in a fixed order: special handling, header label or member, side
  // member. A header name therefore hides a side member of the same name, even when CheckTag turns
  // it down and nothing is written. A label found nowhere adds no line.
  void write(VcaTag& tag) {
    std::string& l = tag.label;
    // Changes the entry itself: "_ENGPNT" becomes "VQ_ENGPNT". A second run over the same set
    // finds the long form and leaves it as it is.
    if (l.starts_with('_')) l.insert(0, "VQ");
    const std::string upper = platform::upperAscii(l);
    // Has to run before the value is read, since ";" separates right from left on a side line.
    if (upper.starts_with("VQ_ENGTEXT")) markEngraving(l);
    // A false result means the label is to be written as an ordinary line after all, so control
    // goes on below.
    if (isSpecial(upper) && special(tag, upper)) return;
    if (r_.labels.has(l) || VCA_Header::isMember(l)) {
      if (r_.CheckTag(l)) out_ += outputLabel(l) + "=" + oneLine(memberValue(r_, l).text()) + end_;
      return;
    }
    if (VCA_Side::isMember(l)) sideLine(l, tag.param.isLogical() && tag.param.logical());
  }

 private:
  // Engraving texts travel with "~" for ";"; the member keeps the "~".
  void markEngraving(const std::string& l) {
    // Works on the stored text of each side asked for, so "A;B" is still "A~B" in the record after
    // writing.
    for (const auto& [side, asked] :
         {std::pair{r_.oSideR, asksRight(r_.cSide)}, std::pair{r_.oSideL, asksLeft(r_.cSide)}}) {
      if (!asked || !side) continue;
      LabelValue* v = labelSlot(*side, l);
      if (v && *v && !platform::isEmptyText(**v)) std::replace((*v)->begin(), (*v)->end(), ';', '~');
    }
  }

  // Returns null for a missing side, an unknown label, an unset value or an empty text, so one
  // test covers them all. The name is looked up with find and checked against npos before at() is
  // used.
  const LabelValue* sideText(const std::shared_ptr<VCA_Side>& side, std::string_view name) const {
    if (!side) return nullptr;
    const std::size_t i = side->labels.table().find(name);
    if (i == VcaLabelTable::npos) return nullptr;
    const LabelValue& v = side->labels.at(i);
    return v && !platform::isEmptyText(*v) ? &v : nullptr;
  }

  // Right then left, each when asked and not empty.
  void perSide(std::string_view name, const std::function<void(const std::string&, char)>& emit) {
    // A side that is not asked for or holds no text is skipped without a placeholder, so emit may
    // run twice, once or not at all.
    if (asksRight(r_.cSide))
      if (const LabelValue* v = sideText(r_.oSideR, name)) emit(**v, 'R');
    if (asksLeft(r_.cSide))
      if (const LabelValue* v = sideText(r_.oSideL, name)) emit(**v, 'L');
  }

  // Gate for special(): a name handled there but not listed here would never reach its branch. The
  // argument must already be in upper case.
  static bool isSpecial(std::string_view upper) {
    static const std::unordered_set<std::string_view> names = {
        "DO",        "TRCFMT",     "CRIBFMT",       "STHKFMT",       "DRILLE",     "DRILL",
        "VQ_L3D",    "XSTATUS",    "XWARNING",      "VQ_DEPARTMENT", "VQ_BLANK",   "ENGMARK",
        "VQ_ENGPNT", "VQ_SERVICE", "VQ_INDIVIDUAL", "VQ_DIGIT",      "VQ_TCTEXTE", "VQ_TCCLICHE",
        "VQ_TCMRQ",  "VQ_TCPWR",   "VQ_TCTINT",     "LDPATH"};
    return names.contains(upper);
  }

  // True means the label is dealt with, even if nothing was written, for example TRCFMT without
  // lForm. For the listed names false comes up only with an LDPATH that is not joined.
  bool special(VcaTag& tag, const std::string& upper) {
    const std::string& l = tag.label;
    if (upper == "DO") {
      out_ += "DO=" + oneLine(r_.cSide) + end_;
    } else if (upper == "TRCFMT") {
      // Searching the text written so far keeps a repeated entry from adding a second block.
      if (r_.lForm && out_.find("TRCFMT") == std::string::npos) frameBlock(tag);
    } else if (upper == "CRIBFMT") {
      // The search is done once, before both crib blocks; inside the loop the right block would
      // suppress the left one.
      if (out_.find("CRIBFMT") == std::string::npos) cribBlocks(tag);
    } else if (upper == "STHKFMT") {
      // Thicknesses go out when there is a form, or when a side asked for has a crib shape.
      const bool cribAsked = (asksRight(r_.cSide) && r_.oSideR && r_.oSideR->lCrib) ||
                             (asksLeft(r_.cSide) && r_.oSideL && r_.oSideL->lCrib);
      if (out_.find("STHKFMT") == std::string::npos && (r_.lForm || cribAsked))
        out_ += r_.GenerateVCAThickness();
    } else if (upper == "DRILLE" || upper == "DRILL" || upper == "VQ_L3D") {
      // These texts bring their own line ends, so none is added; the status labels in the next
      // branch get one.
      perSide(l, [&](const std::string& v, char) { out_ += ownLines(v); });
    } else if (upper == "XSTATUS" || upper == "XWARNING" || upper == "VQ_DEPARTMENT" || upper == "VQ_BLANK" ||
               upper == "ENGMARK") {
      perSide(l, [&](const std::string& v, char) { out_ += ownLines(v) + end_; });
    } else if (upper == "VQ_ENGPNT" || upper == "VQ_SERVICE" || upper == "VQ_INDIVIDUAL") {
      const std::string label = outputLabel(upper);
      perSide(upper, [&](const std::string& v, char) { out_ += label + "=" + oneLine(v) + end_; });
    } else if (upper == "VQ_DIGIT") {
      if (r_.lForm) digitLine(tag);
    } else if (upper == "VQ_TCTEXTE" || upper == "VQ_TCCLICHE") {
      textLines(upper);
    } else if (upper == "VQ_TCMRQ" || upper == "VQ_TCPWR" || upper == "VQ_TCTINT") {
      const std::string label = outputLabel(upper);
      // Each side has a line of its own, marked by its letter, as in "_TCTINT=R;..." followed by
      // "_TCTINT=L;...".
      perSide(upper,
              [&](const std::string& v, char side) { out_ += label + "=" + side + ";" + oneLine(v) + end_; });
    } else if (upper == "LDPATH" && joinedPath()) {
      // joinedPath() has found both values equal, so the right one speaks for both.
      out_ += l + "=" + oneLine(*r_.oSideR->labels["LDPATH"]) + end_;
    } else {
      return false;
    }
    return true;
  }

  // The receiver takes the shape as 3600 resampled points of the point-list form.
  bool pointShape() const { return config::editionIn(kPointShapeTargets, target_); }

  // Only a joined path is special; any other "LDPATH" is a side line.
  bool joinedPath() const {
    // The order counts: both CheckTag calls come before the values are dereferenced for the
    // comparison.
    return joinLdPath_ && r_.cSide == "B" && r_.CheckTag("LDPATH", "R") && r_.CheckTag("LDPATH", "L") &&
           *r_.oSideR->labels["LDPATH"] == *r_.oSideL->labels["LDPATH"];
  }

  void frameBlock(VcaTag& tag) {
    // The point form writes elements 1 and 4 below and so needs five elements; otherwise the
    // entry's list is used at the length it has.
    Array& x = entryParams(tag, shapeParam_, pointShape() ? 5 : 0, r_.cSide);
    Array right, left;
    if (pointShape()) {
      auto [r3600, l3600] = resampled(r_.oTracerConvert, 3600);
      right = varnoltPoints(shapeOf(r3600), "R");
      left = varnoltPoints(shapeOf(l3600), "L");
      // x is the entry's own list, so these changes reach GenerateVCAShape through tag.param and
      // remain in the entry afterwards.
      x[1] = Value(36);
      x[4] = Value("U");
    } else {
      // Here the number of points follows the entry's own parameters instead of a fixed count.
      std::tie(right, left) = resampled(r_.oTracerConvert, shapeParamsFrom(tag.param, r_.cSide).radii);
    }
    out_ += r_.GenerateVCAShape(right, left, tag.param);
  }

  // Returns [angle, radius] pairs, a form shapeOf can read again. Positions without a point are
  // dropped, so the result can be shorter than what varnoltShape returns.
  static Array varnoltPoints(const PolarShape& shape, std::string_view side) {
    Array out;
    for (const auto& p : shape::geometry::varnoltShape(shape, side))
      if (p) out.emplace_back(std::make_shared<Array>(Array{Value(p->angle), Value(p->radius)}));
    return out;
  }

  void cribBlocks(VcaTag& tag) {
    // One block per side, right first. Both rounds use the same parameter list, so the side letter
    // is set anew each time and the entry ends up holding the letter of the last block written.
    for (const auto& [side, asked, letter] :
         {std::tuple{r_.oSideR, asksRight(r_.cSide), "R"}, std::tuple{r_.oSideL, asksLeft(r_.cSide), "L"}}) {
      if (!asked || !side || !side->lCrib) continue;
      // Three elements are asked for because the side letter goes into the third.
      Array& x = entryParams(tag, shapeParam_, 3, r_.cSide);
      x[2] = Value(letter);
      auto [right, left] = resampled(r_.oCribConvert, shapeParamsFrom(tag.param, r_.cSide).radii);
      out_ += r_.GenerateVCAShape(right, left, tag.param, "CRIBFMT");
    }
  }

  void digitLine(VcaTag& tag) {
    // This label has a default list of its own and does not fall back on the record's shape
    // parameters.
    if (!tag.param.isArray() || tag.param.array()->empty())
      tag.param = Value(std::make_shared<Array>(Array{Value(1), Value(36), Value("R")}));
    auto [right, left] = resampled(r_.oTracerConvert, shapeParamsFrom(tag.param, r_.cSide).radii);
    out_ += "_DIGIT=";
    // Only the right shape is written, in tenths: a radius of 25.3 gives "253;". The last number
    // is followed by ";" as well.
    for (const auto& p : shapeOf(right)) {
      // A radius that is no number, or beyond any trace, would go out as another one.
      if (!std::isfinite(p.radius) || std::abs(p.radius) >= 1e6)
        platform::refuseNumber("the label _DIGIT", p.radius, 7);
      out_ += std::to_string(wholeNumber(p.radius * 10.0)) + ";";
    }
    out_ += end_;
  }

  // Pairs the lines of both sides by position. With "A" and "B" on the right and "C" on the left,
  // a two-sided record gets "_TCTEXTE=A;C" and "_TCTEXTE=B;".
  void textLines(const std::string& upper) {
    const LabelValue* rv = r_.oSideR ? &r_.oSideR->labels[upper] : nullptr;
    const LabelValue* lv = r_.oSideL ? &r_.oSideL->labels[upper] : nullptr;
    const bool right = rv && *rv && !platform::isEmptyText(**rv);
    const bool left = lv && *lv && !platform::isEmptyText(**lv);
    if (!right && !left) return;
    const std::vector<std::string> rLines =
        right ? config::SPLITTEXT(**rv, end_) : std::vector<std::string>{};
    const std::vector<std::string> lLines = left ? config::SPLITTEXT(**lv, end_) : std::vector<std::string>{};
    // A two-sided record runs to the longer text; a one-sided record counts only the lines of its
    // own side.
    const std::size_t count = r_.cSide == "B"   ? std::max(rLines.size(), lLines.size())
                              : r_.cSide == "R" ? rLines.size()
                                                : lLines.size();
    const std::string label = outputLabel(upper);
    for (std::size_t j = 0; j < count; ++j) {
      out_ += label + "=";
      if (asksRight(r_.cSide) && j < rLines.size()) out_ += oneLine(platform::allTrim(rLines[j]));
      // Written even when one half is empty, because the position around ";" tells the sides
      // apart.
      out_ += ";";
      if (asksLeft(r_.cSide) && j < lLines.size()) out_ += oneLine(platform::allTrim(lLines[j]));
      out_ += end_;
    }
  }

  // For a two-sided record with right 1 and left 2 the line reads "X=1;2". With the right value
  // alone it is "X=1;" if twoSided is set and "X=1" if not; with the left alone it is "X=;2". If
  // neither passes CheckTag, no line is written.
  void sideLine(const std::string& l, bool twoSided) {
    const bool right = r_.CheckTag(l, "R");
    const bool left = r_.CheckTag(l, "L");
    const std::string label = outputLabel(l);
    auto value = [&](const std::shared_ptr<VCA_Side>& s) { return oneLine(memberValue(*s, l).text()); };
    if (r_.cSide == "B") {
      if (right) {
        out_ += label + "=" + value(r_.oSideR);
        // The separator comes either from the flag or from the left value, so it appears once even
        // when both apply.
        if (twoSided) out_ += ";";
        if (left) {
          if (!twoSided) out_ += ";";
          out_ += value(r_.oSideL);
        }
        out_ += end_;
      } else if (left) {
        out_ += label + "=;" + value(r_.oSideL) + end_;
      }
    } else if (r_.cSide == "R") {
      if (right) out_ += label + "=" + value(r_.oSideR) + (twoSided ? ";" : "") + end_;
    } else if (r_.cSide == "L") {
      // The leading ";" keeps a left value in second place even in a record for the left side
      // alone.
      if (left) out_ += label + "=;" + value(r_.oSideL) + end_;
    }
  }

  VCA_Header& r_;
  // Refers to the list held by GenerateVCA, which therefore has to be declared before the writer.
  const ArrayPtr& shapeParam_;
  std::string_view target_;
  bool joinLdPath_;
  const std::string end_;
  std::string out_;
};

}  // namespace

// Picks the label set, writes it entry by entry and appends the additional text. A set passed in
// aTag is altered: it may gain a DO entry, and its labels and parameters may be changed. If a
// value is refused on the way, the whole record is dropped and the result is empty.
std::string VCA_Header::GenerateVCA(VcaTagSet* aTag, std::string_view cKind, bool lOMAV,
                                    const ArrayPtr& aShapeParam, std::string_view cTarget, bool lJoinLDPATH) {
  // A record with a refused value goes nowhere, whoever asks for it.
  if (!refused_.empty()) {
    platform::FieldCheck::refuse(refused_);
    return {};
  }
  // Created before the first line is written and asked after the last, so that it spans the whole
  // record.
  const platform::FieldCheck check;
  // The writer thus gets a list with elements in it, whatever the caller passed.
  const ArrayPtr shapeParam =
      aShapeParam && !aShapeParam->empty()
          ? aShapeParam
          : std::make_shared<Array>(Array{Value(1), Value(360), Value(cSide), Value("F"), Value("E")});
  Writer w(*this, shapeParam, cTarget, lJoinLDPATH);
  if (lOMAV) w.text() += "OMAV=" + OMAV + cCRLF;

  VcaTagSet own;
  VcaTagSet* set = &own;
  // The caller's set takes precedence over cKind; a null or empty set counts as not given.
  if (aTag && !aTag->empty())
    set = aTag;
  else if (cKind.empty() || cKind == "ALL")
    own = completeTagSet();
  else
    own = GetTagArray(cKind, shapeParam);
  // A set that already has DO keeps it where it stands; otherwise it goes to the front, after the
  // OMAV line only.
  if (std::none_of(set->begin(), set->end(), [](const VcaTag& t) { return t.label == "DO"; }))
    set->insert(set->begin(), VcaTag{"DO", Value(false)});

  for (VcaTag& tag : *set) w.write(tag);
  // The order of the two calls matters: recordText first takes out raw line ends, then the
  // "#CRLF#" marks become real ones. The other way round the wanted line ends would be lost.
  if (!cAddParam.empty()) w.text() += platform::strTran(platform::recordText(cAddParam), "#CRLF#", cCRLF);
  if (check.refused()) {
    check.handOut("");
    return {};
  }
  // text() returns a reference, so the move spares a copy of the record; the writer is not used
  // after this.
  return std::move(w.text());
}

// Unlike GenerateVCA, this returns the block even when a value was refused; the refusal is passed
// on through handOut with the order named in front.
std::string VCA_Header::GenerateVCAShape(const Array& right, const Array& left, const Value& params,
                                         std::string_view label) const {
  const platform::FieldCheck check;
  std::string block =
      generateVcaShape(shapeOf(right), shapeOf(left), shapeParamsFrom(params, cSide), label, cCRLF);
  if (check.refused()) {
    // The order by its number, else by its job number.
    const LabelValue& eid = labels["VQ_EID"];
    const LabelValue& job = labels["JOB"];
    const std::string order = !labelEmpty(eid) ? *eid : !labelEmpty(job) ? *job : std::string();
    check.handOut(order.empty() ? std::string() : "order " + platform::allTrim(order) + ", ");
  }
  return block;
}

// Writes a radius list and a thickness list for each selected side that has thicknesses.
std::string VCA_Header::GenerateVCAThickness(std::string_view side) const {
  std::string out;
  // The form's converter takes precedence; the crib converter serves only records without a form.
  const auto& converter = lForm ? oTracerConvert : oCribConvert;
  for (const auto& [s, letter, within] :
       {std::tuple{oSideR, 'R', std::string_view("BR")}, std::tuple{oSideL, 'L', std::string_view("BL")}}) {
    if (!s || !s->aSThk || s->aSThk->empty() || s->aSThk->front().isEmpty()) continue;
    // "B" selects both sides, a letter just its own. The empty text needs its own test because
    // find would report it at position 0.
    if (side.empty() || within.find(side) == std::string_view::npos) continue;
    const Array& thk = *s->aSThk;
    // Resampling to the number of thicknesses gives each thickness a radius at the same position.
    auto [right, left] = resampled(converter, static_cast<long long>(thk.size()));
    const PolarShape shape = shapeOf(letter == 'R' ? right : left);
    // Goes straight into out, so it stays even if the data below is left out. For 360 right
    // thicknesses it reads "STHKFMT=1;360;E;R".
    out += "STHKFMT=1;" + std::to_string(thk.size()) + ";E;" + letter + cCRLF;
    // Checked before the cast: a read block may hold any number.
    const auto fourDigits = [](double v) { return hundredthsWithin(v, 9999).value_or(-1); };
    // A value without a usable result is entered as -1 rather than skipped, so positions do not
    // shift.
    std::vector<long long> radii, thicknesses;
    for (const auto& p : shape) radii.push_back(fourDigits(p.radius));
    for (const Value& t : thk) thicknesses.push_back(fourDigits(t.number()));
    // Gathered apart from out, so that a thickness that does not fit discards the radius lines
    // too.
    std::string block;
    if (!appendFourDigitLines(block, "R=", radii, cCRLF)) {
      util::utilLog(std::string("VCA thickness block, side ") + letter +
                    ": a radius does not fit; data left out");
      continue;
    }
    // The "T=" lines must start on a new line; an empty block needs no line end.
    if (!block.empty() && !block.ends_with(cCRLF)) block += cCRLF;
    if (!appendFourDigitLines(block, "T=", thicknesses, cCRLF)) {
      util::utilLog(std::string("VCA thickness block, side ") + letter +
                    ": a thickness does not fit; data left out");
      continue;
    }
    if (!block.ends_with(cCRLF)) block += cCRLF;
    out += block;
  }
  return out;
}

// Reads the held 3D texts back into points. A format line sets the mode for the point lines after
// it, until the next format line; lines in an unknown mode add nothing.
VCA_Header::L3DPoints VCA_Header::GetL3D() const {
  L3DPoints points;
  std::string text;
  // Right then left, joined with nothing in between, so the right text has to end its own last
  // line. A mode set there carries over into the left text.
  for (const auto& s : {oSideR, oSideL})
    if (s && s->labels["VQ_L3D"] && !platform::isEmptyText(*s->labels["VQ_L3D"]))
      text += *s->labels["VQ_L3D"];
  auto point = [](std::string_view v) {
    // Fixed columns of 3, 2, 4 and 4 characters: "0120512342345" is read as 12, 5, 1234 and 2345.
    // A column that starts beyond the end counts as 0, which also keeps substr within range.
    auto piece = [&](std::size_t from, std::size_t n) {
      return from < v.size() ? platform::leadingNumber(v.substr(from, n)) : 0.0;
    };
    return L3DPoint{piece(0, 3), piece(3, 2), piece(5, 4), piece(9, 4)};
  };
  std::string mode;
  bool haveMode = false;
  for (const std::string& line : config::SPLITTEXT(text, "\r\n")) {
    if (std::size_t at = line.find("_C3DFMT="); at != std::string::npos) {
      // Cuts the eight characters of "_C3DFMT=" counted from the start of the line, so "_C3DFMT=B"
      // gives "B".
      mode = line.size() > 8 ? line.substr(8) : std::string();
      haveMode = true;
    } else if (line.find("_C=") != std::string::npos) {
      // Without a format line it is not known which side a point belongs to, so earlier points are
      // dropped.
      if (!haveMode) continue;
      const std::string value = line.size() > 3 ? line.substr(3) : std::string();
      if (mode == "B") {
        const std::vector<std::string> parts = config::SPLITTEXT(value, ";", true);
        // An empty half adds no point, so the two lists may differ in length and need not match by
        // index.
        if (!parts.empty() && !parts[0].empty()) points.right.push_back(point(parts[0]));
        if (parts.size() > 1 && !parts[1].empty()) points.left.push_back(point(parts[1]));
      } else if (mode == "R") {
        points.right.push_back(point(value));
      } else if (mode == "L") {
        points.left.push_back(point(value));
      }
    }
  }
  return points;
}

}  // namespace orv::formats::vca
