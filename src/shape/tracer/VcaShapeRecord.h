#pragma once
// The VCA shape record decoder: the shape blocks of a VCA record (radius
// formats 1 to 5, and the program's own enciphered format 6) or its
// cartesian geometry block become the two polar shapes and the shape
// values. Layout: docs/formats/tracer-records.md.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "shape/tracer/DecodedShape.h"

namespace orv::shape::tracer {

// A point count above this is refused rather than sizing a working shape.
constexpr long long kMaxVcaPoints = 10000;

// Turns the enciphered bytes of a format-6 radius line into the plain text
// (Base64 of format-2 bytes); bufferLength is the size of the output the
// cipher is handed. nullopt after the function logged its failure.
using VcaDecipher =
    std::function<std::optional<std::string>(std::string_view cipherBytes, long long bufferLength)>;

struct VcaDecoded {
  // Set when the shapes and values are to be stored: every decoded record,
  // and the no-shape result, which is stored although the decoding fails.
  std::optional<DecodedShape> shape;
  bool ok = false;
};

// The record given as hexadecimal text; label opens a shape record
// ("TRCFMT", or "CRIBFMT" for the crib shape). A refused record logs one
// "T2A.log" line and stores nothing.
VcaDecoded decodeVca(std::string_view hex, std::string_view label, const VcaDecipher& decipher);
// The same for the record's bytes.
VcaDecoded decodeVcaRecord(std::string_view record, std::string_view label, const VcaDecipher& decipher);

}  // namespace orv::shape::tracer
