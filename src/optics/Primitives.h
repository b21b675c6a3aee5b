#pragma once
// Prescription, surface power and prism primitives shared by every lens
// calculation and by the order, pricing and format code.
#include <string_view>
#include <vector>

namespace orv::platform {
class FunctionRegistry;
}

namespace orv::optics {

// A point given as {angle in degrees, distance} in cartesian form.
struct Cartesian {
  double x = 0;
  double y = 0;
};
Cartesian polarToCartesian(double angleDeg, double distance);
// Distance and angle in [0, 360); axes within 0.0001 snap to 0/90/180/270.
void cartesianToPolar(double x, double y, double& distance, double& angleDeg);

// {sphere, cylinder, axis}, transposed to form "P" or "M" (empty: the other form).
std::vector<double> TRANSFORMCYLINDER(double sphere, double cylinder, double axis, std::string_view form);
// Radius (mm) <-> surface power (D) by 1000 (n - 1) / value.
double TRANSFORMVALUE(double value, double index, std::string_view mode);
double SWIVEL_AXE(double angle, std::string_view side, double swing, double range);
double MERIDIAN(double sphere, double cylinder, std::string_view mode, double lower, double upper);
void CALCCOMBPRISM(double prism1, double base1, double prism2, double base2, double* prism, double* base);

void registerPrimitiveFunctions(platform::FunctionRegistry& r);

}  // namespace orv::optics
