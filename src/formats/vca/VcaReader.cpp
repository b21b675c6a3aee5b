// The record reader of VCA_Header: one rule table for the labels that carry
// more than a value, the generic side and header rules for the rest.
#include <algorithm>
#include <functional>
#include <unordered_map>

#include "config/CipherKey.h"
#include "config/EditionTable.h"
#include "config/SplitText.h"
#include "formats/vca/VCA_Header.h"
#include "formats/vca/VcaRecordAccess.h"
#include "optics/Primitives.h"
#include "platform/CodePage.h"
#include "platform/Number.h"
#include "platform/Text.h"
#include "shape/geometry/DrillLines.h"
#include "shape/tracer/VQ_TracerConvert.h"

namespace orv::formats::vca {

using platform::Array;
using platform::Value;
namespace geo = shape::geometry;

namespace {

constexpr std::string_view kCrLf = "\r\n";

// The reading modes, named for the edition whose laboratory writes so.
// A record of both CR and LF ends its lines with CR alone.
constexpr std::string_view kDropsLineFeeds[] = {"WEQ"};
// Lens values come in the edition's own private labels and a traced shape
// is merged with the record's; the holes stay when the text brings none.
constexpr std::string_view kOwnLabels[] = {"XAF"};
// The holes stay unless the text brings some, as keepDrill asks.
constexpr std::string_view kKeepsHoles[] = {"JOQ"};

// A line into a member of complete lines: appended behind a line end.
void receive(LabelValue& member, std::string_view line) {
  // An unset and an empty member are treated alike, so the text never starts with a line end.
  if (!member || member->empty())
    member = std::string(line);
  else
    *member += std::string(kCrLf) + std::string(line);
}

// Callers that index the second piece without a size check ask for a minimum of 2. Those that need
// a field by its position either test the size first or keep empty fields as well.
std::vector<std::string> pieces(std::string_view value, bool keepEmpty = false, std::size_t minimum = 0) {
  return config::SPLITTEXT(value, ";", keepEmpty, minimum);
}

// Tells a real format line from an empty or zero one: "1;400;E;R" passes, "0;400;E;R" and the
// seven characters "1;4;E;R" do not.
bool shapeFormatValue(std::string_view value) {
  return value.size() >= 8 && value[0] >= '1' && value[0] <= '9';
}

std::string fixed(double value, int width, int decimals) {
  return platform::allTrim(platform::numberToText(value, width, decimals));
}

// Labels that carry more than a value, each to its own handling.
enum class Rule {
  Thickness,
  ThicknessSamples,
  Ignored,
  Crib,
  Digit,
  Trace,
  Status,
  StatusLine,
  L3DMode,
  L3DPoint,
  EngravingPoint,
  Service,
  Individual,
  TextLines,
  EngravingMark,
  LensDesignPath
};

// The keys are in capitals and private ones start with "VQ_", because Reader::line brings labels
// into that form before the lookup. A label listed here never reaches the generic side and header
// rules.
const std::unordered_map<std::string_view, Rule>& rules() {
  static const std::unordered_map<std::string_view, Rule> table = {
      {"STHKFMT", Rule::Thickness},
      {"T", Rule::ThicknessSamples},
      {"SURFMT", Rule::Ignored},
      {"DZX", Rule::Ignored},
      {"DZXY", Rule::Ignored},
      {"DZY", Rule::Ignored},
      {"ZZ", Rule::Ignored},
      {"CRIBFMT", Rule::Crib},
      {"VQ_DIGIT", Rule::Digit},
      {"TRCFMT", Rule::Trace},
      {"R", Rule::Ignored},
      {"A", Rule::Ignored},
      {"STATUS", Rule::Status},
      {"XSTATUS", Rule::StatusLine},
      {"XWARNING", Rule::StatusLine},
      {"ZFMT", Rule::Ignored},
      {"Z", Rule::Ignored},
      {"ZA", Rule::Ignored},
      {"VQ_C3DFMT", Rule::L3DMode},
      {"VQ_C", Rule::L3DPoint},
      {"VQ_ENGPNT", Rule::EngravingPoint},
      {"VQ_SERVICE", Rule::Service},
      {"VQ_INDIVIDUAL", Rule::Individual},
      {"VQ_TCCLICHE", Rule::TextLines},
      {"VQ_TCTEXTE", Rule::TextLines},
      {"ENGMARK", Rule::EngravingMark},
      {"LDPATH", Rule::LensDesignPath},
  };
  return table;
}

// Reads one record line by line: line() splits and normalises, rule() picks the handling, and the
// result lands in the header, its sides or its converters. Some lines set the side for lines that
// follow, so they must be passed in text order. The header's cSide and this reader's ven have to
// be set before the first line. The set lists labels met, with true for side labels and false for
// header ones; of the labels in the rule table only STATUS is entered.
class Reader {
 public:
  // The text is held as a view and given whole to the converters, so it must outlive the reader.
  Reader(VCA_Header& r, std::string_view text, std::string_view mode,
         std::function<void(std::string)> setVersion)
      : r_(r), text_(text), mode_(mode), setVersion_(std::move(setVersion)) {}

  VcaTagSet set;
  std::string ven;

  void line(std::string_view raw) {
    if (platform::isEmptyText(raw) || raw.find('=') == std::string_view::npos) return;
    const std::string_view line = platform::allTrimView(raw);
    // Only the first "=" divides the line; further ones belong to the value.
    const std::size_t eq = line.find('=');
    std::string label(line.substr(0, eq));
    std::string value(line.substr(eq + 1));
    // The member name replaces the label's leading underscore form: "_FOTO" becomes "VQ_FOTO".
    // This must precede the capitals and both table lookups.
    if (label.starts_with('_')) label.insert(0, "VQ");
    const std::string upper = platform::upperAscii(label);
    // Names given in the shop's own characters, converted exactly by name.
    if (upper == "CLIENT" || upper == "VQ_COMMENT" || upper == "VQ_BRAND" ||
        upper.find("_PRT") != std::string::npos)
      value = platform::ansiToOem(value);
    // These values are stored as whole "LABEL=value" lines, so after this the only "=" left in
    // such a line is the one behind its label.
    if (upper == "XSTATUS" || upper == "XWARNING") value = platform::strTran(value, "=", "~");
    rule(label, upper, value);
  }

 private:
  std::shared_ptr<VCA_Side>& side(bool right) { return right ? r_.oSideR : r_.oSideL; }
  bool asksRight() const { return r_.cSide == "B" || r_.cSide == "R"; }
  bool asksLeft() const { return r_.cSide == "B" || r_.cSide == "L"; }

  void rule(const std::string& label, const std::string& upper, const std::string& value) {
    // The order decides: special rules first, then side labels, then header labels, then OMAV. A
    // name known to both tables therefore goes to the sides, and an unknown label is dropped
    // without an entry in the set.
    const auto found = rules().find(upper);
    if (found == rules().end()) {
      if (const std::size_t member = sideLabelTable().find(label); member != VcaLabelTable::npos) {
        sideRule(label, upper, value, member);
      } else if (LabelValue* header = labelSlot(r_, label)) {
        *header = value;
        set.push_back({label, Value(false)});
      } else if (upper == "OMAV") {
        setVersion_(value);
        set.push_back({label, Value(false)});
      }
      return;
    }
    switch (found->second) {
      case Rule::Ignored:
        return;
      case Rule::Thickness: {
        if (value.empty()) return;
        const auto p = pieces(value);
        if (p.size() < 4) return;
        // The fourth field names the side, and anything but "R" means left. The new array drops
        // samples of an earlier record, and the T lines that follow are appended to it.
        thicknessRight_ = p[3] == "R";
        side(thicknessRight_)->aSThk = std::make_shared<Array>();
        return;
      }
      case Rule::ThicknessSamples: {
        if (value.empty()) return;
        auto& thk = side(thicknessRight_)->aSThk;
        if (!thk) thk = std::make_shared<Array>();
        // Samples come in hundredths: "215;220" adds 2.15 and 2.2. Several T lines add up.
        for (const std::string& p : pieces(value)) thk->emplace_back(platform::leadingNumber(p) / 100.0);
        return;
      }
      case Rule::Crib: {
        if (!shapeFormatValue(value)) return;
        // The converter gets the whole record and the label to look for, not just this value; only
        // the lCrib flag is taken from the line itself.
        if (r_.oCribConvert) r_.oCribConvert->SetVcaRecord(text_, "OMAVCA", "CRIBFMT");
        const auto p = pieces(value);
        if (p.size() >= 4) side(p[3] == "R")->lCrib = true;
        return;
      }
      case Rule::Digit:
        // A shape already held takes precedence over these radii.
        if (!r_.lForm) digit(value);
        return;
      case Rule::Trace:
        trace(value);
        return;
      case Rule::Status:
        status(label, value);
        return;
      case Rule::StatusLine: {
        if (value.empty()) return;
        const char s = value[0];
        if (s == 'R' || s == 'L') {
          receive(side(s == 'R')->labels[upper], upper + "=" + value);
        } else if (s == 'B') {
          // A message for both sides is stored once per side under that side's letter: "B;5;text"
          // becomes "XSTATUS=R;5;text" and "XSTATUS=L;5;text". A value starting with any other
          // letter is dropped.
          receive(r_.oSideR->labels[upper], upper + "=R" + value.substr(1));
          receive(r_.oSideL->labels[upper], upper + "=L" + value.substr(1));
        }
        return;
      }
      case Rule::L3DMode:
        l3dRight_ = value.empty() || value[0] != 'L';
        // Assigning instead of appending starts the side's text afresh; the point lines that
        // follow are added to it. The label is written back in its "_" form because the member
        // holds complete record lines.
        side(l3dRight_)->labels["VQ_L3D"] = "_C3DFMT=" + value + std::string(kCrLf);
        return;
      case Rule::L3DPoint: {
        LabelValue& l3d = side(l3dRight_)->labels["VQ_L3D"];
        l3d = l3d.value_or("") + "_C=" + value + std::string(kCrLf);
        return;
      }
      case Rule::EngravingPoint:
        if (!value.empty() && (value[0] == 'R' || value[0] == 'L'))
          side(value[0] == 'R')->labels[upper] = value;
        return;
      case Rule::Service:
        // A value starting with "L" skips the right side and one starting with "R" the left; an
        // empty value or any other start goes to both.
        if (value.empty() || value[0] != 'L') r_.oSideR->labels[upper] = value;
        if (value.empty() || value[0] != 'R') r_.oSideL->labels[upper] = value;
        return;
      case Rule::Individual:
        side(value.empty() || value[0] != 'L')->labels[upper] = value;
        return;
      case Rule::TextLines:
        textLine(upper, value);
        return;
      case Rule::EngravingMark:
        engraveMark(value);
        return;
      case Rule::LensDesignPath: {
        if (value.empty()) return;
        const auto p = pieces(value);
        if (p.empty()) return;
        r_.oSideR->labels["LDPATH"] = p[0];
        // A single path serves both sides.
        r_.oSideL->labels["LDPATH"] = p.size() > 1 ? p[1] : p[0];
        return;
      }
    }
  }

  // Loads the traced shape from the whole record, or marks the side as faulty when no shape
  // results. It relies on ven, which AnalyseVCA looks up before any line is read.
  void trace(const std::string& value) {
    // Every shape line hands the converter the same text and type: once it
    // has read them, a further line (the other side's) would read the same.
    if (shapeFormatValue(value) && r_.oTracerConvert && !traceRead_) {
      // The vendor is looked up as a part of the joined names, so the empty test is needed: an
      // empty ven would be found at position 0.
      const bool native =
          !ven.empty() && std::string_view("TBLNAT#OMAVCA").find(ven) != std::string_view::npos;
      // The converter is handed the record itself, not its hexadecimal text.
      r_.lForm = r_.oTracerConvert->SetVcaRecord(text_, native ? "OMAVCA" : "TRCVCA");
      // Set only on success, so after a failed read the next shape line tries again.
      traceRead_ = r_.lForm;
    }
    // A shape is in place, so neither the reset nor the error status below may run.
    if (r_.lForm) return;
    // Clears the converter so that no earlier tracer data stays behind a record whose shape could
    // not be read.
    if (r_.oTracerConvert) r_.oTracerConvert->SetTracerString(Value(""), "");
    const auto p = pieces(value);
    if (p.size() < 4) return;
    const bool right = p[3] == "R";
    side(right)->setXStatus(Value(), -2100, "Unknown/corrupt tracer data", right ? "R" : "L", "E");
  }

  void digit(const std::string& value) {
    std::vector<double> radii;
    for (const std::string& p : pieces(value)) radii.push_back(platform::leadingNumber(p));
    // Missing radii are filled with zeros up to a full turn of 36 steps; a longer list is kept
    // whole.
    if (radii.size() < 36) radii.resize(36, 0.0);
    // Radii in millimetres at 10-degree steps, as the converter's point array.
    auto points = std::make_shared<Array>();
    // The radii arrive in tenths of a millimetre: 250 as the fourth entry becomes the point 30
    // degrees, 25.0 mm.
    for (std::size_t i = 0; i < radii.size(); ++i)
      points->emplace_back(std::make_shared<Array>(Array{Value(i * 10.0), Value(radii[i] / 10.0)}));
    if (!r_.oTracerConvert) return;
    // The points go through the converter twice: loaded as an array and read out per side, then
    // turned into a table whose first entry is loaded as the new tracer string. If no side comes
    // back, the step ends with the point array loaded.
    r_.oTracerConvert->SetTracerString(Value(points), "ARRNAT", std::string("R"));
    Array right, left;
    r_.oTracerConvert->Convert("ARR", "0", 128, right, left);
    if (right.empty() && left.empty()) return;
    Array table = r_.oTracerConvert->Convert("TBL", "0", 0, right, left);
    if (!table.empty()) r_.oTracerConvert->SetTracerString(table[0], "");
  }

  void status(const std::string& label, const std::string& value) {
    const std::size_t semi = value.find(';');
    if (semi != std::string::npos) {
      const std::string rest = platform::allTrim(value.substr(semi + 1));
      if (!rest.empty()) {
        // The first character decides between a warning and an error: "0;Late" gives
        // "XSTATUS=R;999;Late;W", "1;Late" gives "XSTATUS=R;-999;Late;E". Both sides get the line,
        // whatever cSide says.
        const bool done = value[0] == '0';
        const std::string code = done ? "999;" : "-999;", type = done ? ";W" : ";E";
        receive(r_.oSideR->labels["XSTATUS"], "XSTATUS=R;" + code + rest + type);
        receive(r_.oSideL->labels["XSTATUS"], "XSTATUS=L;" + code + rest + type);
      }
    }
    // The header keeps the full value, text included, even when the text has also gone to the
    // sides.
    r_.labels["STATUS"] = value;
    set.push_back({label, Value(false)});
  }

  void textLine(const std::string& upper, const std::string& value) {
    // Without a ";" the line belongs to the right side, whichever sides are asked. Repeated lines
    // are collected by receive, not overwritten.
    if (value.find(';') == std::string::npos) {
      receive(r_.oSideR->labels[upper], value);
      return;
    }
    const auto p = pieces(value, true, 2);
    if (asksRight() && !p[0].empty()) receive(r_.oSideR->labels[upper], p[0]);
    if (asksLeft()) receive(r_.oSideL->labels[upper], p[1]);
  }

  void engraveMark(const std::string& value) {
    // Empty fields are kept so that the side stays the fourth one and the line can be joined again
    // unchanged.
    auto p = pieces(value, true);
    if (p.size() < 4) return;
    if (p[3] == "R" || p[3] == "L") {
      receive(side(p[3] == "R")->labels["ENGMARK"], "ENGMARK=" + value);
    } else if (p[3] == "B") {
      for (const char* s : {"R", "L"}) {
        // Only the side field changes: "TXT;;1;B;x" is stored as "TXT;;1;R;x" on the right and
        // "TXT;;1;L;x" on the left.
        p[3] = s;
        std::string joined;
        for (std::size_t i = 0; i < p.size(); ++i) joined += (i ? ";" : "") + p[i];
        receive(side(*s == 'R')->labels["ENGMARK"], "ENGMARK=" + joined);
      }
    }
  }

  void sideRule(const std::string& label, const std::string& upper, const std::string& value,
                std::size_t member) {
    // Drill lines are the drill step's to write: split at ";" as side values
    // they would leave a side whose holes are kept with a piece of a line
    // ("L") that the writer would send as it stands.
    if (upper == "DRILLE" || upper == "DRILL") {
      set.push_back({label, Value(true)});
      return;
    }
    const bool engraving = upper.starts_with("VQ_ENGTEXT");
    auto assign = [&](VCA_Side& s, std::string piece) {
      // A ";" separates the sides, so engraving texts carry their own as "~". It may be put back
      // only after the split: "A~B;C" gives "A;B" on the right and "C" on the left.
      if (engraving) std::replace(piece.begin(), piece.end(), '~', ';');
      s.labels.at(member) = std::move(piece);
    };
    if (value.find(';') != std::string::npos) {
      // Empty pieces are kept and two are asked for, so ";5" leaves the right value empty and
      // gives 5 to the left. A side not asked keeps its old value.
      const auto p = pieces(value, true, 2);
      if (asksRight()) assign(*r_.oSideR, p[0]);
      if (asksLeft()) assign(*r_.oSideL, p[1]);
    } else {
      // A value without ";" is the right side's.
      assign(*r_.oSideR, value);
    }
    set.push_back({label, Value(true)});
  }

  VCA_Header& r_;
  std::string_view text_;
  std::string_view mode_;
  std::function<void(std::string)> setVersion_;
  // These two choose the side of sample and point lines until a format line names one: left for
  // thickness samples, right for 3D points.
  bool thicknessRight_ = false;
  bool l3dRight_ = true;
  bool traceRead_ = false;
};

// Edition mode "XAF": lens values in the edition's own private labels.
void editionValues(VCA_Header& r, const std::vector<std::string_view>& lines, std::string_view text) {
  std::vector<std::string> sorted(lines.begin(), lines.end());
  // Sorting puts _R002 before _R017, which needs the index that _R002 writes to LIND, whatever
  // order the text has. It also puts _R028 last, so its base curve wins over that of _R017.
  std::sort(sorted.begin(), sorted.end());
  const bool right = r.cSide == "B" || r.cSide == "R", left = r.cSide == "B" || r.cSide == "L";
  for (const std::string& line : sorted) {
    const auto parts = config::SPLITTEXT(line, "=", true, 2);
    const std::string label = platform::upperAscii(parts[0]);
    const std::string& value = parts[1];
    // Here a value without ";" counts for both sides, unlike in Reader::sideRule.
    const auto sides = value.find(';') != std::string::npos ? pieces(value, true, 2)
                                                            : std::vector<std::string>{value, value};
    for (const auto& [s, asked, piece] :
         {std::tuple{r.oSideR, right, sides[0]}, std::tuple{r.oSideL, left, sides[1]}}) {
      if (!asked || !s) continue;
      const double n = platform::leadingNumber(piece);
      if (label == "_R002") {
        s->labels["LIND"] = fixed(n, 5, 3);
      } else if (label == "_R015") {
        // The length tells the form: "65" is the crib alone, "70/65" has it in the last two
        // characters, and "70/65/60" gives CRIB 65 and ELLH 60. The size tests also keep substr
        // inside the piece.
        if (piece.size() == 2) s->labels["CRIB"] = piece;
        if (piece.size() == 5 || piece.size() == 8) s->labels["CRIB"] = piece.substr(3, 2);
        if (piece.size() == 8) s->labels["ELLH"] = piece.substr(6, 2);
      } else if (label == "_R017") {
        const LabelValue& lind = s->labels["LIND"];
        // Up to 20 the number is taken as a base curve already in dioptres. A larger one needs the
        // lens index, and without LIND the old MBASE stays.
        if (n <= 20)
          s->labels["MBASE"] = fixed(n, 6, 2);
        else if (lind && !lind->empty())
          // A base-curve radius in mm as a surface power in dioptres.
          s->labels["MBASE"] = fixed(optics::TRANSFORMVALUE(n, platform::leadingNumber(*lind), "M2D"), 6, 2);
      } else if (label == "_R028") {
        s->labels["MBASE"] = fixed(n, 6, 2);
      }
    }
  }
  for (const auto& [s, asked] : {std::pair{r.oSideR, right}, std::pair{r.oSideL, left}}) {
    if (!asked || !s) continue;
    // Only a record with a traced shape gets the marks and bevel defaults below.
    if (text.find("TRCFMT=") != std::string_view::npos) {
      s->labels["VQ_CTO"] = "1";
      const LabelValue& minedg = s->labels["MINEDG"];
      // From 5.0 upwards the edge thickness is taken as tenths: "12" becomes 1.20, while "4.9"
      // stays as it is.
      if (minedg && !minedg->empty() && platform::leadingNumber(*minedg) >= 5.0)
        s->labels["MINEDG"] = fixed(platform::leadingNumber(*minedg) / 10.0, 8, 2);
      const LabelValue& bevp = s->labels["BEVP"];
      // The default modifier is written only together with the default position, so a bevel given
      // by the record keeps its own.
      if (!bevp || bevp->empty()) {
        s->labels["BEVP"] = "7";
        s->labels["BEVM"] = "0";
      }
    }
    const LabelValue& job = s->labels["VQ_JOB"];
    // The job name is copied from the header, so this has to run after the reader has stored JOB.
    if (!job || job->empty()) s->labels["VQ_JOB"] = r.labels["JOB"].value_or("");
  }
}

}  // namespace

// Fills this header and its sides from a record text and returns the labels it met. The steps
// build on each other: repair the text, split it, find DO and VEN, read each line, apply the
// edition's own values, and write the drill holes last. A blank input returns an empty set and
// changes nothing. Without a DO line the sides already in cSide apply.
VcaTagSet VCA_Header::AnalyseVCA(std::string_view input, std::string_view mode, bool keepDrill) {
  if (platform::isEmptyText(input)) return {};
  // The record is read in place; a copy only where it is repaired.
  std::string repaired;
  std::string_view text = input;
  if (config::editionIn(kDropsLineFeeds, mode) && text.find('\r') != std::string_view::npos &&
      text.find('\n') != std::string_view::npos) {
    repaired = std::string(text);
    repaired.erase(std::remove(repaired.begin(), repaired.end(), '\n'), repaired.end());
    text = repaired;
  }
  bool mergeShape = false;
  std::string keptTrace;
  if (config::editionIn(kOwnLabels, mode) && lForm && text.find("TRCFMT=") != std::string_view::npos &&
      oTracerConvert) {
    mergeShape = true;
    // The held trace must be copied before the lines are read, because the reader's trace step
    // loads the converter anew.
    config::hexToBytes(oTracerConvert->GetTracerString().text(), keptTrace);
  }
  // Split at CR LF, a doubled CR would leave a CR at the end of each such line and so in its
  // value.
  if (text.find("\r\r\n") != std::string_view::npos) {
    repaired = platform::strTran(text, "\r\r\n", "\r\n");
    text = repaired;
  }
  // The pair is tested first: splitting a CR LF text at CR alone would leave a LF in front of each
  // further line, and the searches for "DO=" and "VEN=" would miss.
  const char* separator = text.find("\r\n") != std::string_view::npos ? "\r\n"
                          : text.find('\r') != std::string_view::npos ? "\r"
                          : text.find('\n') != std::string_view::npos ? "\n"
                                                                      : nullptr;
  // The lines are read in place: no line outlives the text.
  std::vector<std::string_view> lines;
  if (separator) {
    const std::string_view sep(separator);
    // Counting the separator's last character gives an upper bound for the lines, so the views are
    // not moved while they are collected.
    lines.reserve(static_cast<std::size_t>(std::count(text.begin(), text.end(), sep.back())) + 1);
    std::string_view rest(text);
    for (std::size_t at = rest.find(sep);; at = rest.find(sep)) {
      const std::string_view piece = rest.substr(0, at);
      if (!piece.empty()) lines.push_back(piece);
      // The last piece has no separator behind it, so the loop must end before remove_prefix adds
      // to npos.
      if (at == std::string_view::npos) break;
      rest.remove_prefix(at + sep.size());
    }
  }

  Reader reader(*this, text, mode, [this](std::string v) { OMAV = std::move(v); });
  // Most lines give one entry: growing the set line by line moved every entry again.
  reader.set.reserve(lines.size() + 1);
  // DO is looked up ahead of the main pass because side values may stand before it in the text,
  // and the reader drops or assigns their pieces by cSide. The first DO line counts.
  for (const std::string_view line : lines) {
    if (line.starts_with("DO=")) {
      cSide = platform::allTrim(line.substr(3));
      reader.set.push_back({"DO", Value(false)});
      break;
    }
  }
  // The vendor is needed by the trace step, so it too is found before any line is handled.
  for (const std::string_view line : lines) {
    if (line.starts_with("VEN=")) {
      reader.ven = std::string(line.substr(4));
      break;
    }
  }
  for (const std::string_view line : lines) reader.line(line);

  if (config::editionIn(kOwnLabels, mode)) {
    // Runs after the main pass, so these values replace what the general labels wrote to the same
    // members.
    editionValues(*this, lines, text);
    if (mergeShape) {
      std::string shapeLines;
      // The held shape's lines come before those of the new text, and everything that is not shape
      // data is left out.
      for (const std::string& l : config::SPLITTEXT(keptTrace + std::string(text), "\r\n")) {
        for (const char* start : {"TRCFMT=", "R=", "A=", "ZFMT=", "Z=", "ZA="}) {
          if (l.starts_with(start)) {
            shapeLines += l + "\r\n";
            break;
          }
        }
      }
      // The merged lines are loaded in hexadecimal form under the tracer type the converter
      // already has, and lForm follows the result.
      lForm = oTracerConvert->SetTracerString(Value(config::bytesToHex(shapeLines)),
                                              std::string(oTracerConvert->GetTracerTyp()));
    }
  }

  // Drill holes: each asked side takes the text's holes and writes its lines again.
  const geo::DrillPair holes = AnalyseVCADrill(text);
  const bool keep = keepDrill || config::editionIn(kKeepsHoles, mode);
  for (const auto& [s, asked, list, letter] :
       {std::tuple{oSideR, cSide == "B" || cSide == "R", &holes.right, "R"},
        std::tuple{oSideL, cSide == "B" || cSide == "L", &holes.left, "L"}}) {
    if (!s) continue;
    // An asked side is rewritten if the text has holes for it or if holes need not be kept; in the
    // latter case an empty list clears the old ones. A side not asked loses its holes below,
    // unless they are to be kept or the edition has its own labels.
    if (asked && (!keep || !list->empty())) {
      s->aDrillHole = geo::drillListValue(*list).array();
      s->labels["DRILLE"] = geo::drillLines("DRILLE", holes.right, holes.left, letter, cCRLF, false);
      s->labels["DRILL"] = geo::drillLines("DRILL", holes.right, holes.left, letter, cCRLF, false);
    } else if (!config::editionIn(kOwnLabels, mode) && !keep) {
      s->aDrillHole = std::make_shared<Array>();
    }
  }
  // The explicit move is needed: a member of a local object would otherwise be copied on return.
  return std::move(reader.set);
}

}  // namespace orv::formats::vca
