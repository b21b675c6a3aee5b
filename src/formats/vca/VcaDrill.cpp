// Drill-hole lines of VCA_Header: the line forms are the shape geometry's;
// the record adds its sides, its line end and its traced shape.
#include "formats/vca/VCA_Header.h"
#include "shape/geometry/DrillLines.h"
#include "shape/tracer/VQ_TracerConvert.h"

namespace orv::formats::vca {

using platform::Array;
using platform::Value;
namespace geo = shape::geometry;

namespace {

// The points a drill line's edge reference is measured on.
constexpr int kEdgePoints = 720;

geo::PolarShape polar(const Array& points) {
  std::optional<geo::PolarShape> s = geo::shapeFrom(Value(std::make_shared<Array>(points)));
  return s ? std::move(*s) : geo::PolarShape{};
}

}  // namespace

std::string VCA_Header::GenerateVCADrill(std::string_view cLabel, const geo::DrillList& right,
                                         const geo::DrillList& left) const {
  // A number wider than its field is written in full: a receiver gets the
  // value, never a clipped one.
  return geo::drillLines(cLabel.empty() ? "DRILLE" : cLabel, right, left, cSide, cCRLF, false);
}

geo::DrillPair VCA_Header::AnalyseVCADrill(std::string_view text) const {
  // The text is read in place unless its placeholders need this record's line end.
  std::string replaced;
  std::string_view own = text;
  if (cCRLF != "\r\n" && text.find("#CRLF#") != std::string_view::npos) {
    // The geometry reader ends placeholder lines with CR LF; this record's own line end comes first.
    replaced = std::string(text);
    for (std::size_t at; (at = replaced.find("#CRLF#")) != std::string::npos;) replaced.replace(at, 6, cCRLF);
    own = replaced;
  }
  // Every reference is measured on the traced shape: even a box-centre hole
  // moves into the shape's own frame when the shape's centre is not its box
  // centre.
  if (!lForm || !oTracerConvert) return geo::readDrillLines(own);
  Array right, left;
  oTracerConvert->Convert("ARR", "0", kEdgePoints, right, left);
  const geo::DrillReferenceShapes shapes = geo::drillReferenceShapes(polar(right), polar(left));
  return geo::readDrillLines(own, &shapes);
}

}  // namespace orv::formats::vca
