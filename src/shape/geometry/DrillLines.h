#pragma once
// The drill-hole lines of a VCA record: "DRILLE=" (twelve fields) and the
// older "DRILL=" (ten fields), with the record-wide hole thickness labels.
// The VCA record's writer and reader use these for their drill lines; what
// they add on top (holes given from the box or the shape edge, converted
// with the record's traced shape) stays with the record.
#include <string>
#include <string_view>

#include "shape/geometry/DrillHoles.h"
#include "shape/geometry/DrillReference.h"

namespace orv::shape::geometry {

// One line per hole, ended by `lineEnd`: the right list when `sides` is
// "B" or "R", then the left list when it is "B" or "L". Label "DRILLE" or
// "DRILL"; any other label writes nothing. Numbers with two decimals,
// clipped to what their field of 8 (6 for angles) characters can show, or
// with clip false written in full however wide; a value that is not finite
// or has more than kMaxFileNumberDigits whole digits as asterisks.
std::string drillLines(std::string_view label, const DrillList& right, const DrillList& left,
                       std::string_view sides = "B", std::string_view lineEnd = "\r\n", bool clip = true);

// Every "DRILLE=" and "DRILL=" line of a record text as 10-element holes, per
// side. Side "B" gives the hole on the right and mirrored on the left, any
// side but "R" and "B" the left ("0" is skipped). An end coordinate that reads
// 0 takes the start value. Element 7 is "_DRHTHK", else "_HOLETHK", else
// "_MINDRL" of the record (read with VQ_GETVCATAG by name), else 0.
// With `shapes`, holes given from the box or the shape edge ("DRILLE" field
// 2) are converted on them; without, every hole keeps its coordinates.
// A number field that is neither empty nor a decimal number of at most
// kMaxFileNumberDigits whole digits refuses the text: no hole is read, and
// the reason, naming the line, goes to the program log and to a living
// platform::ReadRefusal.
DrillPair readDrillLines(std::string_view text, const DrillReferenceShapes* shapes = nullptr);

// A number with two decimals in a field of `width`, blanks removed, clipped
// to the range the field can show (with clip false: in full); asterisks for
// a value no file may hold.
std::string drillNumber(double value, int width, bool clip = true);

}  // namespace orv::shape::geometry
