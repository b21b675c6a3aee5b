#pragma once
// One VCA job record in memory: a member per header label (unset until
// filled), the two sides it owns, and the two tracer converters it owns (the
// frame trace and the crib contours). Every record has sides and converters
// of its own.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "formats/vca/VCA_Side.h"
#include "formats/vca/VcaLabelTable.h"
#include "platform/ClassInfo.h"
#include "platform/Object.h"

namespace orv::shape::tracer {
class VQ_TracerConvert;
}

namespace orv::formats::vca {

class VCA_Header : public platform::Object {
  ORV_OBJECT(VCA_Header)
  // The sides link back to the header, so a header is only made by create().
  struct Key {
    explicit Key() = default;
  };

 public:
  explicit VCA_Header(Key) {}
  // A new record for the eyes in cSide ("B" when none is given; a given text
  // is kept as it is).
  static std::shared_ptr<VCA_Header> create(std::optional<std::string> cSide = std::nullopt);

  void init(std::optional<std::string> cSide = std::nullopt);
  const std::string& getVersion() const { return OMAV; }
  static const platform::ClassInfo& INITCLASS() { return staticClassInfo(); }
  // True for any member name of the class (control and label members).
  static bool isMember(std::string_view name);

  // Operations that later work fills, in declaration order: setOrder,
  // setProduction, setInitProduction, setIndividual, setDisposition, setNidek,
  // GenerateVCA, GenerateVCAShape, GenerateVCADrill, GenerateVCAThickness,
  // AnalyseVCA, AnalyseVCADrill, GetL3D, CopyFromVCA, EliminateNIL,
  // GetTagArray, CheckTag, PatchVarnoltDeo.

  std::shared_ptr<VCA_Side> oSideR;
  std::shared_ptr<VCA_Side> oSideL;
  std::shared_ptr<shape::tracer::VQ_TracerConvert> oTracerConvert;
  bool lForm = false;
  std::shared_ptr<shape::tracer::VQ_TracerConvert> oCribConvert;
  std::string cCRLF;
  std::string cAddParam;
  std::string cSide;
  VcaLabelValues labels{headerLabelTable()};

 private:
  // The record format's version: read through getVersion, set only by init.
  std::string OMAV;
};

}  // namespace orv::formats::vca
