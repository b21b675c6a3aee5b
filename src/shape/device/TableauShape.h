#pragma once
// The shape arithmetic of the digitiser window, free of widgets: pen pixels
// to millimetres, the outline of 360 degrees (gaps, centring, smoothing,
// rescaling to an entered box, turning), the drill holes that follow its
// edge, and the four-digit text handed to the tracer thread.
#include <optional>
#include <string>
#include <vector>

#include "shape/device/TableauScale.h"
#include "shape/geometry/PolarShape.h"

namespace orv::shape::device {

using geometry::CartesianPoint;
using geometry::PolarShape;

// Farther than this from the centre (mm) a pen position or point is dropped.
constexpr double kTableauMaxRadius = 40.0;

// A pen position in the shape area: millimetres (2 decimals, x with the
// horizontal correction) and the corrected screen x it is drawn at.
struct PenPoint {
  double x = 0;
  double y = 0;
  int screenX = 0;
};
PenPoint penPoint(ScreenPoint p, ScreenPoint center, double scaleShape, double scaleHori);
int correctedScreenX(int x, int centerX, double scaleHori);

// The 0-based degree an angle is stored at: rounded halves up, 360 is 0.
int degreeIndex(double angle);

// The empty outline: 360 points at whole degrees, radius 0.
PolarShape emptyOutline();

// Fills the degrees of radius 0 between samples; an outline without any
// sample stays empty.
void completeOutline(PolarShape& shape);
// Moves the box centre onto the origin and completes the degrees again;
// returns the offset moved (none when both parts are 0).
CartesianPoint centreOutline(PolarShape& shape);

// The smoothing level {cut-off in thousandths, neighbours each side}.
struct SmoothLevel {
  double cutOff = 0;
  double neighbours = 0;
};
// Low-pass over the radii (periodic); level {0, 0} changes nothing. False
// when the filter refused, the outline unchanged.
bool smoothOutline(PolarShape& shape, SmoothLevel level);

// The box width and height (BOX "X" and "Y").
double boxWidth(const PolarShape& shape);
double boxHeight(const PolarShape& shape);

// A drill hole in mm from the centred outline's centre, y up. Inside the
// window it also carries its lens side and edge distance.
struct TableauHole {
  double startX = 0, startY = 0, endX = 0, endY = 0;
  double diameter = 1, depth = 0, thickness = 1.8;
  std::string side;                // "N" or "T" once measured
  std::optional<double> edgeDist;  // start x minus the edge's x at its height
};

// Records side and edge distance of the holes (all of them, or only the
// one at index `only`) against the outline, measured for side "R" or "L".
void measureHoles(const PolarShape& outline, std::vector<TableauHole>& holes, std::string_view side = "R",
                  std::optional<size_t> only = std::nullopt);
// Moves each hole horizontally back to its recorded edge distance.
void moveHoles(const PolarShape& outline, std::vector<TableauHole>& holes);
// Turns every hole's start and end by `degrees` about the centre.
void rotateHoles(std::vector<TableauHole>& holes, double degrees);

// Adds a turn to the rotation (whole degrees within +-15); the part below a
// whole degree stays in `pending`. True when a step was applied.
bool turnRotation(double& rotation, double& pending, double delta);

// Rebuilds the shown outline from the centred one at box width x height:
// holes are rebuilt from `placed`, turned and moved with it. nullopt (holes
// untouched) for an empty outline or a box or entry without extent.
struct Scaled {
  PolarShape outline;
  std::vector<TableauHole> holes;
};
std::optional<Scaled> scaleOutline(const PolarShape& centred, double width, double height, SmoothLevel level,
                                   double rotation, bool rotateAfter, const std::vector<TableauHole>& placed);

// The box entry, "," read as "."; nullopt for text that is no number.
std::optional<double> boxEntry(std::string_view text);

// Groups of four digits, radius in hundredths; a radius beyond 99.99 is
// written 9999 with a "T2A.log" line.
std::string tableauDigits(const PolarShape& shape);
// The text handed over: resampled to `points`, mirrored for the left side.
// nullopt when the resampling did not give `points` points.
std::optional<std::string> tableauTracerText(const PolarShape& shown, int points, bool left);

}  // namespace orv::shape::device
