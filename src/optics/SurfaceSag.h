#pragma once
// Front and back surface sags at one polar point, in millimetres along the
// optical axis; results of -1000 and below are failure codes.
#include <optional>
#include <string_view>

#include "optics/LensDescription.h"
#include "platform/runtime/Value.h"

namespace orv::platform {
class FunctionRegistry;
}

namespace orv::optics {

// What the table-driven front surfaces need of the caller, handed through unchanged.
struct SagContext {
  const platform::Value* calcIni = nullptr;
  const platform::Value* job = nullptr;
  const platform::Value* frontTab = nullptr;
  std::string_view side = "R";
  // PROG_INTPOL read once by loops over many points; unset, each progressive sag reads it.
  std::optional<bool> radialExtension = std::nullopt;
};

double frontSag(const FrontSurface& f, double angle, double distance, const SagContext& ctx);
double backSag(const BackSurface& b, double angle, double distance, const platform::Value& backSurf);

double SAG_1(const platform::Value& calcIni, std::string_view kind, std::string_view variant,
             const platform::Array& point, double radius, double percent, const platform::Value& job,
             const platform::Value& frontTab, std::string_view side, double axis);
double SAG_2(std::string_view kind, const platform::Value& variant, const platform::Array& point,
             double index, double baseCurve, double crossCurve, double axis, const platform::Value& backSurf,
             const platform::Value& side);

void registerSurfaceSagFunctions(platform::FunctionRegistry& r);

}  // namespace orv::optics
