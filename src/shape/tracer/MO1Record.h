#pragma once
// The MO1 shape record: 4627 bytes of fixed-width ASCII fields around two
// side blocks of 1806 bytes, in the fixed layout of the QAM tracer record.
// Layout: docs/formats/tracer-records.md. VQ_TracerConvert::CreateMO1
// gathers the shape and calls the writer.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Clock.h"
#include "platform/runtime/Value.h"
#include "shape/geometry/PolarShape.h"
#include "shape/tracer/DecodedShape.h"

namespace orv::shape::tracer {

constexpr size_t kMO1RecordSize = 4627;
constexpr size_t kMO1SlotSize = 1806;
constexpr int kMO1ShapePoints = 36;
constexpr int kMO1BlockPoints = 801;

// A slot from 801 points {x, y} in mm, the first absolute and each further
// one the difference to the point before: 16-bit first x, 800 byte steps,
// the same for y, then zeros. Values in whole hundredths rounded down; what
// does not fit is clipped (a clipped step passes on what it could not take).
std::string mo1SideBlock(const std::vector<geometry::CartesianPoint>& points, bool& clipped);

// The two slots copied from a QAM tracer record (bytes): the marked blocks
// of the block layout, the blocks at offsets 433 and 2239 of the fixed
// layout; an unfilled or cut slot is filled up with zero bytes.
std::array<std::string, 2> mo1QamSlots(std::string_view record);

struct MO1Input {
  geometry::PolarShape right;  // 36 points at 0, 10, ... 350 degrees
  ShapeData data{};
  const platform::Array* table = nullptr;  // the 16 header rows {right, left}; nullptr or empty: defaults
  std::array<std::string, 2> slots;        // kMO1SlotSize bytes each
  platform::LocalTime now;
};

// The record's bytes. A value that does not fit its field is fitted to the
// field's width (digits zero-padded, clipped to the largest value) and
// reported in clipped; every field keeps its offset.
std::string writeMO1(const MO1Input& input, bool& clipped);

}  // namespace orv::shape::tracer
