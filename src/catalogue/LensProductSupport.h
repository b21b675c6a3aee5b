#pragma once
// Small helpers shared by the LensProduct sources: settings, array
// building and the catalogue's text-as-number rules.
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/RecordObject.h"
#include "data/RecordValue.h"
#include "platform/runtime/Value.h"

namespace orv::config {
class TIniFile;
}

namespace orv::catalogue {
class LensProduct;
}

namespace orv::catalogue::lensdetail {

std::vector<std::string> lensIniArray(std::string_view section, std::string_view key,
                                      std::string_view def = "");

platform::ArrayPtr newArray();
platform::ArrayPtr pair(double x, double y);
platform::ArrayPtr texts(std::initializer_list<std::string> items);
// A copy of an array value (its own elements, not shared); NIL stays NIL.
platform::Value copyOf(const platform::Value& v);
platform::ArrayPtr copyArray(const platform::ArrayPtr& a);
// Element i (from 1) of an array row as text; "" when missing or not text.
std::string at(const platform::Array& row, std::size_t i);
std::string at(const platform::Value& row, std::size_t i);

// A decentred single-vision blank without an optical-centre offset of its
// own ("7065" in its first range): the optical centre lies half the
// difference of the two diameters off, mirrored for a left lens; with the
// fitting-cross reference the fitting point too, at its height.
void blankDecentration(LensProduct& p, const std::string& diam, double fittingHeight);

// The individual type of a lens type as the installation's list of
// individual types (INDIVIDUAL.INI) names it: the type with its
// private-label code when listed so, else the type alone ("ZOR" of a sport
// lens whatever its label), else none.
std::string individualType(const std::string& individual, const std::string& label);

// Record values as the catalogue holds them.
std::string text(const data::RecordPtr& r, std::string_view field);
std::string text(const data::RecordValue& v);
double number(std::string_view text);
platform::Value toValue(const data::RecordValue& v);
platform::ArrayPtr rowToArray(const data::RecordRow& row);

}  // namespace orv::catalogue::lensdetail
