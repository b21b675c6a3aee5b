#pragma once
// The type groups of the individual parameter block: each builds the whole
// individual table for the types it names and answers whether it did.
#include <string>
#include <vector>

#include "platform/runtime/Value.h"
#include "print/sheets/SheetBlocks.h"

namespace orv::print::individual {

struct Context {
  const SheetValues& v;
  std::string type;      // as stored
  platform::Value side;  // the reference side's parameters
  platform::Value right, left;
  std::vector<std::string> xajKeys, xajTexts;  // base curves of section XAJ
  SheetTable table;
  bool tall = false;
};

// The type occurs within the list text; the code occurs within the type.
bool inList(const std::string& type, std::string_view list);
bool contains(const std::string& type, std::string_view code);

double number(const platform::Value& side, std::string_view name);
bool flag(const platform::Value& side, std::string_view name);
std::string text(const platform::Value& side, std::string_view name);
// Format w.d of the member; "" unless shown.
std::string value(const platform::Value& side, std::string_view name, int w, int d, bool shown);

// A list of INDIVIDUAL.INI, empty pieces kept; nothing for a missing key.
std::vector<std::string> iniList(const std::string& section, const std::string& key);
std::string iniText(const std::string& section, const std::string& key);
// The text list, or the language texts of the numbers of the language key
// when that key is not empty.
std::vector<std::string> iniTexts(const std::string& section, const std::string& textKey,
                                  const std::string& langKey);
// The text at the place of the first key equal to code; "" when none is,
// also when the text list is shorter than that.
std::string lookUp(const std::vector<std::string>& keys, const std::vector<std::string>& texts,
                   const std::string& code, bool trim);

// Standard parameters {font, 1, height, width, false, alignV, "M", "T"},
// the entries and rows as given.
void shape(Context& c, const char* font, double height, double width, const char* alignV,
           platform::Array entries, std::vector<platform::Array> rows);

// The caption row in 8-point Arial with a line under it.
platform::Value captionFont();
platform::Value captionLine();

bool zuwGroups(Context& c);
bool secondGroups(Context& c);
bool qodGroups(Context& c);

}  // namespace orv::print::individual
