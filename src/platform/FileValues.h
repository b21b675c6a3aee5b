#pragma once
// Values in files from and for other programs (order files, device
// records): what a reader may take and a writer may put there.
#include <optional>
#include <string>
#include <string_view>

namespace orv::platform {

// A value for a line of a record file another program reads (VCA, EDIFACT,
// FRAL, MO1, MDM5): every byte below a blank, and DEL, becomes a blank, so a
// received text can neither end a record, nor bring packet framing, nor
// carry a byte the receiver's syntax refuses. With keepLineEnds CR and LF
// stay, for a value of whole lines whose ends the writer owns.
std::string recordText(std::string_view text, bool keepLineEnds = false);

// The most whole digits a number of such a file may have: what a double
// keeps exactly. No value of an order comes near it; a reader refuses more,
// and a value that is not finite, as no number, and a writer never writes
// either (asterisks in its place).
constexpr int kMaxFileNumberDigits = 15;
// Whether a value may stand in such a file: finite, and at most
// kMaxFileNumberDigits whole digits.
bool isFileNumber(double value);
// The plain form of a number for such a file (no blanks, no trailing
// zeros); ten asterisks for a value no file may hold.
std::string fileNumberText(double value);

// A numeric field of such a file read by a reader: a number only when the
// whole field is one (blanks around it aside): an optional sign, digits and
// at most one "." (with comma also ","); a blank field is 0. A letter, a
// blank, a tab or a control byte inside is no number, nor a value of more
// than kMaxFileNumberDigits whole digits: nullopt, and why in *why
// ("\"6 5\" is no number"), the field's bytes shown as quotedField does.
std::optional<double> fieldValue(std::string_view text, bool comma = true, std::string* why = nullptr);

// A field's text as a refusal shows it: quoted, every byte below blank and
// DEL as "<byte N>", so the line the refusal goes into stays one line.
std::string quotedField(std::string_view text);

}  // namespace orv::platform
