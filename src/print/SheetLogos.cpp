/*
 * Finds a logo number by walking a fixed table from the top and taking the first row whose kind
 * and edition both fit, or else the default.
 */
#include "print/SheetLogos.h"

#include "platform/Text.h"
#include "platform/runtime/FunctionRegistry.h"

namespace orv::print {
namespace {

// Contained looks for the edition inside the row's text; Equal wants the whole code.
enum class Match { Contained, Equal };

struct LogoRow {
  std::string_view kind;
  Match match;
  std::string_view edition;
  int number;
};

// First row that applies wins; the first one lets a piece of either code count.
constexpr LogoRow kLogos[] = {
    {"ORDERSHEET", Match::Contained, "JEV_DE#JEV_KR", 201},
    {"ORDERSHEET", Match::Equal, "XAF", 210},
    {"ORDERSHEET", Match::Equal, "YOB", 211},
    {"ORDERSHEET", Match::Equal, "PUX", 212},
    {"ORDERSHEET", Match::Equal, "ORV", 213},
    {"ORDERSHEET", Match::Equal, "YIV", 214},
    {"ORDERSHEET", Match::Equal, "ZAF", 215},
    {"ORDERSHEET", Match::Equal, "OFW", 216},
    {"ORDERSHEET", Match::Equal, "JOQ", 220},
    {"ORDERSHEET", Match::Equal, "JIX", 240},
    {"ORDERSHEET", Match::Equal, "QEM", 250},
    {"ORDERSHEET", Match::Equal, "WAV", 260},
    {"INVOICE", Match::Equal, "JEV_DE", 202},
};

// For an order sheet "JEV_DE", "JEV_KR" and the bare "JEV" all give 201, whereas an invoice gives
// 202 for "JEV_DE" alone. An empty edition is expressly kept from matching the contained row.
bool applies(const LogoRow& row, std::string_view edition) {
  if (row.match == Match::Contained)
    return platform::containsText(row.edition, edition, platform::EmptyNeedle::NotContained);
  return platform::equalsExact(edition, row.edition);
}

}  // namespace

int GETBITMAPNUMBER(std::string_view kind, std::string_view edition, std::optional<int> defaultNumber) {
  for (const LogoRow& row : kLogos)
    if (platform::equalsExact(kind, row.kind) && applies(row, edition)) return row.number;
  return defaultNumber.value_or(kDefaultLogo);
}

void registerSheetLogoFunctions(platform::FunctionRegistry& r) {
  r.bind("GETBITMAPNUMBER",
         [](const std::string& kind, const std::string& edition, std::optional<double> def) {
           // Script numbers are doubles, so a given default loses its fraction (7.9 becomes 7),
           // and a missing one stays empty to let kDefaultLogo apply.
           return static_cast<double>(GETBITMAPNUMBER(
               kind, edition, def ? std::optional<int>(static_cast<int>(*def)) : std::nullopt));
         },
         {"cUse", "cType", "nDefault"});
}

}  // namespace orv::print
