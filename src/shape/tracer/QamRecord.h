#pragma once
// The QAM tracer record in its two layouts: the fixed layout (the DBL at
// offset 281, side blocks at 433 and 2239, as the MO1 shape record has it)
// and the block layout (text lines, side blocks announced by markers).
// A side block is 801 cartesian points, delta-coded. Layout:
// docs/formats/tracer-records.md.
#include <optional>
#include <string>
#include <string_view>

#include "shape/tracer/DecodedShape.h"

namespace orv::shape::tracer {

constexpr size_t kQamBlockSize = 1604;
constexpr size_t kQamFirstBlock = 433;  // offsets from 0
constexpr size_t kQamSecondBlock = 2239;
constexpr size_t kQamFixedSize = kQamSecondBlock + kQamBlockSize;
constexpr int kQamPoints = 800;

// Where a block-layout record's side blocks begin (offsets from 0): the
// first byte after the "|03" that follows each marker; nullopt for a marker
// that does not occur, npos for one without "|03" behind it.
struct QamBlocks {
  std::optional<size_t> right, left, both;
};
// True when the record is in block layout ("QAM3D" first, or "BINAIRE").
bool isQamBlockLayout(std::string_view bytes);
QamBlocks findQamBlocks(std::string_view bytes);

// The shape of a record given as hexadecimal text. nullopt (and one
// "T2A.log" line) for text that is not hexadecimal, a record shorter than
// its blocks, or a block-layout record without a complete block.
std::optional<DecodedShape> decodeQam(std::string_view hex);

}  // namespace orv::shape::tracer
