#pragma once
// An order in memory, built from a small text, whose side writes its lens
// element; the sample catalogue (supplier LUM) is imported into DBF tables.
//
// One instruction a line ("#" starts a comment):
//   call version=1.5.0 format=QAY read=F mode=EXT side=L section=B2B
//                      the call (defaults: 1.5.0, "", T, INT, R, no section)
//   ini FILE SECTION KEY=VALUE
//                      a setting: FILE "IFACE" the interface settings handed
//                      to the call, "LENS" the program's MEROVANT.INI, "ORDER"
//                      the order's own settings object
//   O member=value     order member; R / L an order side, F the shape header,
//                      FR / FL a shape side, I the individual header, IR / IL
//                      an individual side
//   code R c type ext  a component after the lens (slot 1 with type "01")
//   drill R v1;...;v7  a drill hole of a shape side
// Values take the member's type: logicals T or F, numbers, texts; "\xNN"
// writes a byte.
#include <memory>
#include <string>

#include "catalogue/SampleCatalogue.h"
#include "formats/b2boptic/B2bLensElement.h"
#include "order/Order_Header.h"

namespace orv::test {

class LensFixture : public SampleDbfCatalogue {
 protected:
  void SetUp() override;

  // Builds the order the text describes and writes the called side's element.
  std::string run(const std::string& fixture);

  std::shared_ptr<order::Order_Header> order_;
  formats::b2boptic::LensElementCall call_;
  std::string side_ = "R";
  std::string encoding_ = "UTF-8";  // what the interface declares
};

// The element inside a minimal document, declared in the encoding.
std::string wrappedDocument(const std::string& element, const std::string& encoding);

}  // namespace orv::test
