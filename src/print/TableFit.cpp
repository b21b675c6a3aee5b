#include "print/TableFit.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "config/SplitText.h"
#include "platform/Pub.h"
#include "platform/Text.h"
#include "print/GetFont.h"
#include "print/XG_Table.h"

namespace orv::print::sheet {
namespace {

using platform::Array;
using platform::Value;

// The engine keeps a text 15 units from the edge it is aligned to; a column
// keeps as much on its other side, and at the least 5, so two neighbours
// never touch.
constexpr double kInset = 30;
constexpr double kLeastInset = 20;
// Room above and below the lines of a cell of more than one line.
constexpr double kLinePad = 16;

enum class Join { Blank, Glued, Syllable };
// Where a text may break, tried in this order.
enum class Breaks { Words, Syllables, Anywhere };
constexpr Breaks kBreaks[] = {Breaks::Words, Breaks::Syllables, Breaks::Anywhere};

struct Piece {
  std::string text;
  Join before = Join::Blank;  // how it joins the piece before it
};

struct CellText {
  int row = 0, col = 0, span = 1;
  std::string text;
  std::shared_ptr<ui::PrintFont> font;
  std::vector<std::string> lines;
};

class Measure {
 public:
  explicit Measure(ui::PresentationSpace& space) : space_(space) {}
  ~Measure() {
    if (previous_) space_.setFont(previous_);
  }
  Measure(const Measure&) = delete;
  Measure& operator=(const Measure&) = delete;

  // The font the table engine draws a cell of that name in.
  std::shared_ptr<ui::PrintFont> font(const std::string& name) {
    auto& f = fonts_[name];
    if (!f) f = pub().nPubCodePage > 0 ? GETFONT(name) : ui::PrintFont::fromCompoundName(name);
    return f;
  }
  double width(const std::shared_ptr<ui::PrintFont>& f, const std::string& text) {
    use(f);
    const auto box = space_.textBox(text);
    return box[2].x - box[0].x;
  }
  double lineHeight(const std::shared_ptr<ui::PrintFont>& f) {
    use(f);
    const auto box = space_.textBox("X");
    return box[0].y - box[1].y;
  }

 private:
  void use(const std::shared_ptr<ui::PrintFont>& f) {
    auto was = space_.setFont(f);
    if (!set_) previous_ = std::move(was);
    set_ = true;
  }
  ui::PresentationSpace& space_;
  std::map<std::string, std::shared_ptr<ui::PrintFont>> fonts_;
  std::shared_ptr<ui::PrintFont> previous_;
  bool set_ = false;
};

bool blankCell(const Value& v) { return v.isNil() || (v.isText() && platform::allTrim(v.text()).empty()); }

// Letters as the font reads the program's bytes.
struct Letters {
  explicit Letters(const ui::PrintFont& f, const std::string& word) {
    for (const char ch : word) {
      const QString u = f.toUnicode(std::string(1, ch));
      const QChar q = u.isEmpty() ? QChar() : u.at(0).toLower();
      letter.push_back(q.isLetter());
      vowel.push_back(QString("aeiouy\u00e4\u00f6\u00fc").contains(q));
      lower.push_back(q.isNull() || q.unicode() > 127 ? '\0' : static_cast<char>(q.unicode()));
    }
  }
  std::vector<bool> letter, vowel;
  std::string lower;
};

bool isLetter(const ui::PrintFont& f, char ch) { return Letters(f, std::string(1, ch)).letter[0]; }

// Where a word of letters may break between syllables: before the last
// consonant between two vowels, "ch", "ck", "ph", "th", "sch", "st" and a
// consonant before "r" or "l" kept together; two letters at least either side.
// Anywhere: the last resort for a word no syllable break makes narrow
// enough, between any two letters. A number never breaks.
std::vector<size_t> syllableBreaks(const ui::PrintFont& f, const std::string& word, Breaks how) {
  std::vector<size_t> breaks;
  const size_t n = word.size();
  if (how == Breaks::Words) return breaks;
  const Letters l(f, word);
  if (how == Breaks::Anywhere) {
    for (size_t i = 2; i + 2 <= n; ++i)
      if (l.letter[i - 1] && l.letter[i]) breaks.push_back(i);
    return breaks;
  }
  size_t lastVowel = n;
  for (size_t i = 0; i < n; ++i) {
    if (!l.letter[i]) {
      lastVowel = n;
      continue;
    }
    if (!l.vowel[i]) continue;
    if (lastVowel != n && i > lastVowel + 1) {
      // Consonants lastVowel + 1 .. i - 1.
      size_t at = i - 1;
      const auto is = [&](size_t from, const char* unit) {
        const std::string u(unit);
        return from > lastVowel && from + u.size() == i && l.lower.compare(from, u.size(), u) == 0;
      };
      if (i >= 3 && is(i - 3, "sch"))
        at = i - 3;
      else if (i >= 2 &&
               (is(i - 2, "ch") || is(i - 2, "ck") || is(i - 2, "ph") || is(i - 2, "th") || is(i - 2, "st") ||
                ((l.lower[i - 1] == 'r' || l.lower[i - 1] == 'l') && i - 2 > lastVowel &&
                 std::string("bdfgkpt").find(l.lower[i - 2]) != std::string::npos)))
        at = i - 2;
      if (at >= 2 && at > lastVowel && n - at >= 2) breaks.push_back(at);
    }
    lastVowel = i;
  }
  return breaks;
}

std::vector<Piece> piecesOf(const ui::PrintFont& f, const std::string& line, Breaks how) {
  std::vector<Piece> pieces;
  Join join = Join::Blank;
  for (const std::string& token : config::SPLITTEXT(line, " ", false)) {
    if (token.empty()) continue;
    size_t start = 0;
    for (size_t i = 0; i <= token.size(); ++i) {
      // After a hyphen with letters before and after it.
      const bool hyphen = i < token.size() && token[i] == '-' && i > start && i + 1 < token.size() &&
                          isLetter(f, token[i - 1]) && isLetter(f, token[i + 1]);
      if (!hyphen && i < token.size()) continue;
      const std::string part = token.substr(start, hyphen ? i + 1 - start : i - start);
      size_t from = 0;
      for (const size_t b : syllableBreaks(f, part, how)) {
        pieces.push_back({part.substr(from, b - from), join});
        join = Join::Syllable;
        from = b;
      }
      pieces.push_back({part.substr(from), join});
      join = Join::Glued;
      start = i + 1;
    }
    join = Join::Blank;
  }
  return pieces;
}

// The pieces into lines no wider than limit where a piece allows it.
std::vector<std::string> wrap(Measure& m, const std::shared_ptr<ui::PrintFont>& f,
                              const std::vector<Piece>& pieces, double limit) {
  std::vector<std::string> lines;
  std::string current;
  for (size_t i = 0; i < pieces.size(); ++i) {
    const Piece& p = pieces[i];
    if (current.empty()) {
      current = p.text;
      continue;
    }
    const std::string joined = current + (p.before == Join::Blank ? " " : "") + p.text;
    const bool hyphenAfter = i + 1 < pieces.size() && pieces[i + 1].before == Join::Syllable;
    if (m.width(f, hyphenAfter ? joined + "-" : joined) <= limit) {
      current = joined;
      continue;
    }
    lines.push_back(p.before == Join::Syllable ? current + "-" : current);
    current = p.text;
  }
  if (!current.empty()) lines.push_back(current);
  return lines;
}

double widest(Measure& m, const std::shared_ptr<ui::PrintFont>& f, const std::vector<std::string>& lines) {
  double w = 0;
  for (const std::string& l : lines) w = std::max(w, m.width(f, l));
  return w;
}

// The narrowest a text can be: its widest piece, with a hyphen where it breaks.
double narrowest(Measure& m, const std::shared_ptr<ui::PrintFont>& f, const std::vector<Piece>& pieces) {
  double w = 0;
  for (size_t i = 0; i < pieces.size(); ++i) {
    const bool hyphen = i + 1 < pieces.size() && pieces[i + 1].before == Join::Syllable;
    w = std::max(w, m.width(f, hyphen ? pieces[i].text + "-" : pieces[i].text));
  }
  return w;
}

// A cell's lines when each may be limit wide.
std::vector<std::string> linesOf(Measure& m, const CellText& cell, double limit, Breaks how) {
  std::vector<std::string> lines;
  for (const std::string& l : cell.lines) {
    const std::vector<std::string> w = wrap(m, cell.font, piecesOf(*cell.font, l, how), limit);
    lines.insert(lines.end(), w.begin(), w.end());
  }
  return lines;
}

// The narrowest column, in whole units, that holds the cell's text in k
// lines (or as many as it has already).
double narrowestFor(Measure& m, const CellText& cell, int k, Breaks how) {
  const size_t most = std::max(static_cast<size_t>(k), cell.lines.size());
  std::vector<Piece> all;
  for (const std::string& l : cell.lines) {
    const std::vector<Piece> p = piecesOf(*cell.font, l, how);
    all.insert(all.end(), p.begin(), p.end());
  }
  double hi = std::ceil(widest(m, cell.font, cell.lines) + kInset);
  double lo = std::min(hi, std::ceil(narrowest(m, cell.font, all) + kLeastInset));
  // The fewer lines, the wider: the narrowest width that still gives at most `most`.
  while (lo < hi) {
    const double mid = std::floor((lo + hi) / 2);
    if (linesOf(m, cell, mid - kLeastInset, how).size() <= most)
      hi = mid;
    else
      lo = mid + 1;
  }
  return hi;
}

}  // namespace

double fitTable(SheetTable& table, ui::PresentationSpace& space, double room) {
  const XG_Table layout(table.defaults, table.rows, table.formats);
  const int rows = layout.rowCount(), cols = layout.columnCount();
  if (rows == 0 || cols == 0) return 0;
  Measure m(space);
  const Value tableFont = element(table.defaults, 1);
  const std::string fallback =
      tableFont.isText() && !platform::allTrim(tableFont.text()).empty() ? tableFont.text() : "8.Arial";

  std::vector<double> given(static_cast<size_t>(cols)), width;
  for (int c = 1; c <= cols; ++c) given[static_cast<size_t>(c - 1)] = layout.columnWidth(c);
  width = given;

  std::vector<CellText> cells;
  for (int r = 1; r <= rows; ++r) {
    const Value line = element(table.rows, static_cast<size_t>(r));
    for (int c = 1; c <= cols; ++c) {
      const Value v = element(line, static_cast<size_t>(c));
      if (!v.isText() || blankCell(v)) continue;
      const Array par = layout.cellParameters(r, c);
      const Value& font = par[tabpar::kFont - 1];
      const Value& align = par[tabpar::kAlignV - 1];
      CellText cell{r, c, 1, platform::trimRight(v.text()), nullptr, {}};
      cell.font = m.font(font.isText() && !platform::allTrim(font.text()).empty() ? font.text() : fallback);
      // A left-aligned text runs on over the empty cells after it.
      if (align.isText() && align.text().rfind('L', 0) == 0)
        for (int next = c + 1; next <= cols && blankCell(element(line, static_cast<size_t>(next))); ++next)
          ++cell.span;
      cell.lines = config::SPLITTEXT(cell.text, ";", true);
      cells.push_back(std::move(cell));
    }
  }

  const auto spanWidth = [&](const CellText& cell) {
    return std::accumulate(width.begin() + cell.col - 1, width.begin() + cell.col - 1 + cell.span, 0.0);
  };
  // What each text needs on one line; a text over several cells widens the
  // last of them.
  for (const bool spanning : {false, true})
    for (const CellText& cell : cells) {
      if ((cell.span > 1) != spanning) continue;
      const double need = widest(m, cell.font, cell.lines) + kInset;
      double& last = width[static_cast<size_t>(cell.col + cell.span - 2)];
      last += std::max(0.0, need - spanWidth(cell));
    }
  // Too wide for its place: the fewest lines a caption needs so that the
  // columns fit, each column breaking at blanks and hyphens, and between
  // syllables only where that saves the most; breaking anywhere only when
  // nothing else fits. What is left over goes to the columns that would
  // take more.
  const std::vector<double> preferred = width;
  if (std::accumulate(preferred.begin(), preferred.end(), 0.0) > room) {
    const auto columnWidth = [&](size_t c, int k, Breaks how) {
      double w = -1;
      for (const CellText& cell : cells)
        if (cell.span == 1 && static_cast<size_t>(cell.col - 1) == c)
          w = std::max(w, narrowestFor(m, cell, k, how));
      return w < 0 ? given[c] : w;
    };
    bool fits = false;
    for (const Breaks last : {Breaks::Syllables, Breaks::Anywhere}) {
      for (int k = 1; k <= 8 && !fits; ++k) {
        std::vector<Breaks> how(static_cast<size_t>(cols), Breaks::Words);
        std::vector<double> narrow(static_cast<size_t>(cols));
        for (size_t c = 0; c < narrow.size(); ++c) narrow[c] = columnWidth(c, k, Breaks::Words);
        double sum = std::accumulate(narrow.begin(), narrow.end(), 0.0);
        while (sum > room) {
          size_t pick = narrow.size();
          double saving = 0, pickWidth = 0;
          for (size_t c = 0; c < narrow.size(); ++c) {
            if (how[c] == last) continue;
            const Breaks next = how[c] == Breaks::Words ? Breaks::Syllables : Breaks::Anywhere;
            const double w = columnWidth(c, k, next);
            if (narrow[c] - w > saving) {
              saving = narrow[c] - w;
              pick = c;
              pickWidth = w;
            }
          }
          if (pick == narrow.size()) break;
          how[pick] = how[pick] == Breaks::Words ? Breaks::Syllables : Breaks::Anywhere;
          narrow[pick] = pickWidth;
          sum -= saving;
        }
        // A column the greedy step broke needlessly takes its words back.
        for (size_t c = 0; c < narrow.size() && sum <= room; ++c) {
          if (how[c] == Breaks::Words) continue;
          const double w = columnWidth(c, k, Breaks::Words);
          if (sum - narrow[c] + w > room) continue;
          sum += w - narrow[c];
          narrow[c] = w;
          how[c] = Breaks::Words;
        }
        width = narrow;
        if (sum > room) continue;
        double wanted = 0;
        for (size_t c = 0; c < narrow.size(); ++c) wanted += std::max(0.0, preferred[c] - narrow[c]);
        for (size_t c = 0; c < narrow.size() && wanted > 0; ++c)
          width[c] += std::floor(std::max(0.0, preferred[c] - narrow[c]) * (room - sum) / wanted);
        fits = true;
      }
      if (fits) break;
    }
  }

  // Texts wider than their cells break onto more lines; the rows grow.
  std::vector<double> height(static_cast<size_t>(rows));
  for (int r = 1; r <= rows; ++r) height[static_cast<size_t>(r - 1)] = layout.rowHeight(r);
  const std::vector<double> before = height;
  std::vector<std::vector<Value>> changed(static_cast<size_t>(rows));
  bool anyText = false;
  for (CellText& cell : cells) {
    const double limit = spanWidth(cell) - kLeastInset;
    if (widest(m, cell.font, cell.lines) <= limit) continue;
    std::vector<std::string> lines;
    Breaks used = Breaks::Anywhere;
    for (const Breaks how : kBreaks) {
      lines = linesOf(m, cell, limit, how);
      used = how;
      if (widest(m, cell.font, lines) <= limit) break;
    }
    if (lines.size() <= cell.lines.size()) continue;
    // As many lines, as even as they go: the narrowest limit that keeps
    // their number, so no last line is left with a syllable of its own.
    double lo = 0, hi = std::floor(limit);
    while (lo < hi) {
      const double mid = std::floor((lo + hi) / 2);
      const std::vector<std::string> tried = linesOf(m, cell, mid, used);
      if (tried.size() <= lines.size() && widest(m, cell.font, tried) <= mid)
        hi = mid;
      else
        lo = mid + 1;
    }
    if (hi < limit) lines = linesOf(m, cell, hi, used);
    std::string text;
    for (const std::string& l : lines) text += (text.empty() ? "" : ";") + l;
    auto& row = changed[static_cast<size_t>(cell.row - 1)];
    row.resize(static_cast<size_t>(cols));
    row[static_cast<size_t>(cell.col - 1)] = Value(text);
    anyText = true;
    double& h = height[static_cast<size_t>(cell.row - 1)];
    h = std::max(h, static_cast<double>(lines.size()) * m.lineHeight(cell.font) + kLinePad);
  }

  Array formats = table.formats.isArray() && table.formats.array() ? *table.formats.array() : Array();
  for (int c = 1; c <= cols; ++c)
    if (width[static_cast<size_t>(c - 1)] != given[static_cast<size_t>(c - 1)])
      formats.push_back(entry("C", c, "WIDTH", width[static_cast<size_t>(c - 1)]));
  for (int r = 1; r <= rows; ++r)
    if (height[static_cast<size_t>(r - 1)] != before[static_cast<size_t>(r - 1)])
      formats.push_back(entry("R", r, "HEIGHT", height[static_cast<size_t>(r - 1)]));
  table.formats = Value::newArray(std::move(formats));
  if (anyText) {
    Array out;
    for (int r = 1; r <= rows; ++r) {
      const Value line = element(table.rows, static_cast<size_t>(r));
      Array copy = line.isArray() && line.array() ? *line.array() : Array();
      for (size_t c = 0; c < changed[static_cast<size_t>(r - 1)].size(); ++c)
        if (!changed[static_cast<size_t>(r - 1)][c].isNil())
          copy.at(c) = changed[static_cast<size_t>(r - 1)][c];
      out.push_back(Value::newArray(std::move(copy)));
    }
    table.rows = Value::newArray(std::move(out));
  }
  return std::accumulate(height.begin(), height.end(), 0.0) -
         std::accumulate(before.begin(), before.end(), 0.0);
}

}  // namespace orv::print::sheet
