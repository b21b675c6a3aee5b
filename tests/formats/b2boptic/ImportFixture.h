#pragma once
// Importing documents into a cleared order, with the settings a text gives,
// and what the import changed, as lines "object.member = value" compared
// with a freshly cleared order (R / L the order's sides, IR / IL the
// individual sides, I the individual header, F the shape header, FR / FL
// the shape sides, memo the address memo's text).
//
// Settings lines (also as XML comments "<!-- ... -->" at the start of a
// document):
//   ini LENS SECTION KEY=VALUE     MEROVANT.INI
//   ini IFACE SECTION KEY=VALUE    INTERFACE.INI
//   interface SECTION              the interface the import is called with
#include <string>
#include <vector>

#include "LensFixture.h"
#include "platform/RuntimeLog.h"

namespace orv::test {

class ImportFixture : public LensFixture {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Applies the settings lines of text (plain or in comments).
  void settings(const std::string& text);
  // Clears imported_, applies the document's own settings and imports it;
  // the reason the import refused it, empty when it was read.
  std::string import(const std::string& cXML, const std::string& cOrderXML = {});
  // The changes of imported_ against a cleared order, one line each, sorted
  // as the members are declared.
  std::string changes() const;
  // One value by its line's name ("R.nSphere"): texts as they are, numbers
  // shortest, logicals T or F, dates yyyymmdd.
  std::string field(const std::string& name) const { return fieldOf(*imported_, name); }
  static std::string fieldOf(const order::Order_Header& order, const std::string& name);

  std::shared_ptr<order::Order_Header> imported_;
  std::string interface_;
  // What the program logged since SetUp.
  std::vector<std::string> logged_;
  platform::RuntimeLogHook previousLog_;
};

// A document of the three parts of one item.
std::string b2bDocument(const std::string& header, const std::string& item, const std::string& pair = {});

}  // namespace orv::test
