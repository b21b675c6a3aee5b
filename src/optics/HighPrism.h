#pragma once
// A lens with a large prism is passed obliquely: the back surface acts with a
// different power in the tangential fan ("TAN") than across it ("SAG"), and a
// lensmeter reads other values than the paraxial ones. Coddington's equations
// for oblique refraction at one surface; metres, dioptres and radians.
#include <string_view>

#include "platform/runtime/Value.h"

namespace orv::platform {
class FunctionRegistry;
}

namespace orv::optics {

// The flat back surface of HIGHPRISMBACK, standing for an infinite radius.
inline constexpr double kFlatRadius = 999999999.0;
// The ray misses the back sphere, or no ray leaves the lens.
inline constexpr double kRayMissed = -1199.0;
// HIGHPRISMSCHIEF could not combine the two sphero-cylinders.
inline constexpr double kNoCombination = -1400.0;

// The deviation of a prism given in prism dioptres, and the angle of
// incidence at the back surface of a prism lens whose ray leaves at delta + alpha.
double prismDeviation(double prism);
double prismIncidence(double delta, double index);

double HIGHPRISMD2PRV(double f1, double f2, double a1, double a2, std::string_view mode);
double HIGHPRISMCYLAX(double f1, double f2, double a1, double a2);
double HIGHPRISMBACK(double t, double n, double f1, double fv);
double HIGHPRISMBACKVERTEXPOWER(double r1, double n, double t, double alpha, double delta, double f2,
                                std::string_view mode);
// S, C and A are left as they are when the result is kNoCombination.
double HIGHPRISMSCHIEF(double s1, double c1, double a1, double s2, double c2, double a2, double& s, double& c,
                       double& a);
double HIGHPRISMGAUSSBACK(double r2, double r1, double n, double d, double* s);
double HIGHPRISMINSPRVM(double alpha, double r2, double n, double t, double* beta, double* epsilon);
double HIGHPRISMINSTHK(double beta, double r2, double t);
bool HIGHPRISMINSVALUES(const platform::Value& job, std::string_view side, const platform::Value& log);
bool HIGHPRISMASTI(const platform::Value& ini, const platform::Value& job, std::string_view side,
                   const platform::Value& log);

void registerHighPrismFunctions(platform::FunctionRegistry& r);

}  // namespace orv::optics
