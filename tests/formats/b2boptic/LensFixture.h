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
//   document version=1.2.3 format=INTERNAL points=36 read=F section=B2B
//            file=OUT.XML
//                      writes the whole document instead of one element;
//                      keys left out keep the call's defaults
//   append FILE text   a line (CR LF) added to a file of the working folder
//                      ("UTF8.TXT")
//   ini USER ...       also: a key of USER.INI
// Values take the member's type: logicals T or F, numbers, texts, lists of
// numbers as v1;v2; "\xNN" writes a byte.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "catalogue/SampleCatalogue.h"
#include "formats/b2boptic/B2bDocument.h"
#include "formats/b2boptic/B2bLensElement.h"
#include "order/Order_Header.h"
#include "platform/Clock.h"

namespace orv::test {

class LensFixture : public SampleDbfCatalogue {
 protected:
  void SetUp() override;

  // Builds the order the text describes and writes the called side's element.
  std::string run(const std::string& fixture);
  // A cleared order, empty settings files and the call's defaults, for the
  // next row of a table.
  void reset();

  std::shared_ptr<order::Order_Header> order_;
  formats::b2boptic::LensElementCall call_;
  std::string side_ = "R";
  std::string encoding_ = "UTF-8";  // what the interface declares
  // A document instead of an element, and what writing it gave.
  bool document_ = false;
  formats::b2boptic::DocumentCall documentCall_;
  formats::b2boptic::DocumentWritten written_;
  // Documents carry today's date and time.
  std::unique_ptr<platform::ScopedClock> clock_;
  // MEROVANT.INI keys the text set, so reset() can take them back.
  std::vector<std::pair<std::string, std::string>> lensKeys_;
};

// The element inside a minimal document, declared in the encoding.
std::string wrappedDocument(const std::string& element, const std::string& encoding);

}  // namespace orv::test
