// The masked entry field's logic without a window: pictures, typed keys,
// the resulting text and data, focus checks, paste and the date check.
#include <gtest/gtest.h>

#include "platform/Date.h"
#include "support/RecordingMessageSink.h"
#include "ui/browse/MaskedField.h"
#include "ui/browse/PictureFormat.h"
#include "ui/browse/RuntimeLocale.h"

namespace orv::ui::browse {
namespace {

using platform::Value;

// One picture under a given locale and the parts that setPicture() should split it into. dateOrder
// "0" puts the month first, "1" the day and "2" the year; century "1" stands for four-digit years.
struct PictureCase {
  std::string picture;
  std::string dateOrder, century;
  std::string stored, mask, func, dataType;
  bool atK, atR;
};

TEST(MaskedFieldPicture, FunctionAndTemplateAreSplit) {
  // @K is cut from the stored picture and remembered as a flag, while @R stays in it. A bare @D
  // makes the field a date and takes its template from order and century: order 2 without century
  // gives 99/99/99, with it 9999/99/99, and the unknown order 7 gives none. A template written
  // behind @D is used as it stands, and the type remains "C".
  const PictureCase cases[] = {
      {"@K 999", "1", "1", "999", "999", "", "C", true, false},
      {"@R (999)", "1", "1", "@R (999)", "(999)", "@R", "C", false, true},
      {"@D", "1", "1", "@D", "99/99/9999", "", "D", false, false},
      {"@D", "0", "0", "@D", "99/99/99", "", "D", false, false},
      {"@D", "2", "0", "@D", "99/99/99", "", "D", false, false},
      {"@D", "2", "1", "@D", "9999/99/99", "", "D", false, false},
      {"@D", "7", "1", "@D", "", "@D", "D", false, false},
      {"@D 99.99", "1", "1", "@D 99.99", "99.99", "@D", "C", false, false},
      {"999,999.99", "1", "1", "999,999.99", "999,999.99", "", "C", false, false},
      {"@!", "1", "1", "@!", "", "@!", "C", false, false},
  };
  for (const auto& c : cases) {
    RuntimeLocale loc;
    loc.dateOrder = c.dateOrder;
    loc.century = c.century;
    // Must be in force before setPicture(), because that is when @D picks its template.
    ScopedLocale scope(loc);
    MaskedField f;
    f.setPicture(c.picture);
    SCOPED_TRACE(c.picture + " order " + c.dateOrder);
    EXPECT_EQ(f.Picture, c.stored);
    EXPECT_EQ(f.cMask, c.mask);
    EXPECT_EQ(f.cFunc, c.func);
    EXPECT_EQ(f.DataType, c.dataType);
    EXPECT_EQ(f.IsatK, c.atK);
    EXPECT_EQ(f.isAtR, c.atR);
  }
}

// Numbers are right-aligned to the width of the template: 12 loses the unused comma and gets
// blanks, and 123456 in four places turns into asterisks. For texts, @R inserts the literals
// ("abc" becomes "a-b-c"), whereas without it a literal takes the place of a character: in "abcd"
// the dash replaces the b, giving "a-cd".
TEST(MaskedFieldPicture, FormattingOfNumbersAndTexts) {
  ScopedLocale scope;
  EXPECT_EQ(formatNumber(1234.5, "999,999.99"), "  1,234.50");
  EXPECT_EQ(formatNumber(12, "999,999.99"), "     12.00");
  EXPECT_EQ(formatNumber(-5, "9999"), "  -5");
  EXPECT_EQ(formatNumber(123456, "9999"), "****");
  EXPECT_EQ(formatNumber(0, "99.99"), " 0.00");
  EXPECT_EQ(formatText("abc", "@R X-X-X"), "a-b-c");
  EXPECT_EQ(formatText("abc", "!!!"), "ABC");
  EXPECT_EQ(formatText("abcd", "X-XX"), "a-cd");
  EXPECT_EQ(formatText("abc", "@!"), "ABC");
}

// One row: picture, data type of the field, text and marks before, keys
// typed, text and caret after.
struct KeyCase {
  const char* name;
  std::string picture;
  std::string dataType;
  std::string before;
  // Positions count from 1 and the end is exclusive, so equal values are a bare caret and 1 to 4
  // marks three characters.
  int markStart, markEnd;
  // If true, the first accepted key replaces the whole text instead of overwriting at the caret.
  bool firstTime;
  std::vector<int> keys;
  std::string after;
  int caretAfter;
};

TEST(MaskedFieldKeys, PictureTestAndPlacing) {
  RuntimeLocale loc;
  loc.dateSeparator = ".";
  // The two differ in case on purpose of the L and Y rows: "n" is set here, yet a refused answer
  // shows up as "N".
  loc.yesText = "J";
  loc.noText = "n";
  ScopedLocale scope(loc);
  // A literal in the way is placed before the key: with "12" and the caret at 3, a 5 gives "12.5",
  // the separator at 3 and the digit at 4. A decimal point typed early shifts the digits to the
  // right, so "12" becomes " 12." with the caret behind the point. Backspace on "1234" marked 3 to
  // 5 blanks the mark and position 2 as well, leaving "1" and three blanks.
  const KeyCase cases[] = {
      {"A refuses a digit", "AAA", "C", "xyz", 1, 1, false, {'1'}, "xyz", 1},
      {"A takes letters", "AAA", "C", "xyz", 1, 1, false, {'z', 'Z'}, "zZz", 3},
      {"N takes digits and letters", "NN", "C", "  ", 1, 1, false, {'9', 'z'}, "9z", 3},
      {"N refuses minus", "NN", "C", "ab", 1, 1, false, {'-'}, "ab", 1},
      {"9 in a text refuses minus", "99", "C", "12", 1, 1, false, {'-'}, "12", 1},
      {"9 in a number takes minus and slash", "999", "N", "   ", 1, 1, false, {'-', '/'}, "-/ ", 3},
      {"! turns to upper case", "!!!", "C", "   ", 1, 1, false, {'q', 'z', '1'}, "QZ1", 4},
      {"X turns a comma into the decimal point", "XX", "C", "  ", 1, 1, false, {','}, ". ", 2},
      {"L letters", "LLL", "C", "   ", 1, 1, false, {'t', 'f', 'x'}, "TFN", 4},
      {"Y anything but yes is no", "YY", "C", "  ", 1, 1, false, {'j', 'q'}, "JN", 3},
      {"date separator placed before the digit", "99/99/9999", "D", "12", 3, 3, false, {'5'}, "12.5", 5},
      {"literal first, then the digit, with FirstTime", "(999)", "C", "(   )", 1, 1, true, {'1'}, "(1  )", 3},
      {"first key replaces the whole text", "999", "C", "123", 1, 1, true, {'4'}, "4", 2},
      {"marked text blanked, then placed", "999", "C", "123", 1, 4, false, {'4'}, "4  ", 2},
      {"thousands separator placed before the digit",
       "999,999.99",
       "N",
       "123",
       4,
       4,
       false,
       {'4'},
       "123,4",
       6},
      {"second decimal point refused", "999.99", "N", " 12.3", 3, 3, false, {'.'}, " 12.3", 3},
      {"literal run at the end refuses the key", "99--", "C", "12", 3, 3, false, {'7'}, "12--", 5},
      {"Delete on a literal only moves", "99-99", "C", "12-34", 3, 3, false, {65582}, "12-34", 4},
      {"Delete on a template position blanks", "99-99", "C", "12-34", 2, 2, false, {65582}, "1 -34", 3},
      {"Backspace with a mark blanks it and the one before",
       "9999",
       "C",
       "1234",
       3,
       5,
       false,
       {8},
       "1   ",
       2},
      {"decimal point on a digit position moves to the point",
       "999.99",
       "N",
       "12",
       3,
       3,
       false,
       {'.'},
       " 12.",
       5},
      {"an unknown template symbol is a literal", "99Q9", "C", "    ", 3, 3, false, {'7'}, "  Q7", 5},
      {"typing past the template is refused", "99", "C", "12", 3, 3, false, {'7'}, "12", 3},
      {"Escape brings back the reference text", "999", "C", "123", 2, 2, false, {'9', 27}, "", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MaskedField f;
    f.setBufferLength(12);
    f.setPicture(c.picture);
    // Set after setPicture(), which assigns a data type of its own and would overwrite this one.
    f.DataType = c.dataType;
    // Changes the visible text but not the reference text. That is why Escape in the last case
    // ends with an empty field and not with "123".
    f.baseSetData(c.before);
    f.SetMarked(c.markStart, c.markEnd);
    f.FirstTime = c.firstTime;
    for (const int k : c.keys) f.Keyboard(k);
    EXPECT_EQ(f.EditBuffer(), c.after);
    EXPECT_EQ(f.QueryMarked()[1], c.caretAfter);
  }
}

// These keys leave the text alone and queue another key for later: the first two queue 9, the
// third 131081. The same holds with and without a picture.
TEST(MaskedFieldKeys, ReturnDownAndUpQueueTabsWithOrWithoutPicture) {
  for (const std::string picture : {"", "999"}) {
    MaskedField f;
    f.setPicture(picture);
    f.baseSetData("12");
    for (const int k : {13, 65576, 65574}) f.Keyboard(k);
    EXPECT_EQ(f.EditBuffer(), "12");
    EXPECT_EQ(f.posted, (std::vector<int>{9, 9, 131081}));
  }
}

// Such keys skip the picture and reach keyboardCallback, but they still end FirstTime, so a
// character typed afterwards does not replace the whole text.
TEST(MaskedFieldKeys, KeysOutsideTheCharactersGoToTheBaseField) {
  MaskedField f;
  f.setPicture("999");
  std::vector<int> reached;
  f.keyboardCallback = [&](int k) { reached.push_back(k); };
  f.FirstTime = true;
  f.Keyboard(255);
  EXPECT_FALSE(f.FirstTime);
  f.Keyboard(9);
  EXPECT_EQ(reached, (std::vector<int>{255, 9}));
}

// Without a template there are no positions to fill: the text grows with the keys, and the caret
// stands at 3 after two of them.
TEST(MaskedFieldKeys, UpperCaseFunctionWithoutTemplate) {
  MaskedField f;
  f.setPicture("@!");
  f.baseSetData("");
  for (const int k : {'a', 'b'}) f.Keyboard(k);
  EXPECT_EQ(f.EditBuffer(), "AB");
  EXPECT_EQ(f.QueryMarked()[1], 3);
}

TEST(MaskedFieldKeys, CommaReadsAsPeriodWithKomma) {
  MaskedField f;
  f.setPicture("XX");
  f.cDecimalPoint = ",";
  // With lKomma set the typed comma is stored as a period, even though the decimal point of this
  // field is a comma.
  f.lKomma = true;
  f.baseSetData("  ");
  f.FirstTime = false;
  f.Keyboard(',');
  EXPECT_EQ(f.EditBuffer().substr(0, 1), ".");
}

// The reference text is padded to the buffer length, the visible one is not. A picture longer than
// the buffer widens it, here from 3 to 5. Numbers appear without leading blanks, and getData()
// reads "1,234.50" back as 1234.5, passing over the thousands separator.
TEST(MaskedFieldData, SetDataPadsAndConvertsBack) {
  ScopedLocale scope;
  MaskedField f;
  f.setBufferLength(10);
  f.setData(Value("abc"));
  EXPECT_EQ(f.orgValue, "abc       ");
  EXPECT_EQ(f.EditBuffer(), "abc");
  EXPECT_EQ(f.orgDataType, "C");

  MaskedField longMask;
  longMask.setBufferLength(3);
  longMask.setPicture("99999");
  longMask.setData(Value("12"));
  EXPECT_EQ(longMask.BufferLength(), 5);

  MaskedField logical;
  logical.setData(Value(true));
  EXPECT_EQ(logical.EditBuffer(), "Y");
  EXPECT_TRUE(logical.transformToOrgDataType().logical());

  MaskedField number;
  number.setPicture("999,999.99");
  number.setData(Value(1234.5));
  EXPECT_EQ(number.EditBuffer(), "1,234.50");
  EXPECT_DOUBLE_EQ(number.getData().number(), 1234.5);
}

// An array and an empty Value are accepted and remembered as types "A" and "U"; the field stays
// empty, also when it loses the focus.
TEST(MaskedFieldData, ValuesOfOtherTypesShowNothing) {
  MaskedField f;
  f.setBufferLength(4);
  f.setData(Value::newArray({Value(1)}));
  EXPECT_EQ(f.orgDataType, "A");
  EXPECT_EQ(f.EditBuffer(), "");
  EXPECT_EQ(f.getData().text(), "");
  f.setData(Value());
  EXPECT_EQ(f.orgDataType, "U");
  f.KillInputFocus();
  EXPECT_EQ(f.EditBuffer(), "");
}

// "hel" is the beginning of the reference "hello" and so counts as unchanged, while "jello"
// differs in its first letter. setChanged() makes the current text the new reference, after which
// nothing is changed.
TEST(MaskedFieldData, ChangedIsAPrefixTest) {
  MaskedField f;
  f.setBufferLength(10);
  f.setData(Value("hello"));
  f.undo();
  EXPECT_FALSE(f.isChanged());
  f.baseSetData("hel");
  EXPECT_FALSE(f.isChanged());
  f.baseSetData("jello");
  EXPECT_TRUE(f.isChanged());
  f.setChanged();
  EXPECT_FALSE(f.isChanged());
}

TEST(MaskedFieldPaste, TypesOnlyAsManyCharactersAsWereMarked) {
  MaskedField f;
  f.setPicture("XXXXX");
  f.baseSetData("abcde");
  f.FirstTime = false;
  f.clipboard = "VWXYZ";
  // An empty mark leaves room for no characters, so nothing is pasted. Marking 2 to 5 makes room
  // for three: "bcd" gives way to "VWX".
  f.SetMarked(2, 2);
  f.Keyboard(22);
  EXPECT_EQ(f.EditBuffer(), "abcde");
  f.SetMarked(2, 5);
  f.Keyboard(22);
  EXPECT_EQ(f.EditBuffer(), "aVWXe");
  EXPECT_EQ(f.clipboard, "VWXYZ");  // the clipboard keeps its text

  MaskedField control;
  control.setPicture("XXXXX");
  control.baseSetData("abcde");
  // Mixes control characters into the text. The Return queues a Tab just as a typed one would, and
  // the other control character queues nothing.
  control.clipboard = std::string("a\rb\x01xx", 6);
  control.SetMarked(1, 6);
  control.Keyboard(22);
  EXPECT_EQ(control.posted, std::vector<int>{9});  // a pasted Return acts as Return
}

TEST(MaskedFieldFocus, LeavingChecksAndReformats) {
  ScopedLocale scope;
  MaskedField number;
  number.setPicture("999.99");
  number.setData(Value(0));
  // lEmpty lets a blank number stay blank on leaving; once it is off, the same blanks are
  // reformatted to 0.00.
  number.lEmpty = true;
  number.baseSetData("  ");
  number.KillInputFocus();
  EXPECT_EQ(number.EditBuffer(), "  ");
  number.lEmpty = false;
  number.KillInputFocus();
  EXPECT_EQ(number.EditBuffer(), "0.00");

  MaskedField literals;
  literals.setPicture("(999)");
  // The parentheses overwrite positions 1 and 5: the 1 is lost, the 2 stays at position 2 and
  // blanks fill the rest.
  literals.baseSetData("12");
  literals.KillInputFocus();
  EXPECT_EQ(literals.EditBuffer(), "(2  )");  // replaced, not inserted

  MaskedField ranged;
  // A false result refuses the value, and the field asks for the focus back once.
  ranged.RangeBlock = [](const Value&, const std::string&, const Value&, MaskedField&) {
    return Value(false);
  };
  ranged.KillInputFocus();
  EXPECT_EQ(ranged.focusBackRequests, 1);

  MaskedField currency;
  currency.setPicture("999.99");
  currency.DataType = "N";
  currency.baseSetData("(12.00EUR)");
  // Entering the field strips the parentheses and the currency text, leaving the plain number to
  // edit.
  currency.SetInputFocus();
  EXPECT_EQ(currency.EditBuffer(), "12.00");
}

struct DateCase {
  std::string order, century, separator, text;
  bool accepted;
  std::vector<std::string> messages;
};

TEST(DateValidation, EachLayout) {
  // An empty date, or one of separators and blanks, is accepted. 32.12. fails on the day alone,
  // month 13 yields two messages, and 31.11. passes the range checks but is no calendar day, as
  // November has 30. A slash where the locale has a point is a missing delimiter. The unknown
  // order 7 is read with the day first.
  const DateCase cases[] = {
      {"1", "1", ".", "", true, {}},
      {"1", "1", ".", "  .  .    ", true, {}},
      {"1", "1", ".", "24.12.2026", true, {}},
      {"1", "1", ".", "32.12.2026", false, {"Date format is not valid! Day DD.MM.YY"}},
      {"1",
       "1",
       ".",
       "12.13.2026",
       false,
       {"Date format is not valid! Month DD.MM.YY", "Date format is not valid! Unable to parse."}},
      {"1", "1", ".", "31.11.2026", false, {"Date format is not valid! Unable to parse."}},
      {"0", "1", ".", "12/24/2026", false, {"Date format is not valid! Missing Delimiter."}},
      {"2", "1", ".", "2026.12.24", true, {}},
      {"2", "1", ".", "2026/12/24", false, {"Date format is not valid! Missing Delimiter."}},
      {"2", "1", ".", "2026.12.40", false, {"Date format is not valid! Day YYYY.MM.DD"}},
      {"7", "1", ".", "24.12.2026", true, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.order + " " + c.text);
    RuntimeLocale loc;
    loc.dateOrder = c.order;
    loc.century = c.century;
    loc.dateSeparator = c.separator;
    ScopedLocale scope(loc);
    const std::string format = c.order == "0" ? "mm.dd.yyyy" : c.order == "2" ? "yyyy.mm.dd" : "dd.mm.yyyy";
    // The date format is shared by the whole process, so it is put back at the end of each pass.
    // The checks in between use EXPECT, which does not leave the loop early and skip that.
    const std::string savedFormat = platform::dateFormat();
    platform::setDateFormat(format);
    test::MessageRecorder recorder;
    MaskedField f;
    f.setBufferLength(12);
    f.baseSetData(c.text);
    EXPECT_EQ(SLEVALIDATEDATE(f), c.accepted);
    EXPECT_EQ(recorder->texts(), c.messages);
    platform::setDateFormat(savedFormat);
  }
}

TEST(DateValidation, CountChr) {
  EXPECT_EQ(COUNTCHR("1,234,567", ","), 2);
  EXPECT_EQ(COUNTCHR("", ","), 0);
  // An empty search text matches at every character, so the result is the length of the text.
  EXPECT_EQ(COUNTCHR("abc", ""), 3);
}

}  // namespace
}  // namespace orv::ui::browse

namespace orv::ui::browse {
namespace {

TEST(RuntimeLocaleItems, DateItemsFromTheDateFormat) {
  struct Case {
    std::string format, order, century, separator;
  };
  // The century is "1" when the format has four year digits. A format that cannot be read ends
  // with the same items as dd.mm.yyyy.
  for (const Case& c : {Case{"dd.mm.yyyy", "1", "1", "."}, Case{"mm/dd/yy", "0", "0", "/"},
                        Case{"yyyy-mm-dd", "2", "1", "-"}, Case{"nonsense", "1", "1", "."}}) {
    ScopedLocale scope;
    settleDateItems(c.format);
    EXPECT_EQ(runtimeLocale().dateOrder, c.order) << c.format;
    EXPECT_EQ(runtimeLocale().century, c.century) << c.format;
    EXPECT_EQ(runtimeLocale().dateSeparator, c.separator) << c.format;
  }
  // Fields made after start-up read the settled separators; none sets them.
  ScopedLocale scope(RuntimeLocale{",", ".", "EUR", ".", "1", "1", "Y", "N"});
  // A field takes its separators when it is made: this one keeps the comma although the locale is
  // settled afterwards, while the next one gets the point.
  MaskedField before;
  settleNumberSeparators();
  MaskedField after;
  EXPECT_EQ(before.cDecimalPoint, ",");
  EXPECT_EQ(after.cDecimalPoint, ".");
  EXPECT_EQ(after.cThousand, ",");
}

}  // namespace
}  // namespace orv::ui::browse
