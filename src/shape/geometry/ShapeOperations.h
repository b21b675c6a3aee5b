#pragma once
// Plain operations on a polar shape: polar/cartesian conversion, mirroring,
// moving, centring, scaling and rotating. Moves and scalings end by
// resampling into the normal form with the input's point count; mirroring
// and rotating only sort again.
#include <string_view>

#include "shape/geometry/PolarShape.h"

namespace orv::platform {
class FunctionRegistry;
}

namespace orv::shape::geometry {

// Below this (mm) a coordinate counts as on the axis.
constexpr double kAxisTolerance = 0.0001;

CartesianPoint toCartesian(PolarPoint p);
// The angle always lies in [0, 360).
PolarPoint toPolar(CartesianPoint c);

// Mode "P2K" sets x and y from radius and angle, "K2P" (also an empty view
// given by a caller that passed none) radius and angle from x and y; any
// other mode changes nothing.
void TRANSFORMCOORDINATES(double& x, double& y, double& radius, double& angle, std::string_view mode = "K2P");

// Axis "X" or "Y"; another axis only sorts, an empty axis or shape does nothing.
void MirrorShape(PolarShape& shape, std::string_view axis = "Y");
// Expresses the shape about the point (dx, dy) of its old coordinates.
void DecenterShape(PolarShape& shape, double dx, double dy);
// Moves the boxing centre to the origin; returns the former centre.
CartesianPoint CENTERSHAPE(PolarShape& shape);
// Modes "X0", "Y0" (whole width or height), "X1", "X2", "Y1", "Y2" (one
// half, new distance of its extreme from the centre). An empty shape, a zero
// size or extreme to divide by, or another mode leave the shape unchanged.
void SCALESHAPE(PolarShape& shape, std::string_view mode, double newSize, bool keepCentre = true);
// "CW" turns clockwise, any other direction anticlockwise.
void RotateShape(PolarShape& shape, std::string_view direction, double degrees);

void registerShapeOperationFunctions(platform::FunctionRegistry& registry);

}  // namespace orv::shape::geometry
