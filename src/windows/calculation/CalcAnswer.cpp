/*
 * Turns the text of one VCA answer into the numbered record that the calculation window reads.
 * evaluateAnswer has VCA_Header parse the text and then goes by STATUS: a failed answer returns
 * early with its status and messages, and only status 0 goes on to the figures. For those the
 * defaults are written first, and the status lines, the figures per eye, the height grid and the
 * edge list are laid over them. Per-eye values are written through setEye, which changes one eye
 * and leaves the other alone.
 */
#include "windows/calculation/CalcAnswer.h"

#include <cmath>
#include <optional>

#include "config/Edition.h"
#include "config/TIniFile.h"
#include "formats/vca/VCA_Header.h"
#include "formats/vca/VCA_Side.h"
#include "platform/CodePage.h"
#include "platform/Number.h"
#include "platform/Text.h"

namespace orv::windows::calculation {

using formats::vca::VCA_Header;
using formats::vca::VCA_Side;
using platform::Array;
using platform::ArrayPtr;
using platform::Value;

namespace {

// A label that is absent, has no value or holds only blanks counts as not given, so callers keep
// their default or try the next source. The text comes back untrimmed.
std::optional<std::string> given(const formats::vca::VcaLabelValues& labels, std::string_view name) {
  if (!labels.has(name)) return std::nullopt;
  const auto& v = labels[name];
  if (!v || platform::allTrim(*v).empty()) return std::nullopt;
  return *v;
}

// A number that is not finite becomes 0, so no NaN or infinity gets into the record.
double valueOf(const std::string& text) {
  const double n = platform::leadingNumber(platform::allTrim(text));
  return std::isfinite(n) ? n : 0.0;
}

Value pair(Value r, Value l) { return Value::newArray({std::move(r), std::move(l)}); }

// n counts from 1 and eye is 1 or 2; neither is checked here. An element that is still unset first
// becomes a pair of NILs, so writing one eye leaves the other NIL.
void setEye(Array& record, int n, int eye, Value v) {
  Value& slot = record[n - 1];
  if (!slot.isArray()) slot = pair({}, {});
  (*slot.array())[eye - 1] = std::move(v);
}

// A message found in LANG under the code is used alone, without the prefix and the answer's own
// text. Without one, code "1218" with an empty text and the prefix "Message: " gives "Message:
// 1218".
std::string compose(const std::string& code, const std::string& text, const std::string& prefix,
                    const AnswerSettings& s) {
  if (s.messages) {
    const std::string found = s.messages->GetString("LANG", code);
    if (!found.empty()) return platform::ansiToOem(found);
  }
  return prefix + (text.empty() ? code : text);
}

// Status lines of a successful answer: at most two, taken from the text.
void statusFromText(std::string_view text, const VCA_Header& vca, Array& record, const AnswerSettings& s) {
  if (text.find("XSTATUS") == std::string_view::npos) return;
  size_t at = text.find("XSTATUS=");
  // Both lines may name the same eye; the second then replaces the status of the first, and its
  // message too when its code is not 0.
  for (int line = 0; line < 2 && at != std::string_view::npos; ++line) {
    // 8 is the length of "XSTATUS="; the field runs to the line end, or to the end of the text on
    // an unfinished last line.
    const size_t start = at + 8;
    const size_t end = text.find("\r\n", start);
    const std::string field(
        text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    std::vector<std::string> parts;
    size_t p = 0;
    for (;;) {
      const size_t semi = field.find(';', p);
      parts.push_back(field.substr(p, semi == std::string::npos ? std::string::npos : semi - p));
      if (semi == std::string::npos) break;
      p = semi + 1;
    }
    // "R;1218" splits into two parts only; padding to three lets the code and the text be read
    // below without a length check.
    parts.resize(std::max<size_t>(parts.size(), 3));
    const int eye = parts[0] == "R" ? 1 : 2;
    const double code = valueOf(parts[1]);
    setEye(record, rec::XStatus, eye, Value(code));
    if (code != 0) {
      std::string msg = compose(parts[1], parts[2], "Message: ", s);
      const VCA_Side& side = eye == 1 ? *vca.oSideR : *vca.oSideL;
      const auto minEdge = given(side.labels, "MINEDG");
      const auto thinnest = given(side.labels, "VQ_THNP");
      // With MINEDG 1.20 and VQ_THNP 0.95 the message gains " (0.25 mm)". Both labels must be
      // given, otherwise the message stays as composed.
      if (code == 1218 && config::Edition({}, s.edition, {}).explainsThinEdge() && minEdge && thinnest)
        msg += " (" +
               platform::allTrim(platform::numberToText(valueOf(*minEdge) - valueOf(*thinnest), 8, 2)) +
               " mm)";
      setEye(record, rec::Message, eye, Value(msg));
    }
    at = text.find("XSTATUS=", start);
  }
}

// Status entries of a failed answer, per eye.
void statusFromRecord(const VCA_Header& vca, Array& record, const AnswerSettings& s) {
  const std::string sel = vca.cSide;
  for (const auto& [letter, side] : {std::pair{"R", vca.oSideR.get()}, std::pair{"L", vca.oSideL.get()}}) {
    // cSide "B" is found in both strings, "R" and "L" only in their own. An empty cSide is found
    // in both, so both eyes are read.
    if (!side ||
        std::string_view(letter == std::string("R") ? "B#R" : "B#L").find(sel) == std::string_view::npos)
      continue;
    const auto entries = side->getXStatus();
    if (entries.empty()) continue;
    // Where every entry only repeats -1102 or 1110, the first one still tells the eye.
    const std::vector<std::string>* chosen = &entries.front();
    // The first code that is neither of the two wins: 1110 followed by 2005 reports 2005.
    if (entries.size() > 1)
      for (const auto& e : entries) {
        const double c = valueOf(e.size() > 1 ? e[1] : std::string());
        if (c != -1102 && c != 1110) {
          chosen = &e;
          break;
        }
      }
    const std::vector<std::string>& e = *chosen;
    const std::string code = e.size() > 1 ? e[1] : std::string();
    // The entry's own letter decides the eye, not the side whose list it came from; anything but
    // "R" goes to the left.
    const int eye = !e.empty() && e[0] == "R" ? 1 : 2;
    const double value = valueOf(code);
    setEye(record, rec::XStatus, eye, Value(value));
    if (value != 0)
      setEye(record, rec::Message, eye, Value(compose(code, e.size() > 2 ? e[2] : "", "ERROR: ", s)));
  }
}

// Writes only what the answer gives, so the defaults set by evaluateAnswer must already be in the
// record.
void fillEye(const VCA_Header& vca, const VCA_Side& side, int eye, Array& record, const AnswerSettings& s) {
  const auto& l = side.labels;
  const auto number = [&](const char* name) -> std::optional<double> {
    const auto t = given(l, name);
    return t ? std::optional<double>(valueOf(*t)) : std::nullopt;
  };
  const auto put = [&](int n, std::optional<double> v) {
    if (v) setEye(record, n, eye, Value(*v));
  };
  const auto putText = [&](int n, const char* name) {
    if (const auto t = given(l, name)) setEye(record, n, eye, Value(*t));
  };
  // The first source given; a VQ_ label that needs a shape falls through without one.
  const auto first =
      [&](std::initializer_list<std::pair<const char*, bool>> sources) -> std::optional<double> {
    // The order of the sources is their priority; the search ends at the first one given, even if
    // its value is 0.
    for (const auto& [name, needsShape] : sources) {
      if (needsShape && !vca.lForm) continue;
      if (const auto v = number(name)) return v;
    }
    return std::nullopt;
  };

  if (const auto mbase = number("MBASE")) {
    double base = *mbase;
    const auto lind = number("LIND");
    // A LIND of 1 would divide by zero, so the base then stays as answered. Example: MBASE 6, mode
    // 1.53 and LIND 1.6 give 6 * 0.53 / 0.6 * 4 = 21.2, rounded to 21, which makes 5.25.
    if (!s.mbaseMode.empty() && lind && *lind != 1) {
      // The surface power at the configured index, to the nearest quarter.
      const double scaled = *mbase * (valueOf(s.mbaseMode) - 1) / (*lind - 1) * 4;
      base = std::round(scaled) / 4;
    }
    setEye(record, rec::Base, eye, Value(base));
  }
  put(rec::CentreThk, first({{"VQ_GTHK", false}, {"VQ_STHK", true}, {"VQ_BTHK", false}, {"CTHICK", false}}));
  put(rec::OpticalThk, first({{"VQ_OTHK", false}, {"OTHK", false}}));
  put(rec::MaxEdge, first({{"VQ_THKP", true}, {"THKP", false}}));
  put(rec::MinEdge, first({{"VQ_THNP", true}, {"THNP", false}}));
  // Without this setting both angles keep their default of -1, even if the answer has them.
  if (s.loadThkAngle) {
    put(rec::MaxAngle, first({{"VQ_THKA", true}, {"THKA", false}}));
    put(rec::MinAngle, first({{"VQ_THNA", true}, {"THNA", false}}));
  }
  put(rec::Weight, number("WEIGHT"));
  put(rec::Crib, number("CRIB"));
  put(rec::EllH, number("ELLH"));
  put(rec::FlatA, number("FLATA"));
  put(rec::FlatB, number("FLATB"));
  put(rec::InsSph, number("INSSPH"));
  put(rec::InsCyl, number("INSCYL"));
  put(rec::InsAx, number("INSAX"));
  put(rec::InsAdd, number("INSADD"));
  put(rec::InsPrism, number("INSPRPRVM"));
  put(rec::InsBase, number("INSPRPRVA"));
  putText(rec::FcbcIn, "FCBCIN");
  putText(rec::FcbcUp, "FCBCUP");
  putText(rec::FcocIn, "FCOCIN");
  putText(rec::FcocUp, "FCOCUP");
  // ELLH decides the form: CRIB 70 with ELLH 65 gives "O", 70 and 65, while CRIB 70 alone gives
  // "R", 70 and 0.
  if (const auto crib = number("CRIB")) {
    const auto ellh = number("ELLH");
    setEye(record, rec::CribForm, eye, Value(ellh ? "O" : "R"));
    setEye(record, rec::CribSize, eye, Value(*crib));
    setEye(record, rec::CribHeight, eye, Value(ellh ? *ellh : 0.0));
  }
  putText(rec::Lenti, "VQ_LENTI");
  // Must follow the thickness lines above: a centre thickness that is still 0 takes over the
  // optical one.
  const Value centre = element(record, rec::CentreThk, eye);
  if (centre.number() == 0) setEye(record, rec::CentreThk, eye, element(record, rec::OpticalThk, eye));
}

// No points give an empty array rather than NIL; CalcForm then turns to the edge list for its
// thicknesses.
Value gridSide(const std::vector<VCA_Header::L3DPoint>& points) {
  Array nodes;
  nodes.reserve(points.size());
  for (const auto& p : points)
    nodes.push_back(Value::newArray({Value(p.angle), Value(p.distance), Value(p.height1), Value(p.height2)}));
  return Value(std::make_shared<Array>(std::move(nodes)));
}

// The record gets an array of its own, so adding or removing entries there does not change the
// header's list.
Value copyList(const ArrayPtr& list) {
  return Value(list ? std::make_shared<Array>(*list) : std::make_shared<Array>());
}

}  // namespace

Value element(const Array& record, int n) {
  return n >= 1 && static_cast<size_t>(n) <= record.size() ? record[n - 1] : Value();
}

// i counts from 0, unlike the element numbers. A status that is unset or not a number does not
// count as calculated.
bool calculatedAt(const Array& records, size_t i) {
  if (i >= records.size() || !records[i].isArray()) return false;
  const Value s = element(*records[i].array(), rec::Status);
  return s.isNumber() && s.number() == 0;
}

Value element(const Array& record, int n, int eye) {
  const Value v = element(record, n);
  if (!v.isArray() || eye < 1 || static_cast<size_t>(eye) > v.array()->size()) return Value();
  return (*v.array())[eye - 1];
}

Answer evaluateAnswer(std::string_view text, const AnswerSettings& s) {
  Answer out;
  out.record = std::make_shared<Array>(rec::Size);
  Array& r = *out.record;
  auto vca = VCA_Header::create();
  vca->AnalyseVCA(text);
  out.vca = vca;
  r[rec::Status - 1] = Value(0.0);
  r[rec::Job - 1] = Value("");
  r[rec::Message - 1] = pair(Value(""), Value(""));
  r[rec::XStatus - 1] = pair(Value(0.0), Value(0.0));
  const auto status = given(vca->labels, "STATUS");
  if (!status) {
    // Nothing calculated: never a success with zeros that could be printed.
    const std::string msg = platform::allTrim(text).empty() ? "ERROR: the calculation gave no answer"
                                                            : "ERROR: the calculation answer has no status";
    r[rec::Status - 1] = Value(-1.0);
    r[rec::Message - 1] = pair(Value(msg), Value(msg));
    return out;
  }
  r[rec::Status - 1] = Value(valueOf(*status));
  if (const auto job = given(vca->labels, "JOB")) r[rec::Job - 1] = Value(*job);
  const double code = r[rec::Status - 1].number();
  // Only a positive code has its status entries read; a negative one returns with the status, the
  // job and the blank messages.
  if (code > 0) statusFromRecord(*vca, r, s);
  if (code != 0) return out;

  out.inspection = given(vca->oSideR->labels, "INSSPH") || given(vca->oSideL->labels, "INSSPH");
  // These defaults must come before fillEye, which skips labels that are not given; readers then
  // find a number for both eyes.
  for (int n : {rec::Base, rec::CentreThk, rec::OpticalThk, rec::MaxEdge, rec::MinEdge, rec::Weight,
                rec::Crib, rec::EllH, rec::FlatA, rec::FlatB, rec::InsSph, rec::InsCyl, rec::InsAx,
                rec::InsAdd, rec::InsPrism, rec::InsBase, rec::CribSize, rec::CribHeight})
    r[n - 1] = pair(Value(0.0), Value(0.0));
  // -1 keeps an angle that was not given apart from a real angle of 0.
  for (int n : {rec::MaxAngle, rec::MinAngle}) r[n - 1] = pair(Value(-1.0), Value(-1.0));
  for (int n : {rec::FcbcIn, rec::FcbcUp, rec::FcocIn, rec::FcocUp, rec::CribForm, rec::Lenti})
    r[n - 1] = pair(Value(""), Value(""));
  statusFromText(text, *vca, r, s);
  fillEye(*vca, *vca->oSideR, 1, r, s);
  fillEye(*vca, *vca->oSideL, 2, r, s);
  const VCA_Header::L3DPoints grid = vca->GetL3D();
  r[rec::Grid - 1] = pair(gridSide(grid.right), gridSide(grid.left));
  r[rec::EdgeList - 1] = pair(copyList(vca->oSideR->aSThk), copyList(vca->oSideL->aSThk));
  return out;
}

}  // namespace orv::windows::calculation
