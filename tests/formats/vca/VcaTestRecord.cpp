/*
 * Builds VCA records from small text fixtures, writes them and checks the form of the result.
 * readFixture takes the first word of each line as the kind of data and fills a VCA_Header or the
 * arguments of the later call; radii are gathered first and turned into polar points after the
 * last line. WriterFixture::write passes all this to GenerateVCA, and writeFixture does both steps
 * in one. checkRecordText needs no fixture: it takes a finished record and returns its findings as
 * text, empty when there are none.
 */
#include "VcaTestRecord.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>
#include <sstream>

#include "platform/Number.h"
#include "shape/tracer/VQ_TracerConvert.h"

namespace orv::test::vca {

using formats::vca::VCA_Header;
using formats::vca::VCA_Side;
using formats::vca::VcaTag;
using formats::vca::VcaTagSet;
using platform::Array;
using platform::Value;

namespace {

std::vector<std::string> words(std::string_view line) {
  std::istringstream in{std::string(line)};
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

// A token may carry a repeat count: "30*3 31" gives 30, 30, 30, 31. Reading starts at from, which
// lets callers skip the keyword and the side letter.
std::vector<double> numbers(const std::vector<std::string>& tokens, std::size_t from) {
  std::vector<double> out;
  for (std::size_t i = from; i < tokens.size(); ++i) {
    const std::string& t = tokens[i];
    const std::size_t star = t.find('*');
    const double v = std::stod(t.substr(0, star));
    const int count = star == std::string::npos ? 1 : std::stoi(t.substr(star + 1));
    out.insert(out.end(), count, v);
  }
  return out;
}

// A fixture is read line by line, so a value cannot contain a real line end and uses this marker.
// The replacement does not contain the marker, so the loop ends.
std::string withLineEnds(std::string value) {
  for (std::size_t at; (at = value.find("#CRLF#")) != std::string::npos;) value.replace(at, 6, "\r\n");
  return value;
}

// Splits at ";" and keeps empty pieces: "1;;abc" gives 1, "" and "abc". A piece becomes a number
// when it starts with a digit, so "-5" stays text. An empty text gives an empty list.
Value paramList(std::string_view text) {
  auto list = std::make_shared<Array>();
  std::size_t start = 0;
  // The "<=" is there for a closing ";": in "1;" the start reaches the size of the text, and one
  // more empty piece is added.
  while (start <= text.size() && !text.empty()) {
    std::size_t end = text.find(';', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string piece(text.substr(start, end - start));
    if (!piece.empty() && (std::isdigit(static_cast<unsigned char>(piece[0])) != 0))
      list->emplace_back(std::stod(piece));
    else
      list->emplace_back(piece);
    start = end + 1;
  }
  return Value(list);
}

std::shared_ptr<VCA_Side> sideOf(VCA_Header& h, std::string_view letter) {
  return letter == "L" ? h.oSideL : h.oSideR;
}

}  // namespace

// Spreads the radii evenly over the circle, starting at 0 degrees: four radii stand at 0, 90, 180
// and 270. With no radii the loop does not run, so nothing is divided by zero.
Array polarPoints(const std::vector<double>& radii) {
  Array points;
  for (std::size_t i = 0; i < radii.size(); ++i)
    points.emplace_back(std::make_shared<Array>(Array{Value(360.0 * i / radii.size()), Value(radii[i])}));
  return points;
}

// Gives the distance from the origin to the ellipse in n directions. The origin must lie inside
// the ellipse: qc is then negative, and each direction has exactly one positive root. With the
// centre at 0 and a = b = 20, qa is 1/400, qb 0 and qc -1, which gives 0.1 / 0.005 = 20.
std::vector<double> ellipseRadii(int n, double cx, double cy, double a, double b) {
  std::vector<double> radii;
  for (int i = 0; i < n; ++i) {
    const double t = 2 * std::numbers::pi * i / n, u = std::cos(t), v = std::sin(t);
    // ((r u - cx) / a)^2 + ((r v - cy) / b)^2 = 1, the positive root.
    const double qa = u * u / (a * a) + v * v / (b * b);
    const double qb = -2 * (u * cx / (a * a) + v * cy / (b * b));
    const double qc = cx * cx / (a * a) + cy * cy / (b * b) - 1;
    radii.push_back((-qb + std::sqrt(qb * qb - 4 * qa * qc)) / (2 * qa));
  }
  return radii;
}

void setTrace(VCA_Header& h, const std::vector<double>& right, const std::vector<double>& left) {
  h.oTracerConvert->aTrcR = std::make_shared<Array>(polarPoints(right));
  h.oTracerConvert->aTrcL = std::make_shared<Array>(polarPoints(left));
  // One count serves both sides, so the longer one sets it.
  h.oTracerConvert->nValues = static_cast<int>(std::max(right.size(), left.size()));
  h.lForm = true;
}

WriterFixture readFixture(std::string_view fixture) {
  WriterFixture f;
  f.record = VCA_Header::create();
  VCA_Header* h = f.record.get();
  std::vector<double> traceR, traceL, cribR, cribL;
  bool traced = false;
  std::istringstream in{std::string(fixture)};
  for (std::string line; std::getline(in, line);) {
    // std::getline splits at LF, which leaves the CR of a CR LF fixture on the line.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    const std::vector<std::string> w = words(line);
    const std::string& op = w[0];
    if (op == "side") {
      h->cSide = w.size() > 1 ? w[1] : "";
    } else if (op == "H" || op == "R" || op == "L") {
      // Taken from the raw line and not from the words, so blanks inside a value survive. The
      // first "=" separates name and value: "R TINT=a b=c" sets TINT to "a b=c".
      const std::string rest = line.substr(2);
      const std::size_t eq = rest.find('=');
      const std::string name = rest.substr(0, eq), value = withLineEnds(rest.substr(eq + 1));
      if (op == "H")
        h->labels[name] = value;
      else
        sideOf(*h, op)->labels[name] = value;
    } else if (op == "trace") {
      (w[1] == "L" ? traceL : traceR) = numbers(w, 2);
      // Remembers that a trace line was there, since setTrace also switches lForm on and must not
      // run for a fixture without a trace.
      traced = true;
    } else if (op == "crib") {
      (w[1] == "L" ? cribL : cribR) = numbers(w, 2);
      sideOf(*h, w[1])->lCrib = true;
    } else if (op == "thk") {
      auto thk = std::make_shared<Array>();
      for (double t : numbers(w, 2)) thk->emplace_back(t);
      sideOf(*h, w[1])->aSThk = thk;
    } else if (op == "addparam") {
      // Skips the keyword and one blank; the rest is kept as it stands, blanks included.
      h->cAddParam = line.substr(9);
    } else if (op == "call") {
      for (std::size_t i = 1; i < w.size(); ++i) {
        const std::size_t eq = w[i].find('=');
        const std::string key = w[i].substr(0, eq), value = w[i].substr(eq + 1);
        if (key == "kind") f.kind = value;
        // The two flags read differently: omav is true for anything but "0", join is true for "1"
        // alone. A key that is not given leaves the fixture's default.
        if (key == "omav") f.omav = value != "0";
        if (key == "join") f.join = value == "1";
        if (key == "target") f.target = value;
        if (key == "params") f.params = paramList(value).array();
      }
    } else if (op == "tags") {
      // Set even when no label follows, so that an empty tag set can be told from no tag set at
      // all, for which write passes a null pointer.
      f.tagsGiven = true;
      for (std::size_t i = 1; i < w.size(); ++i) {
        const std::size_t colon = w[i].find(':');
        const std::string label = w[i].substr(0, colon), p = w[i].substr(colon + 1);
        // The part after the colon is T for true, F for false or N for an empty Value; anything
        // else is read as a list, so "SPH:1;2" carries the numbers 1 and 2.
        f.tags.push_back({label, p == "T"   ? Value(true)
                                 : p == "F" ? Value(false)
                                 : p == "N" ? Value()
                                            : paramList(p)});
      }
    }
  }
  if (traced) setTrace(*h, traceR, traceL);
  // Set in every case, unlike the trace: without crib lines both arrays are empty and the count is
  // 0.
  h->oCribConvert->aTrcR = std::make_shared<Array>(polarPoints(cribR));
  h->oCribConvert->aTrcL = std::make_shared<Array>(polarPoints(cribL));
  h->oCribConvert->nValues = static_cast<int>(std::max(cribR.size(), cribL.size()));
  return f;
}

std::string WriterFixture::write(VCA_Header& h) const {
  // The writer changes the label set it is given; every call starts from the fixture's.
  VcaTagSet set = tags;
  // The parameter list is copied for each call as well, and a fixture without one passes a null
  // pointer rather than an empty list.
  const platform::ArrayPtr p = params ? std::make_shared<Array>(*params) : nullptr;
  return h.GenerateVCA(tagsGiven ? &set : nullptr, kind, omav, p, target, join);
}

std::string writeFixture(std::string_view fixture) {
  const WriterFixture f = readFixture(fixture);
  return f.write(*f.record);
}

namespace {

// Byte values that must not stand unescaped in a binary line. 27 is among them because it
// introduces an escape itself.
bool reserved(unsigned char c) {
  for (unsigned char r : {6, 10, 13, 17, 19, 21, 26, 27, 28, 29, 30})
    if (c == r) return true;
  return false;
}

// The bytes of a binary line with the ESC escapes taken out; a raw reserved
// byte is a finding.
std::string unescaped(std::string_view data, std::string& findings, std::size_t lineNo) {
  std::string out;
  for (std::size_t i = 0; i < data.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(data[i]);
    if (c == 27 && i + 1 < data.size()) {
      // An escaped byte is stored 128 higher, so 27 followed by 138 stands for 10. A 27 with
      // nothing after it falls to the other branch and is reported as a raw byte.
      out += static_cast<char>(static_cast<unsigned char>(data[++i]) - 128);
    } else {
      if (reserved(c)) findings += "line " + std::to_string(lineNo) + ": raw reserved byte\n";
      out += static_cast<char>(c);
    }
  }
  return out;
}

}  // namespace

// Lines are split at CR LF. A last line without one is reported and still checked like the others.
// An empty text is not free of findings, since it has no DO line.
std::string checkRecordText(std::string_view text, bool omavFirst) {
  std::string findings;
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find("\r\n", start);
    if (end == std::string_view::npos) {
      findings += "text does not end with CR LF\n";
      lines.push_back(text.substr(start));
      break;
    }
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  int doLines = 0;
  // The open shape block: its format, the radius count and what was read.
  struct Block {
    int format = 0;
    long long count = 0;
    long long seen = 0;
    std::size_t line = 0;
  } block;
  // Format 1 can spread its radii over several R lines, so their number can be compared only once
  // the block ends. A format line with no radii after it is accepted.
  auto closeBlock = [&] {
    if (block.format == 1 && block.seen != block.count && block.seen != 0)
      findings += "line " + std::to_string(block.line) + ": " + std::to_string(block.seen) + " radii for " +
                  std::to_string(block.count) + "\n";
    block = {};
  };
  for (std::size_t n = 0; n < lines.size(); ++n) {
    const std::string_view line = lines[n];
    const std::size_t eq = line.find('=');
    if (eq == std::string_view::npos || eq == 0) {
      findings += "line " + std::to_string(n + 1) + ": no label\n";
      continue;
    }
    const std::string_view label = line.substr(0, eq), value = line.substr(eq + 1);
    for (char c : label)
      if (!(std::isupper(static_cast<unsigned char>(c)) || std::isdigit(static_cast<unsigned char>(c)) ||
            c == '_'))
        findings += "line " + std::to_string(n + 1) + ": bad label character\n";
    if (n == 0 && omavFirst && label != "OMAV") findings += "OMAV is not the first line\n";
    if (label == "DO") ++doLines;
    // Refraction values: a right value, ";" and a left value at most.
    for (std::string_view sided : {"SPH", "CYL", "AX", "ADD", "IPD"})
      if (label == sided && std::count(value.begin(), value.end(), ';') > 1)
        findings += "line " + std::to_string(n + 1) + ": more than two side values\n";
    if (label == "R" || label == "A" || label == "T") {
      if (block.format == 1) {
        // Counts separators plus one: "R=2500;2510;2520" adds 3. A lines belong to the block but
        // hold no radii.
        if (label == "R") block.seen += std::count(value.begin(), value.end(), ';') + 1;
      } else if (block.format == 2 || block.format == 3) {
        const std::string bytes = unescaped(value, findings, n + 1);
        // Format 2 uses two bytes per radius, counted after the escapes are removed: 400 radii
        // need 800 bytes.
        if (block.format == 2 && static_cast<long long>(bytes.size()) != 2 * block.count)
          findings += "line " + std::to_string(n + 1) + ": " + std::to_string(bytes.size()) + " bytes for " +
                      std::to_string(block.count) + " radii\n";
        if (block.format == 3) {
          // In format 3 the first two bytes are the first point. Each later byte is one step,
          // except 128, which takes the two bytes after it along. Seven bytes of the form x x 5
          // 128 y y 7 therefore make 4 points.
          long long points = bytes.empty() ? 0 : 1;
          for (std::size_t i = 2; i < bytes.size(); ++i, ++points)
            if (static_cast<unsigned char>(bytes[i]) == 128) i += 2;
          if (points != block.count)
            findings += "line " + std::to_string(n + 1) + ": " + std::to_string(points) + " steps for " +
                        std::to_string(block.count) + " radii\n";
        }
      }
      // Skips closeBlock, so the block stays open across R, A and T lines; the next line with
      // another label ends it.
      continue;
    }
    closeBlock();
    if (label == "TRCFMT" || label == "CRIBFMT" || label == "STHKFMT") {
      const auto fields = std::count(value.begin(), value.end(), ';') + 1;
      const long long want = label == "TRCFMT" ? 5 : 4;
      if (fields != want)
        findings += "line " + std::to_string(n + 1) + ": " + std::to_string(fields) + " fields in " +
                    std::string(label) + "\n";
      block.format = static_cast<int>(platform::leadingNumber(value));
      // Format 0 switches the radius checks off for the lines that follow, whatever number the
      // STHKFMT line starts with.
      if (label == "STHKFMT") block.format = 0;
      const std::size_t semi = value.find(';');
      block.count = semi == std::string_view::npos
                        ? 0
                        : static_cast<long long>(platform::leadingNumber(value.substr(semi + 1)));
      block.line = n + 1;
      std::vector<std::string_view> parts;
      for (std::size_t from = 0;;) {
        const std::size_t to = value.find(';', from);
        parts.push_back(
            value.substr(from, to == std::string_view::npos ? std::string_view::npos : to - from));
        if (to == std::string_view::npos) break;
        from = to + 1;
      }
      // A line with fewer than four fields has already been reported by the field count above.
      if (parts.size() > 3 && parts[3] != "R" && parts[3] != "L")
        findings += "line " + std::to_string(n + 1) + ": side of a format line is not R or L\n";
    }
  }
  // The last block may run to the end of the text, with no other label after it to close it.
  closeBlock();
  if (doLines != 1) findings += std::to_string(doLines) + " DO lines\n";
  return findings;
}

}  // namespace orv::test::vca
