#pragma once
// XML escapes, character entities and UTF-8 bytes of the accented letters,
// between program text (OEM) and the texts that XML files and web-service
// messages carry (ANSI with escapes).
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace orv::platform {

// One row per letter: the ANSI byte, its decimal reference ("&#228;"), its
// named entity ("&auml;") and its UTF-8 bytes as upper-case hex ("C3A4").
using Utf8Row = std::array<std::string, 4>;
using Utf8Table = std::vector<Utf8Row>;

// Escapes & < > ' " and converts to ANSI. Mode "ENTITY" writes the table's
// letters as named entities, "DEZIMAL" or "DECIMAL" as decimal references
// (exact upper-case words); without a table only the German letters.
std::string TEXT2XML(std::string_view text, std::string_view mode = {}, const Utf8Table& table = {});

// Resolves the XML escapes, turns "\" into ".", and with decode also the
// table's references, entities and UTF-8 bytes; the result is OEM.
std::string XML2TEXT(std::string_view text, bool decode = false, const Utf8Table& table = {});

// Decimal and hex character references of the ASCII range ("&#13;&#10;" a
// line end, "&#x2D;" a minus) as their characters, "&#38;" as ampersand;
// references above it (the letter table's), of 0 and malformed ones stay.
std::string asciiReferences(std::string_view raw, std::string_view ampersand = "&");

// A fresh copy of the 47-letter table.
Utf8Table GETARRAYUTF8();

// UTF-16LE with a byte-order mark to 8 bits: the mark and every zero byte go.
std::string CONVUNICODETOXB(std::string_view text);

// Hooks for a conversion into and out of UTF-8; they leave the text as it is.
std::string CHAR2UTF8(std::string_view text);
std::string UTF82CHAR(std::string_view text);

}  // namespace orv::platform
