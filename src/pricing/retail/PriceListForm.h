#pragma once
// The form data of a PDF price list: each form field's name says what it
// shows (a lens with options at a diameter, sphere and cylinder, or the
// description of a lens, option or colour); the values come from the ZU6
// catalogue and are written as an XFDF file beside the form.
#include <string>
#include <vector>

namespace orv::pricing::retail {

// The offset added to the hundredths of a coded purchase price. It only
// obfuscates: anyone with a list and one known price reads the rest.
// PRICE.INI PRICELIST/CODEOFFSET, a whole number from 100000 to 999999;
// otherwise the default.
inline constexpr long kDefaultCodeOffset = 318467;
long codeOffset();

// One field's value; none for a field left out (its first letter is none
// of L Z O D S C M U T B).
struct FormField {
  std::string name, value;
};

// The XFDF text of the fields for the form (named without a folder), lines
// ended by CR LF but the last; names and values escaped, the values (texts
// of the catalogue) turned into UTF-8.
std::string xfdfText(const std::string& form, const std::vector<FormField>& fields);

// Writes folder + form + ".xfdf" with the values of the named fields from
// price column mode (1 or 2) of the supplier's catalogue (an empty code:
// the first configured supplier, none without one); in mode 1 with
// PRICELIST/EKCODED the purchase prices coded. "PriceProt.txt" is deleted
// first and written with PRICELIST/PROTOCOL. False when the file could not
// be written, or, with no file written and why in the user's words, when a
// catalogue table could not be read whole.
bool GETORDERPRICE(const std::string& form, const std::string& folder, const std::vector<std::string>& names,
                   const std::string& supplier, int mode, std::string* why = nullptr);

// The value of one field, as GETORDERPRICE writes it; none for a field left out.
bool orderPriceField(const std::string& name, const std::string& supplier, int mode, bool coded,
                     std::string& value, std::vector<std::string>* protocol = nullptr);

// Reads the form data folder + form + ".xfdf" that the form converter
// wrote and writes it anew: each field priced from column 2 of the first
// configured supplier, "12,50" with a comma. Fields whose name starts with
// D or E are the converter's own and are left out; a missing, oversized or
// unreadable file gives form data without fields. False when the file
// could not be written, or, the converter's file removed and why in the
// user's words, when a catalogue table could not be read whole.
bool GETORDERPRICEWORKAROUND(const std::string& form, const std::string& folder, std::string* why = nullptr);

// The value of one field, as GETORDERPRICEWORKAROUND writes it; none for a
// field left out.
bool workaroundPriceField(const std::string& name, const std::string& supplier, std::string& value);

}  // namespace orv::pricing::retail
