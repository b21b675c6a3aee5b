#pragma once
// One order as a FRAL file: the writer and the reader behind the write_Fral
// and read_Fral methods of Order_Header and Order_Side (bound by name, so
// the order library links none of this). Layout: docs/formats/fral.md.
#include <memory>
#include <string>
#include <string_view>

namespace orv::order {
class Order_Header;
class Order_Side;
}  // namespace orv::order

namespace orv::formats::fral {

class FralFile;

// The header's file object (oFralIni) when it holds one.
std::shared_ptr<FralFile> fralFileOf(const order::Order_Header& order);

// Writes the order into the file in one pass: every key of the FRAL key
// table is removed first, so an older order's keys cannot be read as this
// one's; keys of other programs stay. False when the file could not be
// locked, read or replaced, or (the file untouched, the reason logged) when
// a number is too wide for its key.
bool writeFralOrder(order::Order_Header& order, const std::string& fileName);
// The side's keys into the header's file object (not yet to the file).
void writeFralSide(order::Order_Side& side);

// Fills a cleared order from the file; a missing or unreadable file reads
// as an empty one. Returns why the order cannot be taken (no lens on either
// side, a number key that holds no number); empty when it was read. With
// `wholeOrder` (an order file of its own, as the import takes it, not a
// consulting program's answer) the file must also be complete: its last
// line ended, every key there that the writer always writes for what the
// file holds.
std::string readFralOrder(order::Order_Header& order, const std::string& fileName, bool wholeOrder = false);
void readFralSide(order::Order_Side& side);

// Whether a FRAL shape text describes a shape: at least three radii, each
// a number, not all of them 0.
bool usableShapeText(std::string_view text);

// The bare file name the order list exports an order under: the trimmed
// reference without blanks and ">", no path, followed by ".ini";
// "FRAL.INI" when nothing is left.
std::string fralExportName(std::string_view reference);

// write_Fral and read_Fral of Order_Header and Order_Side by name.
void registerFralMethods();

}  // namespace orv::formats::fral
