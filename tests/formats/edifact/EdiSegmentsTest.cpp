/*
 * Checks the reading side of EDIFACT on short texts. GETDELIMITER takes the separators from the
 * UNA advice and turns released separators into placeholder bytes, SPLITEDI then cuts at the bare
 * ones, and GETTEXTEDI brings the characters back in a finished piece. That order matters: a value
 * turned back too early would be cut at its own characters. Other tests put the prepared text
 * through checkEdiInterchange and getEdiOrder, or hand ready segments to FETCHCOMM, getEdiLine and
 * GETEDIDATE.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formats/edifact/EdiSegments.h"
#include "platform/Clock.h"
#include "platform/Text.h"
#include "util/SettingsFixture.h"

namespace orv::formats::edifact {
namespace {

using Strings = std::vector<std::string>;

// The six characters behind UNA are taken by position. A blank component, element or release
// character falls back to its default, as does a carriage return in the terminator's place, while
// decimal and reserved stay as read. For "UNA" alone those two therefore come out empty.
TEST(EdiDelimiters, AdviceGivesCharactersAndDefaults) {
  struct Case {
    const char* text;
    Delimiters expected;
  };
  const Case cases[] = {
      {"UNA:+.? 'UNB", {":", "+", ".", "?", " ", "'"}},
      {"UNA     \rUNB", {":", "+", " ", "?", " ", "'"}},
      {"UNA#;,!_~X", {"#", ";", ",", "!", "_", "~"}},
      {"UNA", {":", "+", "", "?", "", "'"}},
  };
  for (const Case& c : cases) {
    // Filled with "x" so that a member GETDELIMITER does not set shows up in the comparison.
    Delimiters d{"x", "x", "x", "x", "x", "x"};
    EXPECT_FALSE(GETDELIMITER(c.text, d).empty()) << c.text;
    EXPECT_EQ((Strings{d.component, d.element, d.decimal, d.release, d.reserved, d.terminator}),
              (Strings{c.expected.component, c.expected.element, c.expected.decimal, c.expected.release,
                       c.expected.reserved, c.expected.terminator}))
        << c.text;
  }
  Delimiters kept{"a", "b", "c", "d", "e", "f"};
  EXPECT_EQ(GETDELIMITER("UNB+UNOW:5'", kept), "");
  EXPECT_EQ(kept.terminator, "f");
}

TEST(EdiDelimiters, PreparedTextDropsCrLfAndEscapes) {
  Delimiters d;
  // Line ends behind a terminator go, of any kind and any number; inside a
  // segment they stay, a remark's line ends among them.
  EXPECT_EQ(
      SPLITEDI(GETDELIMITER("UNA:+.? '\r\nUNB+X'\r\nUNH+A'\nLIN+1'\rQTY+21:1'\n\r\nFTX+a\r\nb\nc'\n", d),
               "'"),
      (Strings{"UNA:+.? ", "UNB+X", "UNH+A", "LIN+1", "QTY+21:1", "FTX+a\r\nb\nc", ""}));
  // A released terminator ends no segment, so the line end behind it stays.
  EXPECT_EQ(SPLITEDI(GETDELIMITER("UNA:+.? 'FTX+it?'\ns'", d), "'"),
            (Strings{"UNA:+.? ", "FTX+it\xCA\ns", ""}));
  // An escaped apostrophe stays inside its segment and comes back without "?".
  const Strings segments = SPLITEDI(GETDELIMITER("UNA:+.? 'FTX+AAA+1++KOM*it?'s ok?\?<'RFF+CR:1'", d), "'");
  ASSERT_EQ(segments.size(), 4u);
  EXPECT_EQ(GETTEXTEDI(SPLITEDI(segments[1], "+")[4]), "KOM*it's ok?<");
}

TEST(EdiText, PlaceholdersBothWaysAndLiteralQuestionMark) {
  const std::string text = "a+b:c'd*e<f?g";
  const std::string placed = SETTEXTEDI(text);
  // Each placeholder ends its own literal because a hex escape takes in all hex digits that
  // follow: \xC9b would be one number.
  EXPECT_EQ(placed,
            "a\xC9"
            "b\xC8"
            "c\xCA"
            "d\xCB"
            "e\xCC"
            "f?g");
  EXPECT_EQ(GETTEXTEDI(placed), text);
  EXPECT_EQ(SETTEXTEDIEXTERN("?:?+?'?*?<???x?"), "\xC8\xC9\xCA\xCB?<??x?");
}

// An escaped value between two fields of a group comes back whole, and the
// fields and segments around it stay where they were.
TEST(EdiEscape, EveryValueComesBackBetweenItsSeparators) {
  // The values include the hard places: a trailing "?" left bare would release the "*" written
  // behind it, "'LIN+3'" would open a segment of its own, and an empty value must still hold its
  // position.
  for (const std::string value : {"why?", "?", "'LIN+3'QTY+21:1", "a:b+c'd", "x*y<z", "?\?'", "", "plain"}) {
    SCOPED_TRACE(value);
    Delimiters d;
    const std::string written = "UNA:+.? 'FTX+AAA+1++KOM*" + escapeEdiValue(value) +
                                "*end<:KOM*next<'RFF+CR:" + escapeEdiValue(value) + "'";
    const Strings segments = SPLITEDI(GETDELIMITER(written, d), "'");
    ASSERT_EQ(segments.size(), 4u);
    const Strings fields = SPLITEDI(segments[1], "+");
    ASSERT_EQ(fields.size(), 5u);
    const Strings groups = SPLITEDI(fields[4], "<");
    ASSERT_EQ(groups.size(), 3u);
    const Strings kom = SPLITEDI(groups[0], "*");
    ASSERT_EQ(kom.size(), 3u);
    EXPECT_EQ(GETTEXTEDI(kom[1]), value);
    EXPECT_EQ(kom[2], "end");
    EXPECT_EQ(groups[1], ":KOM*next");
    const Strings rff = SPLITEDI(segments[2], "+");
    ASSERT_EQ(rff.size(), 2u);
    EXPECT_EQ(GETTEXTEDI(SPLITEDI(rff[1], ":").back()), value);
  }
}

TEST(EdiSplit, KeepsEmptyPieces) {
  EXPECT_EQ(SPLITEDI("LIN+1++", "+"), (Strings{"LIN", "1", "", ""}));
  EXPECT_EQ(SPLITEDI("", "+"), (Strings{""}));
}

class EdiReference : public test::SettingsFixture {};

// With no setting the length is 15: four letters get eleven blanks, eighteen digits lose three.
// The character after CR need not be the component separator, so "CRXABCD" also gives ABCD, and a
// segment without CR gives an empty text instead of blanks.
TEST_F(EdiReference, PaddedOrCutToTheConfiguredLength) {
  EXPECT_EQ(FETCHCOMM("RFF+CR:ABCD", "+", "?", ":"), "ABCD           ");
  EXPECT_EQ(FETCHCOMM("RFF+CRXABCD", "+", "?", ":"), "ABCD           ");
  EXPECT_EQ(FETCHCOMM("RFF+CR:123456789012345678", "+", "?", ":"), "123456789012345");
  EXPECT_EQ(FETCHCOMM("RFF", "+", "?", ":"), "");
  EXPECT_EQ(FETCHCOMM("RFF+XX", "+", "?", ":"), "");
  // A changed setting counts from the next call. Outer blanks go before padding, so " AB " at
  // length 5 becomes AB and three blanks; the oversized setting below is held to 1000 characters.
  lens().SetString("CONFIGURATION", "REFERENCE", "5");
  EXPECT_EQ(FETCHCOMM("RFF+CR: AB ", "+", "?", ":"), "AB   ");
  lens().SetString("CONFIGURATION", "REFERENCE", "99999999999");
  EXPECT_EQ(FETCHCOMM("RFF+CR:AB", "+", "?", ":").size(), 1000u);
}

// Segments named by a short text: "H" UNH, "L" LIN, "Rx" RFF with reference x, "F" other.
std::string interchange(const Strings& shorts) {
  std::string text = "UNA:+.? 'UNB+X'";
  for (const std::string& s : shorts) {
    if (s == "H")
      text += "UNH+A'";
    else if (s == "L")
      text += "LIN+1'";
    else if (s[0] == 'R')
      text += "RFF+CR:" + s.substr(1) + "'";
    else
      text += "FTX+" + s + "'";
  }
  return text;
}

TEST_F(EdiReference, OrdersCutAtTheirReferences) {
  struct Case {
    const char* name;
    Strings shorts;
    Strings refs;
    std::vector<size_t> sizes;  // segments per order
  };
  // A new reference starts an order only if a LIN or UNH comes before it, so RA followed straight
  // by RB stays one order named A. Two equal references belong to one order, while four split into
  // pairs, the second named A:2. The sizes cover everything behind UNB: H L RA L RA is 5, H L RB
  // is 3.
  const Case cases[] = {
      {"one UNH per order, references per line",
       {"H", "L", "RA", "L", "RA", "H", "L", "RB"},
       {"A", "B"},
       {5, 3}},
      {"two messages with one reference stay one order",
       {"H", "L", "L", "RA", "H", "L", "L", "RA"},
       {"A"},
       {8}},
      {"single UNH, pairs A A B B", {"H", "L", "RA", "L", "RA", "L", "RB", "L", "RB"}, {"A", "B"}, {5, 4}},
      {"four equal references", {"H", "L", "RA", "L", "RA", "L", "RA", "L", "RA"}, {"A", "A:2"}, {5, 4}},
      {"no start for the next order", {"H", "L", "RA", "RB"}, {"A"}, {4}},
      {"no reference", {"H", "L", "F"}, {}, {}},
  };
  for (const Case& c : cases) {
    Delimiters d;
    const EdiCut cut = getEdiOrder(GETDELIMITER(interchange(c.shorts), d), d);
    Strings refs;
    // References come padded to the configured length and are trimmed for the comparison.
    for (const std::string& r : cut.refs) refs.push_back(platform::allTrim(r));
    EXPECT_EQ(refs, c.refs) << c.name;
    std::vector<size_t> sizes;
    for (const Segments& o : cut.orders) sizes.push_back(o.size());
    // The text ends with a terminator: the empty piece behind it joins the last order.
    if (!sizes.empty()) --sizes.back();
    EXPECT_EQ(sizes, c.sizes) << c.name;
    // The head is UNA, UNB and the first UNH, filled even when no order is found. That UNH counts
    // in the first order's size as well.
    EXPECT_EQ(cut.head.size(), 3u) << c.name;
  }
}

// The interchange as a whole, before any order is cut from it: envelope,
// counts and references, and escaped terminators that are no segment ends.
TEST(EdiInterchange, ReadableFromUnbToUnzOrRefusedWithTheReason) {
  const std::string head = "UNA:+.? 'UNB+UNOC:3+A+B+240101:1200+REF7'";
  // UNH, BGM, LIN, RFF and UNT make the 5 in UNT, which counts itself too. The reference holds a
  // released apostrophe; taken for a segment end it would raise the count to 6.
  const std::string one = "UNH+M1+ORDERS:D:96A:UN'BGM+220+1'LIN+1'RFF+CR:R?'1'UNT+5+M1'";
  const std::string two = "UNH+M2+ORDERS:D:96A:UN'LIN+1'RFF+CR:R2'UNT+4+M2'";
  // Where the text stops inside a message, the reason says the interchange is cut short; a message
  // that runs into the next UNH is only reported as lacking its UNT. Counts are quoted as written,
  // so "5a" is refused rather than read as 5.
  const struct {
    const char* what;
    std::string text;
    const char* reason;  // empty: readable
  } rows[] = {
      {"two messages", head + one + two + "UNZ+2+REF7'", ""},
      {"line ends between segments", head + "\n" + one + "\r\n" + two + "\nUNZ+2+REF7'\n", ""},
      {"a group", head + "UNG+ORDERS+A+B+240101:1200+G1'" + one + "UNE+1+G1'UNZ+1+REF7'", ""},
      {"cut inside a segment", head + one + "UNH+M2+ORD",
       "the interchange ends inside a segment (\"UNH+M2+ORD\")"},
      {"cut after a message", head + one, "the interchange is cut short: no UNZ segment"},
      {"cut inside a message", head + "UNH+M1+ORDERS:D:96A:UN'LIN+1'",
       "the interchange is cut short: message M1 has no UNT segment"},
      {"a message without UNT", head + "UNH+M1+ORDERS:D:96A:UN'LIN+1'" + two + "UNZ+2+REF7'",
       "message M1 has no UNT segment"},
      {"UNT counting too few", head + platform::strTran(one, "UNT+5", "UNT+4") + "UNZ+1+REF7'",
       "message M1: UNT counts 4 segments, it has 5"},
      {"UNT count no number", head + platform::strTran(one, "UNT+5", "UNT+5a") + "UNZ+1+REF7'",
       "message M1: UNT counts 5a segments, it has 5"},
      {"UNT of another message", head + platform::strTran(one, "UNT+5+M1", "UNT+5+M9") + "UNZ+1+REF7'",
       "message M1: UNT names message M9"},
      {"UNT without UNH", head + "UNT+1+M1'UNZ+0+REF7'", "a UNT segment without its UNH"},
      {"UNZ counting too many", head + one + "UNZ+2+REF7'", "UNZ counts 2 messages, the interchange has 1"},
      {"UNZ of another interchange", head + one + "UNZ+1+REF8'", "UNZ names interchange REF8, UNB REF7"},
      {"segments after UNZ", head + one + "UNZ+1+REF7'" + two, "segments follow UNZ"},
      {"no message", head + "UNZ+0+REF7'", "the interchange holds no message"},
      {"no UNB", "UNA:+.? '" + one + "UNZ+1+REF7'", "the interchange does not begin with UNB"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.what);
    Delimiters d;
    const std::string prepared = GETDELIMITER(r.text, d);
    ASSERT_FALSE(prepared.empty());
    EXPECT_EQ(checkEdiInterchange(prepared, d), r.reason);
  }
}

// The first FTX of a LIN group decides its side, so LIN+2 is left despite the R in its second
// text. A later group for the same side replaces the earlier one, as LIN+3 does LIN+1. LIN+4 has
// its text one field too early and is left out.
TEST(EdiLine, SidesFromTheFirstFreeText) {
  const Segments order{"UNH+A",
                       "LIN+1",
                       "FTX+AAA+1++GLA*C1*R*",
                       "LIN+2",
                       "FTX+AAA+1++GLA*C2*L*",
                       "FTX+AAA+1++GLA*X*R*",
                       "LIN+3",
                       "FTX+AAA+1++GLA*C3*R*",
                       "LIN+4",
                       "FTX+AAA+1+GLA*C4*B*"};
  Segments right, left;
  getEdiLine(order, right, left, "+");
  EXPECT_EQ(right, (Segments{"LIN+3", "FTX+AAA+1++GLA*C3*R*"}));
  EXPECT_EQ(left, (Segments{"LIN+2", "FTX+AAA+1++GLA*C2*L*", "FTX+AAA+1++GLA*X*R*"}));
  // B fills both sides, and what the vectors held before is replaced, not added to.
  getEdiLine({"LIN+1", "FTX+AAA+1++GLA*C*B"}, right, left, "+");
  EXPECT_EQ(right, left);
  EXPECT_EQ(right.size(), 2u);
}

// Qualifier 137 with format 102 or 203 sets the date from the segment; another qualifier, an
// unknown format or a bare DTM gives the clock's date and time. Format 102 carries no time and
// yields midnight. A value that is no date, such as month 13, gives an empty date and not today's.
TEST(EdiDate, DocumentDateOnly) {
  platform::ScopedClock clock(platform::Date::fromYmd(2026, 5, 4), 9, 8, 7);
  struct Case {
    Segments dtm;
    platform::Date date;
    const char* time;
  };
  const platform::Date today = platform::Date::fromYmd(2026, 5, 4);
  const Case cases[] = {
      {{"DTM", "137:202401311530:203"}, platform::Date::fromYmd(2024, 1, 31), "15:30:00"},
      {{"DTM", "137:20240131:102"}, platform::Date::fromYmd(2024, 1, 31), "00:00:00"},
      {{"DTM", "2:20240131:102"}, today, "09:08:07"},
      {{"DTM", "137:20240131:999"}, today, "09:08:07"},
      {{"DTM"}, today, "09:08:07"},
      {{"DTM", "137:20241399:102"}, {}, "00:00:00"},
      {{"DTM", "137:2024:203"}, {}, "::00"},
  };
  for (const Case& c : cases) {
    platform::Date date;
    std::string time;
    GETEDIDATE(c.dtm, ":", "?", date, time);
    EXPECT_EQ(date, c.date) << c.dtm.back();
    EXPECT_EQ(time, c.time) << c.dtm.back();
  }
}

}  // namespace
}  // namespace orv::formats::edifact
