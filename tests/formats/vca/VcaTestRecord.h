#pragma once
// Test helpers of the VCA writer: a record built from a small fixture text,
// and a checker of record text written from the public conventions of the
// data-communication standard (not from our writer).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "formats/vca/VCA_Header.h"
#include "platform/runtime/Value.h"

namespace orv::test::vca {

// n points at equal angle steps from 0 degrees, as {angle, radius} arrays.
platform::Array polarPoints(const std::vector<double>& radii);

// The radii of an ellipse of half axes a (across) and b (up) centred on
// (cx, cy), seen from the origin at n equal angle steps from 0 degrees: a
// trace whose own centre is not its box centre.
std::vector<double> ellipseRadii(int n, double cx, double cy, double a, double b);

// A record with a frame trace for both sides (lForm true) as the converter
// hands it out.
void setTrace(formats::vca::VCA_Header& h, const std::vector<double>& right, const std::vector<double>& left);

// A fixture, one instruction a line ("#" starts a comment):
//   side B                        the record's cSide
//   H LABEL=value                 header member; R / L the same for a side
//                                 ("#CRLF#" in a value is a line end)
//   trace R 25*350 24.5*10        frame trace radii (value*count repeats)
//   crib L 20*36                  crib contour of a side, sets its lCrib
//   thk R 2.35 2.4*35             thickness samples of a side
//   addparam ABC=1#CRLF#DEF=2
//   call kind=ORDER omav=0 params=1;12;B;F;E target=KIW join=1
//   tags REQ:F DO:F SPH:T _DIGIT:N TRCFMT:3;10;B
// and the text GenerateVCA writes for it.
std::string writeFixture(std::string_view fixture);

// The record a fixture builds and the arguments of its call, so that the same
// call can write another record.
struct WriterFixture {
  std::shared_ptr<formats::vca::VCA_Header> record;
  std::string kind, target;
  bool omav = true, join = false, tagsGiven = false;
  platform::ArrayPtr params;
  formats::vca::VcaTagSet tags;
  std::string write(formats::vca::VCA_Header& h) const;
};
WriterFixture readFixture(std::string_view fixture);

// Empty when the text keeps the conventions; otherwise what is wrong, one
// finding a line: every line "LABEL=value" ended by CR LF, one "DO=" line,
// "OMAV=" first when omavFirst, at most a right and a left value in the
// refraction labels, shape format lines with their field counts and radius
// data that matches the count, no raw reserved byte in a binary line.
std::string checkRecordText(std::string_view text, bool omavFirst);

}  // namespace orv::test::vca
