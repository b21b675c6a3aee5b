/*
 * Turns a received interchange into text that can be split without looking for escapes, then takes
 * it apart. GETDELIMITER comes first: it fills the Delimiters and swaps escaped service characters
 * for placeholder bytes, so SPLITEDI may cut at every bare delimiter. On that text
 * checkEdiInterchange tests the envelope and getEdiOrder cuts the orders, while getEdiLine and
 * GETEDIDATE read an order's lens items and a split date segment. Pieces keep their placeholder
 * bytes until GETTEXTEDI restores the characters. escapeEdiValue works in the other direction, for
 * the writer.
 */
#include "formats/edifact/EdiSegments.h"

#include <algorithm>
#include <optional>

#include "config/Settings.h"
#include "config/SplitText.h"
#include "platform/Clock.h"
#include "platform/CodePage.h"
#include "platform/FileValues.h"
#include "platform/Number.h"
#include "platform/ReadRefusal.h"
#include "platform/Text.h"

namespace orv::formats::edifact {

namespace {

// Character n (1-based) of text, empty past its end.
std::string charAt(std::string_view text, size_t n) {
  return n >= 1 && n <= text.size() ? std::string(1, text[n - 1]) : std::string();
}

bool startsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

// The longest reference the settings may ask for; the rest is cut.
constexpr int kMaxReference = 1000;

}  // namespace

std::string SETTEXTEDIEXTERN(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '?' && i + 1 < text.size()) {
      // Zero means no mapping; none of the mapped bytes is zero, so it can serve as the flag.
      char mapped = 0;
      switch (text[i + 1]) {
        case '?':
          mapped = '?';
          break;
        case ':':
          mapped = kPlaceColon;
          break;
        case '+':
          mapped = kPlacePlus;
          break;
        case '\'':
          mapped = kPlaceQuote;
          break;
        case '*':
          mapped = kPlaceStar;
          break;
        default:
          break;
      }
      if (mapped) {
        out += mapped;
        ++i;
        continue;
      }
    }
    // An unknown pair such as "?x" and a "?" at the very end both stay as they are.
    out += text[i];
  }
  return out;
}

// Replaces byte for byte, so length and positions stay the same. Unlike SETTEXTEDIEXTERN it looks
// at no "?" and also covers "<".
std::string SETTEXTEDI(std::string_view text) {
  std::string out(text);
  for (char& c : out) switch (c) {
      case ':':
        c = kPlaceColon;
        break;
      case '+':
        c = kPlacePlus;
        break;
      case '\'':
        c = kPlaceQuote;
        break;
      case '*':
        c = kPlaceStar;
        break;
      case '<':
        c = kPlaceLess;
        break;
      default:
        break;
    }
  return out;
}

// Call it after splitting: the restored characters would otherwise be taken for separators.
std::string GETTEXTEDI(std::string_view text) {
  std::string out(text);
  for (char& c : out) switch (c) {
      case kPlaceColon:
        c = ':';
        break;
      case kPlacePlus:
        c = '+';
        break;
      case kPlaceQuote:
        c = '\'';
        break;
      case kPlaceStar:
        c = '*';
        break;
      case kPlaceLess:
        c = '<';
        break;
      default:
        break;
    }
  return out;
}

std::string escapeEdiValue(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    if (c == '\'' || c == '+' || c == ':' || c == '?') out += '?';
    // "<" has to go as its placeholder because SETTEXTEDIEXTERN knows no "?<" pair. "*" separates
    // the fields inside a lens group, so a bare one in a value would shift the fields behind it.
    out += c == '*' ? kPlaceStar : c == '<' ? kPlaceLess : c;
  }
  return out;
}

std::string GETDELIMITER(std::string_view text, Delimiters& d) {
  if (!startsWith(text, "UNA")) return {};
  // The service characters sit at fixed places behind "UNA". In "UNA:+.? '" position 4 is ":", 5
  // is "+", 6 is ".", 7 is "?", 8 is the blank and 9 is "'".
  d.component = charAt(text, 4);
  d.element = charAt(text, 5);
  d.decimal = charAt(text, 6);
  d.release = charAt(text, 7);
  d.reserved = charAt(text, 8);
  d.terminator = charAt(text, 9);
  // These defaults also cover a text that stops short of nine characters, where charAt gives an
  // empty string; release[0] and terminator[0] below rely on it.
  if (platform::allTrim(d.component).empty()) d.component = ":";
  if (platform::allTrim(d.element).empty()) d.element = "+";
  if (platform::allTrim(d.release).empty()) d.release = "?";
  if (platform::allTrim(d.terminator).empty() || d.terminator == "\r") d.terminator = "'";
  // Files from Unix systems end each segment with a bare LF, others with CR
  // alone: every run of line ends behind a terminator goes. Inside a segment
  // they are text (a remark's lines) and stay.
  const auto lineEnd = [](char c) { return c == '\r' || c == '\n'; };
  const char release = d.release[0], terminator = d.terminator[0];
  // The "?" inside the advice names the release character and releases nothing, so releases count
  // from index 9 on. The terminator at index 8 does count, which is why its test uses i + 1: line
  // ends right behind the advice go as well.
  constexpr size_t kServiceAdvice = 9;
  std::string joined;
  joined.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    joined += c;
    if (i >= kServiceAdvice && c == release && i + 1 < text.size() && !lineEnd(text[i + 1])) {
      joined += text[++i];  // a released terminator ends no segment
    } else if (i + 1 >= kServiceAdvice && c == terminator) {
      while (i + 1 < text.size() && lineEnd(text[i + 1])) ++i;
    }
  }
  // The escapes are turned last, since the loop above needs them to tell a released terminator
  // from a real one. The "? " of the usual advice is no known pair and passes unchanged.
  return SETTEXTEDIEXTERN(joined);
}

// Callers take the first or last piece without asking for the size, so the rule that even an empty
// text gives one piece must hold.
Segments SPLITEDI(std::string_view text, std::string_view delimiter, std::string_view /*release*/) {
  return config::SPLITTEXT(text, delimiter, true);
}

int ediReferenceLength() {
  const config::Settings lens = config::lensSettings();
  const double configured = lens ? lens.number("CONFIGURATION", "REFERENCE", 0) : 0;
  // A missing setting reads as 0 and gives 15, as does anything below 1; 20.7 gives 20 and 5000
  // gives 1000. The cap is applied before the cast, so a huge value cannot overflow the int.
  return configured >= 1 ? static_cast<int>(std::min<double>(configured, kMaxReference)) : 15;
}

std::string FETCHCOMM(std::string_view segment, std::string_view element, std::string_view /*release*/,
                      std::string_view component) {
  const int n = ediReferenceLength();
  // "RFF+CR:4711" has "CR:4711" as its second element and yields "4711", padded. Without a
  // component separator "CR 4711" yields the same, by skipping three characters. Anything else
  // gives an empty text without padding.
  const Segments elements = SPLITEDI(segment, element);
  if (elements.size() < 2) return {};
  const std::string& second = elements[1];
  if (!component.empty() && second.find(component) != std::string::npos)
    return platform::padR(platform::allTrim(SPLITEDI(second, component)[1]), n);
  if (startsWith(second, "CR"))
    return platform::padR(second.size() > 3 ? second.substr(3) : std::string(), n);
  return {};
}

EdiCut getEdiOrder(std::string_view text, const Delimiters& d, std::string_view interfaceName) {
  EdiCut cut;
  const Segments segments = SPLITEDI(text, d.terminator);
  std::vector<size_t> unh, lin, refs;  // 0-based positions
  for (size_t i = 0; i < segments.size(); ++i) {
    const std::string_view tag = std::string_view(segments[i]).substr(0, 3);
    if (tag == "UNH") unh.push_back(i);
    if (tag == "LIN") lin.push_back(i);
    if (tag == "RFF" || tag == "REF") refs.push_back(i);
  }
  // Without a LIN the head takes every segment and no order is cut.
  const size_t firstLin = lin.empty() ? segments.size() : lin.front();
  cut.head.assign(segments.begin(), segments.begin() + static_cast<std::ptrdiff_t>(firstLin));
  if (lin.empty() || refs.empty()) return cut;

  // References, every two equal ones in a row paired into one order.
  Segments r;
  r.reserve(refs.size());
  // lastRead is the reference as it stands in the file, lastGiven the name it went out under. They
  // differ once a repeated reference has been numbered.
  std::string lastRead, lastGiven;
  // pair is 0 while the next equal reference still belongs to the current order, and 1 once that
  // order has its two. Five times "A" gives A, A, A:2, A:2, A:3; another reference in between
  // starts the numbering again.
  int pair = 0, counter = 2;
  for (size_t i = 0; i < refs.size(); ++i) {
    std::string ref = FETCHCOMM(segments[refs[i]], d.element, d.release, d.component);
    if (i == 0) {
      lastRead = lastGiven = ref;
    } else if (ref != lastRead) {
      counter = 2;
      pair = 0;
      lastRead = lastGiven = ref;
    } else if (pair == 0) {
      pair = 1;
      if (lastRead != lastGiven) ref = lastGiven;
    } else {
      // The padding is trimmed first, or the number would stand behind the blanks.
      ref = platform::allTrim(ref) + ":" + std::to_string(counter);
      lastGiven = ref;
      ++counter;
      pair = 0;
    }
    r.push_back(std::move(ref));
  }

  cut.refs.push_back(r.front());
  // starts and cut.refs grow together, so order k always belongs to reference k. The first order
  // begins at the first UNH, or at the first LIN when there is none.
  std::vector<size_t> starts{unh.empty() ? lin.front() : unh.front()};
  // Both searches move forward only, so the cut stays linear.
  size_t nextUnh = 0, nextLin = 0;
  std::optional<size_t> lastUnhStart;
  for (size_t i = 0; i + 1 < r.size(); ++i) {
    // An order ends where the reference changes. With UNH at 2 and 10, references "A" at 8 and "B"
    // at 16, and 20 segments, the starts are 2 and 10, so the orders take segments 2 to 9 and 10
    // to 19.
    if (r[i] == r[i + 1]) continue;
    while (nextUnh < unh.size() && unh[nextUnh] <= refs[i]) ++nextUnh;
    while (nextLin < lin.size() && lin[nextLin] <= refs[i]) ++nextLin;
    std::optional<size_t> start;
    // A UNH opens one order at most. If the next one is already taken, or none is left, the next
    // LIN opens the order instead.
    if (nextUnh < unh.size() && unh[nextUnh] != lastUnhStart) {
      start = unh[nextUnh];
      lastUnhStart = start;
    } else if (nextLin < lin.size()) {
      start = lin[nextLin];
    }
    if (!start) break;  // no start for the next order: the cut ends with what was found
    cut.refs.push_back(r[i + 1]);
    starts.push_back(*start);
  }
  // The end of the text closes the last order, also after the early break.
  starts.push_back(segments.size());
  for (size_t k = 0; k + 1 < starts.size(); ++k) {
    Segments& order = cut.orders.emplace_back();
    // A LIN start can lie before the UNH taken just before it. That order then stays an empty
    // list, which keeps orders and refs the same length.
    if (starts[k + 1] > starts[k])
      order.assign(segments.begin() + static_cast<std::ptrdiff_t>(starts[k]),
                   segments.begin() + static_cast<std::ptrdiff_t>(starts[k + 1]));
  }
  // Converted after the cut, so the comparisons above saw the bytes as read. The segments in the
  // orders are not converted.
  if (interfaceName == "KELMIDA")
    for (std::string& ref : cut.refs) ref = platform::ansiToOem(ref);
  return cut;
}

namespace {

std::string trimmedSegment(std::string_view segment) {
  const std::size_t first = segment.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  return std::string(segment.substr(first, segment.find_last_not_of(" \t\r\n") - first + 1));
}

// Element i of a segment, its first component; empty when missing.
std::string elementAt(const Segments& elements, std::size_t i, const Delimiters& d) {
  if (i >= elements.size()) return {};
  return SPLITEDI(elements[i], d.component).front();
}

// Digits alone are accepted, leading zeros included ("001" is 1). Nine digits fit even a 32-bit
// long, so stol cannot overflow. An empty result equals no number, so a malformed count is
// reported as a wrong one.
std::optional<long> countOf(const std::string& text) {
  if (text.empty() || text.size() > 9) return std::nullopt;
  for (char c : text)
    if (c < '0' || c > '9') return std::nullopt;
  return std::stol(text);
}

}  // namespace

// Walks the segments once and returns the first fault found.
std::string checkEdiInterchange(std::string_view text, const Delimiters& d) {
  Segments segments = SPLITEDI(text, d.terminator);
  // What follows the last terminator is a segment cut short, unless blank.
  if (const std::string rest = trimmedSegment(segments.back()); !rest.empty())
    return "the interchange ends inside a segment (\"" + GETTEXTEDI(rest.substr(0, 20)) + "\")";
  // The blank piece behind the last terminator is no segment.
  segments.pop_back();
  std::vector<Segments> parsed;
  for (const std::string& raw : segments) {
    const std::string segment = trimmedSegment(raw);
    // Blank segments are dropped here, so they do not enter the counts below.
    if (!segment.empty()) parsed.push_back(SPLITEDI(segment, d.element));
  }
  // Split at "+", the usual advice leaves "UNA:" as its first piece, hence the test on the
  // beginning rather than on the whole tag.
  std::size_t i = !parsed.empty() && parsed[0][0].starts_with("UNA") ? 1 : 0;
  if (i >= parsed.size() || parsed[i][0] != "UNB") return "the interchange does not begin with UNB";
  const std::string control = elementAt(parsed[i], 5, d);
  // inMessage is 0 between messages, otherwise the number of segments since UNH, with UNH as 1.
  long messages = 0, groups = 0, inMessage = 0;
  std::string reference;
  for (++i; i < parsed.size(); ++i) {
    const std::string& tag = parsed[i][0];
    // Counted before the tag is looked at, so that UNT includes itself: UNH, BGM, UNT must say 3.
    if (inMessage > 0) ++inMessage;
    if (tag == "UNH") {
      if (inMessage > 0) return "message " + reference + " has no UNT segment";
      inMessage = 1;
      reference = elementAt(parsed[i], 1, d);
      ++messages;
    } else if (tag == "UNT") {
      if (inMessage == 0) return "a UNT segment without its UNH";
      const std::string counted = elementAt(parsed[i], 1, d);
      if (countOf(counted) != inMessage)
        return "message " + reference + ": UNT counts " + counted + " segments, it has " +
               std::to_string(inMessage);
      if (elementAt(parsed[i], 2, d) != reference)
        return "message " + reference + ": UNT names message " + elementAt(parsed[i], 2, d);
      inMessage = 0;
    } else if (tag == "UNG") {
      ++groups;
    } else if (tag == "UNZ") {
      if (inMessage > 0) return "message " + reference + " has no UNT segment";
      const std::string counted = elementAt(parsed[i], 1, d);
      // With UNG groups present UNZ counts those, otherwise the messages.
      const long expected = groups > 0 ? groups : messages;
      if (countOf(counted) != expected)
        return "UNZ counts " + counted + (groups > 0 ? " groups" : " messages") + ", the interchange has " +
               std::to_string(expected);
      if (elementAt(parsed[i], 2, d) != control)
        return "UNZ names interchange " + elementAt(parsed[i], 2, d) + ", UNB " + control;
      if (i + 1 != parsed.size()) return "segments follow UNZ";
      if (messages == 0) return "the interchange holds no message";
      // The one way out with an empty result: UNZ was reached, was last, and its figures agreed.
      return {};
    }
  }
  if (inMessage > 0) return "the interchange is cut short: message " + reference + " has no UNT segment";
  return "the interchange is cut short: no UNZ segment";
}

// Each item runs from its LIN up to the next one, or to the end of the order. A side no item names
// stays empty.
void getEdiLine(const Segments& order, Segments& right, Segments& left, std::string_view element,
                std::string_view release) {
  right.clear();
  left.clear();
  size_t i = 0, item = 0;
  while (i < order.size() && !startsWith(order[i], "LIN")) ++i;
  while (i < order.size()) {
    ++item;
    size_t end = i + 1;
    while (end < order.size() && !startsWith(order[end], "LIN")) ++end;
    const auto first = order.begin() + static_cast<std::ptrdiff_t>(i);
    const auto last = order.begin() + static_cast<std::ptrdiff_t>(end);
    const auto ftx = std::find_if(first, last, [](const std::string& s) { return startsWith(s, "FTX"); });
    if (ftx != last) {
      const Segments elements = SPLITEDI(*ftx, element, release);
      // In "FTX+AAA+1++GLA*code*R*65" the fifth element holds the lens group, and its third "*"
      // field is the side.
      if (elements.size() >= 5) {
        const Segments parts = SPLITEDI(elements[4], "*", release);
        const std::string side = parts.size() >= 3 ? parts[2] : std::string();
        if (side == "R" || side == "B") right.assign(first, last);
        if (side == "L" || side == "B") left.assign(first, last);
        // A lens of no known side would drop out of the order unseen.
        if (side != "R" && side != "L" && side != "B" && !parts.empty() && parts[0] == "GLA")
          platform::noteRefusal("lens item " + std::to_string(item) + ", GLA field 3: the side " +
                                platform::quotedField(side) + " is none of R, L and B");
      }
    }
    i = end;
  }
}

// Expects the segment already split at the element separator, so dtm[1] looks like
// "137:value:format". Both results are set to now first and stay so for another qualifier or
// format.
void GETEDIDATE(const Segments& dtm, std::string_view component, std::string_view release,
                platform::Date& date, std::string& time) {
  date = platform::today();
  time = platform::currentTimeText();
  if (dtm.size() < 2) return;
  const Segments parts = SPLITEDI(dtm[1], component, release);
  if (parts[0] != "137" || parts.size() < 3) return;
  const std::string& value = parts[1];
  const std::string& format = parts[2];
  auto chars = [&](size_t from, size_t count) {
    // substr throws when it starts past the end, so a value too short gives empty parts instead.
    return from < value.size() ? value.substr(from, count) : "";
  };
  if (format == "102") {
    date = platform::Date::fromDtos(chars(0, 8));
    // Format 102 carries no time, so midnight replaces the current time set above.
    time = "00:00:00";
  } else if (format == "203") {
    date = platform::Date::fromDtos(chars(0, 8));
    // Format 203 has hours and minutes behind the eight date digits: "0930" there becomes
    // "09:30:00".
    time = chars(8, 2) + ":" + chars(10, 2) + ":00";
  }
}

}  // namespace orv::formats::edifact
