#pragma once
// Surface tables for the table-driven sags: written through the dBase engine
// into the working folder and read back, or held in memory for small cases.
#include <functional>
#include <string>
#include <vector>

#include "data/RecordValue.h"
#include "platform/dbf/DbfTypes.h"
#include "platform/runtime/Value.h"

namespace orv::optics::test {

using Rows = std::vector<data::RecordRow>;

// name.DBF in the working folder with the fields and rows, read back as a SurfaceTable.
platform::Value dbfSurfaceTable(const std::string& name, const std::vector<platform::dbf::FieldInfo>& fields,
                                const Rows& rows);
platform::Value memorySurfaceTable(std::vector<std::string> fields, Rows rows);

// Sag table rows {Dia, Angle, Depth}: every 5 degrees, rings of 5 to maxDia mm
// and a centre sample, each sample's sag sag(angle, radius) stored as exp(sag / 10).
Rows sagRows(const std::function<double(double angle, double radius)>& sag, double maxDia = 60);
const std::vector<platform::dbf::FieldInfo>& sagFields();

double sphereSag(double radius, double r);

}  // namespace orv::optics::test
