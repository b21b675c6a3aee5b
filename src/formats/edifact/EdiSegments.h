#pragma once
// Taking an EDIFACT interchange of ORDERS messages apart, and the placeholder
// bytes that keep service characters out of free text (the supplier's intake
// expects them instead of escapes). Shared by the order-file import and the
// order classes' EDIFACT reader and writer.
#include <string>
#include <string_view>
#include <vector>

#include "platform/Date.h"

namespace orv::formats::edifact {

using Segments = std::vector<std::string>;

// Placeholder bytes of ":", "+", "'", "*" and "<".
inline constexpr char kPlaceColon = '\xC8', kPlacePlus = '\xC9', kPlaceQuote = '\xCA', kPlaceStar = '\xCB',
                      kPlaceLess = '\xCC';

struct Delimiters {
  std::string component = ":", element = "+", decimal = ".", release = "?", reserved = " ", terminator = "'";
};

// The service string advice read into d (blank entries take their defaults);
// the text without CR LF pairs and with its escapes turned into placeholder
// bytes. Empty, and d unchanged, when the text does not begin with "UNA".
std::string GETDELIMITER(std::string_view text, Delimiters& d);

// Escapes "?:", "?+", "?'", "?*" to placeholder bytes and "??" to "?",
// scanning left to right, so an escaped "?" never releases what follows it.
std::string SETTEXTEDIEXTERN(std::string_view text);
// ":", "+", "'", "*", "<" to their placeholder bytes; everything else stays.
std::string SETTEXTEDI(std::string_view text);
// The placeholder bytes back to their characters.
std::string GETTEXTEDI(std::string_view text);
// Any value as the writer puts it into a segment: the release character
// before "'", "+", ":" and "?", and the private group separators "*" and
// "<" as their placeholder bytes. The reader's escape step and GETTEXTEDI
// give the value back; the placeholder bytes themselves cannot be carried.
std::string escapeEdiValue(std::string_view text);

// The pieces between every occurrence of the delimiter, empty ones kept (an
// empty text is one empty piece). The release character is accepted for the
// callers' argument lists only: text prepared by GETDELIMITER holds no
// escapes, and joining at a trailing "?" would let a literal "?" at the end
// of a field swallow the separator behind it.
Segments SPLITEDI(std::string_view text, std::string_view delimiter, std::string_view release = "?");

// The length of a customer reference as the reader keeps it (REFERENCE of
// CONFIGURATION, 15 by default).
int ediReferenceLength();
// The customer reference of one RFF or REF segment, padded or cut to the
// configured length (REFERENCE of CONFIGURATION, 15 by default).
std::string FETCHCOMM(std::string_view segment, std::string_view element, std::string_view release,
                      std::string_view component);

struct EdiCut {
  Segments head;                 // the segments before the first LIN
  std::vector<Segments> orders;  // one segment list per order
  Segments refs;                 // one reference per order
};
// Cuts a prepared interchange into orders at their references. Linear in
// the segments; an order whose successor has no start ends the cut there.
EdiCut getEdiOrder(std::string_view text, const Delimiters& d, std::string_view interfaceName = "");

// Why a prepared interchange cannot be read completely; empty when it can.
// It must run from UNB to UNZ without a cut segment, every UNH must be
// closed by a UNT that counts its segments and repeats its reference, and
// UNZ must count the messages (or groups) and repeat UNB's reference.
std::string checkEdiInterchange(std::string_view text, const Delimiters& d);

// The lens items of one order for the right and the left lens, by the side
// letter in their first FTX segment ("B" both); later items replace earlier.
// A GLA group of another side letter refuses the order (noteRefusal).
void getEdiLine(const Segments& order, Segments& right, Segments& left, std::string_view element,
                std::string_view release = "?");

// Document date (qualifier 137, formats 102 and 203) of a split DTM segment;
// today and now otherwise. A value that is no date gives the empty date.
void GETEDIDATE(const Segments& dtm, std::string_view component, std::string_view release,
                platform::Date& date, std::string& time);

}  // namespace orv::formats::edifact
