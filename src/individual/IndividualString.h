#pragma once
// The individual parameter string: one eye's values as ";"-separated
// positions whose layout the individual type selects. A layout is a table of
// positions; the type is matched against an ordered chain of tests, and the
// first test that holds gives the layout.
#include <string>
#include <string_view>
#include <vector>

namespace orv::individual {

class Individual_Side;

struct StringField {
  enum class Write {
    Number,
    NumberIfFlag,
    NumberIfAbove0,
    NumberIfFlagNot0,  // given by the flag, and not 0
    ProgLen99,         // "99" for a length asked for (flag) but 0, else num
    Text,
    Trimmed,
    AsStored,
    FlagDigit,
    None
  };
  enum class Read {
    Number,
    ProgLen99,  // number; the flag is "above 0"; 99 then becomes 0
    Trimmed,
    Code,
    AsIs,
    EqualsOne
  };
  Write write;
  int width = 0;     // characters written (Number forms, Text)
  int decimals = 0;  // Number forms
  Read read;
  int code = 0;  // Read::Code width
  double Individual_Side::*number = nullptr;
  std::string Individual_Side::*text = nullptr;
  // The logical of the position: written for FlagDigit and tested by
  // NumberIfFlag; read as "piece not blank" beside a number, or by EqualsOne.
  bool Individual_Side::*flag = nullptr;
  char group = 'A';
  int threshold = 0;  // least number of pieces for the group to be read
  // The logical that NumberIfFlag tests when it is not the one read back.
  bool Individual_Side::*writeIf = nullptr;
  bool trimNumber = false;  // a written number loses its leading blanks
  // A second member (and its flag) read from the same piece.
  double Individual_Side::*alsoNumber = nullptr;
  bool Individual_Side::*alsoFlag = nullptr;
  // The flag is read as "not blank" over this many pieces from this one on.
  int flagSpan = 1;
  // Written and read only when the type is exactly this code.
  const char* only = nullptr;
  // From this many pieces up to below the threshold the text becomes "".
  int emptyFrom = 0;
};

struct StringLayout {
  std::string name;
  std::vector<StringField> fields;
};

struct LayoutChoice {
  enum class Test { Equals, FoundIn, Contains };
  Test test;
  std::string value;  // the code, the "#" list, or the letters contained
  const StringLayout* layout;
};

// The chain of type tests, in the order they are tried.
const std::vector<LayoutChoice>& layoutChain();
// The layout of a type, nullptr when none; an empty type selects none.
const StringLayout* layoutFor(std::string_view type);

// type decides the positions that belong to one code of a shared layout.
std::string writeString(const StringLayout& layout, const Individual_Side& side, std::string_view type = {});
void readString(const StringLayout& layout, const std::vector<std::string>& pieces, Individual_Side& side,
                std::string_view type = {});
// All pieces between ";", empty ones kept: n separators give n+1 pieces.
std::vector<std::string> splitPieces(std::string_view text);

// How a type stores its vision preference: three flag characters "NMF"
// (blank where not set) or the single code as received; None for a type
// whose string carries no preference.
enum class PreferenceForm { None, Flags, Code };
PreferenceForm preferenceForm(std::string_view type);
// A received preference code ("1" to "7": 4 near, 2 middle, 1 far) in the
// type's stored form, and back. Types without a form pass the text on.
std::string preferenceToStored(std::string_view type, std::string_view code);
std::string preferenceFromStored(std::string_view type, std::string_view stored);

}  // namespace orv::individual
