#pragma once
// The Fuji tracer record ("FJINAT"), 19264 bytes: the record kind, two
// blocks of 4800 radii in micrometres (right, left) and a trailer with the
// centre distance and the frame curves. Layout:
// docs/formats/tracer-records.md.
#include <optional>
#include <string_view>

#include "shape/tracer/DecodedShape.h"

namespace orv::shape::tracer {

constexpr size_t kFujiRecordSize = 19264;
constexpr size_t kFujiBlockSize = 9600;

// A radius block as a shape: one point per two bytes (a missing second byte
// reads as 0), the first at 90 degrees, each further one 0.075 degrees on,
// the angle a running sum taken back below 360; sorted by angle, points of
// equal angle in block order.
geometry::PolarShape fujiShape(std::string_view block);

// The shape of a record given as hexadecimal text. A shorter record is read
// as far as it goes: each block holds what the record provides, trailer
// values missing read 0. nullopt (and one "T2A.log" line) for text that is
// not hexadecimal or a record that gives neither side a point (a block of
// 9600 zero bytes is a side not traced).
std::optional<DecodedShape> decodeFuji(std::string_view hex);

}  // namespace orv::shape::tracer
