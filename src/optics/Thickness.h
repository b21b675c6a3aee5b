#pragma once
// Thickness of one lens at one polar point: centre thickness less the front
// sag, plus the back sag, less the wedge of a generated prism.
#include <string_view>

#include "optics/LensDescription.h"
#include "optics/SurfaceSag.h"
#include "platform/runtime/Value.h"

namespace orv::platform {
class FunctionRegistry;
}

namespace orv::optics {

struct Sags {
  double front = 0;
  double back = 0;
  double prism = 0;
};

// On a lens read once; `sags` is filled unless a sag failed.
double lensThickness(const LensDescription& lens, double angle, double distance, const SagContext& ctx,
                     const platform::Value& backSurf, Sags& sags);

double LTHICK(const platform::Value& calcIni, std::string_view mode, std::string_view side,
              const platform::Array& point, const platform::Value& job, const platform::Value& backSurf,
              platform::Array& sags, const platform::Value& frontTab);

void registerThicknessFunctions(platform::FunctionRegistry& r);

}  // namespace orv::optics
