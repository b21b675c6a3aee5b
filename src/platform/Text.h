#pragma once
// The runtime's text semantics, each rule under its own name so that a
// caller says which one it means. Texts are byte strings in the program's
// OEM code page; comparisons work on unsigned bytes.
#include <string>
#include <string_view>
#include <vector>

namespace orv::platform {

// ---- Comparison -----------------------------------------------------------
//
// Plain: the runtime's ordinary "=": only as many characters as the
// right-hand text has are compared, so "ABC" equals "AB" and every text
// equals "" (but "AB" does not equal "ABC").
bool equalsPlain(std::string_view left, std::string_view right);
// Exact: the whole texts, blanks included ("AB" differs from "AB ").
bool equalsExact(std::string_view a, std::string_view b);
// Exact mode: the comparison while the runtime's exact mode is on (the
// table sort): full length, trailing blanks not counting ("AB" equals
// "AB  ", differs from "ABC").
bool equalsExactMode(std::string_view a, std::string_view b);

// Three-way forms of the same rules (negative, zero, positive), for sorting.
// Plain: a left text that is longer than the right one compares on the
// right one's length; a shorter one compares as a prefix (less).
int comparePlain(std::string_view left, std::string_view right);
int compareExact(std::string_view a, std::string_view b);
int compareExactMode(std::string_view a, std::string_view b);

// The runtime's exact mode switch for code that compares "as the runtime
// would" (the value type, expressions): per thread, off by default.
bool exactModeOn();
class ScopedExactMode {
 public:
  explicit ScopedExactMode(bool on = true);
  ~ScopedExactMode();
  ScopedExactMode(const ScopedExactMode&) = delete;
  ScopedExactMode& operator=(const ScopedExactMode&) = delete;

 private:
  bool saved_;
};
// Plain or exact mode, as the switch stands.
bool equalsByMode(std::string_view left, std::string_view right);
int compareByMode(std::string_view left, std::string_view right);

// ---- Containment ----------------------------------------------------------
//
// Whether an empty needle is contained in a text is a choice every caller
// makes explicitly.
enum class EmptyNeedle { NotContained, Contained };
bool containsText(std::string_view haystack, std::string_view needle, EmptyNeedle empty);

// Whether a code is one of a ";"-separated list ("A;B;C"). Blanks around
// the code and the pieces do not count, the match is otherwise exact. An
// empty (or blank) code is in no list, so an installation without a code
// never takes the rules of a listed one.
bool codeInList(std::string_view code, std::string_view list);
bool codeInList(std::string_view code, const std::vector<std::string>& list);

// ---- Positions and replacement (1-based positions, 0 for none) -----------
//
// First position of needle in text (At); an empty needle is never found.
size_t at(std::string_view needle, std::string_view text);
// Last position (Rat); an empty needle is never found.
size_t rat(std::string_view needle, std::string_view text);
// Replaces occurrences of search (StrTran): from the `first` occurrence on
// (1-based), at most `count` of them (negative: all). An empty search
// changes nothing.
std::string strTran(std::string_view text, std::string_view search, std::string_view replacement,
                    int first = 1, int count = -1);

// ---- Padding, trimming, repetition ---------------------------------------
//
// Pad to exactly `width` characters; a longer text is cut to its first
// `width` characters (all three keep the left end). PadC puts the odd blank
// on the right.
std::string padR(std::string_view text, int width, char fill = ' ');
std::string padL(std::string_view text, int width, char fill = ' ');
std::string padC(std::string_view text, int width, char fill = ' ');
// Blanks (" ") only; tabs and line ends stay.
std::string trimRight(std::string_view text);  // Trim / RTrim
std::string trimLeft(std::string_view text);   // LTrim
std::string allTrim(std::string_view text);    // AllTrim
// The same without a copy: views into the given text.
std::string_view trimRightView(std::string_view text);
std::string_view allTrimView(std::string_view text);
std::string replicate(std::string_view text, int times);
std::string space(int count);

// ---- Letter case in the OEM code page -------------------------------------
//
// Upper and lower case of every letter the active OEM code page holds (850:
// "ü" 0x81 upper is "Ü" 0x9A), not only of ASCII letters. A letter whose
// other case the code page lacks stays as it is.
std::string upper(std::string_view text);
std::string lower(std::string_view text);
std::string upper(std::string_view text, int oemCodePage);
std::string lower(std::string_view text, int oemCodePage);

// ---- Empty test -----------------------------------------------------------
//
// The runtime's Empty() for texts: no characters, or only blanks, tabs,
// carriage returns and line feeds. For numbers: zero. For dates:
// Date::empty().
bool isEmptyText(std::string_view text);
inline bool isEmptyNumber(double value) { return value == 0.0; }

}  // namespace orv::platform
