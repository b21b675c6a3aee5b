#pragma once
// One lens side of a VCA job record: a member per side label (unset until
// filled), then the working members. Created only by its VCA_Header, which
// owns it; oVCA points back without owning.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "formats/vca/VcaLabelTable.h"
#include "platform/ClassInfo.h"
#include "platform/Object.h"
#include "platform/Value.h"

namespace orv::formats::vca {

class VCA_Header;

class VCA_Side : public platform::Object {
  ORV_OBJECT(VCA_Side)
 public:
  explicit VCA_Side(std::weak_ptr<VCA_Header> header) { init(std::move(header)); }

  void init(std::weak_ptr<VCA_Header> header);

  // True for any member name of the class (labels and working members).
  static bool isMember(std::string_view name);
  static const platform::ClassInfo& INITCLASS() { return staticClassInfo(); }

  // Appends one numbered message line to XSTATUS. A source object (with cRL,
  // nErrorNumb and GetErrorText, reached by name) replaces side, number and
  // text; number 0 adds nothing; an empty type is "W" above 0, else "E".
  void setXStatus(const platform::Value& oErr, double nErr, std::string_view cText, std::string_view cSide,
                  std::string_view cType = {});
  // The lines of XSTATUS as {side, number, text, type, ...}: at least four
  // texts, more when a text held ";". An empty type is "E" below 0 or above
  // 9999, else "W".
  std::vector<std::vector<std::string>> getXStatus() const;

  // The header's line end (CR LF when the header is gone).
  std::string lineEnd() const;
  std::shared_ptr<VCA_Header> header() const { return oVCA.lock(); }

  // Operations that later work fills, in declaration order: setOrder,
  // setProduction, setInitProduction (also spelt setinitProduction),
  // setIndividual, setDisposition, setProdplan, PatchVarnoltDeo.

  VcaLabelValues labels{sideLabelTable()};
  std::weak_ptr<VCA_Header> oVCA;
  bool lCrib = false;
  platform::ArrayPtr aDrillHole;  // null while unset
  platform::ArrayPtr aSThk;
};

}  // namespace orv::formats::vca
