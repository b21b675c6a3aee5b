#pragma once
// Spherical sag and radius, spectacle magnification and its inverse.
namespace orv::platform {
class FunctionRegistry;
}

namespace orv::optics {

// Radius of the sphere through the vertex with depth `sag` at distance h; 0 when either is 0.
double GETRADFROMSAG(double sag, double h);
// r - sqrt(r^2 - h^2); 0 when r or h is 0 or h lies beyond the sphere.
double GETSAGFROMRAD(double radius, double h);
// Magnification in percent; 0 where a factor cannot be formed (zero denominator or index).
double CALCMAG(double power, double distance, double frontPower, double index, double thickness);
// Centre thickness giving `magnification`; 0 where it cannot be formed.
double CALCMAGTHK(double power, double distance, double frontPower, double index, double magnification);

void registerSphereSagFunctions(platform::FunctionRegistry& r);

}  // namespace orv::optics
