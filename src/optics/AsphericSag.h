#pragma once
// Aspheric front sag from the design's parameter table: a power series in
// the diameter (form S), a conic with polynomial terms (E), and a conic or a
// sphere inside a junction circle continued outside it (X, Y, Z). Results of
// -1060 and below are failure codes.
#include <string_view>

#include "platform/runtime/Value.h"

namespace orv::platform {
class FunctionRegistry;
}

namespace orv::optics {

// A coefficient text: mantissa "E" exponent (1.5E-05), or a plain number.
double coefficientValue(const platform::Value& v);

double GETASPHSAG(const platform::Value& calcIni, const platform::Array& point, const platform::Value& job,
                  std::string_view side, const platform::Value& frontTab);

void registerAsphericSagFunctions(platform::FunctionRegistry& r);

}  // namespace orv::optics
