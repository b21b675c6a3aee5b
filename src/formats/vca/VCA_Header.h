#pragma once
// One VCA job record in memory: a member per header label (unset until
// filled), the two sides it owns, and the two tracer converters it owns (the
// frame trace and the crib contours). Every record has sides and converters
// of its own.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "formats/vca/VCA_Side.h"
#include "formats/vca/VcaLabelTable.h"
#include "formats/vca/VcaTagSet.h"
#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/Object.h"
#include "shape/geometry/DrillHoles.h"

namespace orv::shape::tracer {
class VQ_TracerConvert;
}
namespace orv::individual {
class Individual_Header;
}

namespace orv::platform {
class FieldCheck;
}  // namespace orv::platform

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

  // Fills the record from an order: the order's own labels, the eyes
  // (cSide "B", "R", "L" or "N" by the sides' lOrder), each ordered side
  // through its setOrder (right first) and the frame shape. 0 when done or
  // when no side is ordered; -1 when the order's trace cannot be taken.
  int setOrder(const order::Order_Header& oOrder, bool lKeepCyl = false,
               const catalogue::LensProduct* oProductR = nullptr,
               const catalogue::LensProduct* oProductL = nullptr, std::string_view cCodeMode = "EXT",
               bool lServiceList = false);

  // Fills the record from a Nidek tracer block in its network form (raw
  // bytes; cMode exactly "LAN"): shape, boxing, drill holes, material,
  // frame and edge type, polish, distances, size, lens type, bevel, pins
  // and the extension's bevel and groove. False, with nothing written, for
  // another mode or a block too short for its fixed fields. log, when
  // given, receives the block and the drill text (level 4).
  using NidekLog = std::function<void(std::string_view text, int level)>;
  bool setNidek(std::string_view block, std::string_view cMode, const NidekLog& log = {});

  // Fills the record from a production record (read by member name):
  // VQ_EID, the job tray, crib and mode labels, the block system, the DLP
  // memo tag and DOFBLK on both sides, the eyes by the sides' lOrder, then
  // each ordered side's setProduction with the five switches.
  void setProduction(const platform::Value& oProd, bool lKeepRefraction = false, bool lKeepLensName = false,
                     bool lKeepSboc = false, bool lMasks = false, bool lSgoc = false);
  // The ordered sides of initial production data; cSide stays.
  void setInitProduction(const platform::Value& oInit);
  // The sides in cSide ("B", "R", "L"), when the record has a type.
  void setIndividual(const individual::Individual_Header& oInd);
  // The sides in cSide, each with the disposition record's side object.
  void setDisposition(const platform::Value& oDisp, bool lCoat2 = false, std::string_view cKind = "REA",
                      bool lNames = true, std::string_view cWhat = "OPTIONS");

  // Reads record text into the record (VcaReader.cpp) and returns the label
  // set of what it read: {label as written, true for a side label}. Modes
  // "WEQ", "XAF" and "JOQ" change the reading; keepDrill keeps a side's
  // holes unless the text brings some. Keeps no state outside the record.
  VcaTagSet AnalyseVCA(std::string_view text, std::string_view mode = {}, bool keepDrill = false);

  // Drill lines (VcaDrill.cpp): "DRILLE" (an empty label too) or "DRILL"
  // lines of the sides in cSide, right first.
  std::string GenerateVCADrill(std::string_view cLabel, const shape::geometry::DrillList& right,
                               const shape::geometry::DrillList& left) const;
  // The holes of every drill line of a record text; with a frame trace
  // (lForm) holes given from the box or the shape edge are converted on it.
  shape::geometry::DrillPair AnalyseVCADrill(std::string_view text) const;

  // The record text (VcaWriter.cpp). aTag, when given and not empty, is the
  // label set and is changed in place as callers expect (private labels get
  // "VQ" in front, a "DO" entry may come first, shape entries get their
  // parameters); otherwise cKind chooses the set, "" or "ALL" every member.
  // aShapeParam null or empty: 1, 360, cSide, "F", "E".
  std::string GenerateVCA(VcaTagSet* aTag = nullptr, std::string_view cKind = {}, bool lOMAV = true,
                          const platform::ArrayPtr& aShapeParam = nullptr, std::string_view cTarget = {},
                          bool lJoinLDPATH = false);
  // The shape block of both shapes (arrays of {angle, radius}); params as
  // the label entry holds them (NIL for the defaults).
  std::string GenerateVCAShape(const platform::Array& right, const platform::Array& left,
                               const platform::Value& params = {}, std::string_view label = "TRCFMT") const;
  // The thickness block of the sides in cSide ("B", "R", "L") that hold
  // thickness samples.
  std::string GenerateVCAThickness(std::string_view side = "B") const;
  struct L3DPoint {
    double angle = 0, distance = 0, height1 = 0, height2 = 0;
    bool operator==(const L3DPoint&) const = default;
  };
  struct L3DPoints {
    std::vector<L3DPoint> right, left;
  };
  // The 3D lens points held in both sides' VQ_L3D lines.
  L3DPoints GetL3D() const;

  // Record utilities (VcaRecordUtils.cpp).
  void CopyFromVCA(const VCA_Header& source);
  // Every unset label member of the header and both sides becomes "".
  void EliminateNIL();
  // The label set of a record kind; shapeParam null means 1, 360, cSide, "F".
  VcaTagSet GetTagArray(std::string_view cKind, const platform::ArrayPtr& shapeParam = nullptr) const;
  // Whether a member of the header ("B") or a side ("R", "L") holds a value
  // (testContent) or is set at all; names holding "TEXT_1" are always tested
  // for being set.
  bool CheckTag(std::string_view name, std::string_view side = "B", bool testContent = true) const;
  bool PatchVarnoltDeo(const std::string& answer, std::string_view sides);

  std::shared_ptr<VCA_Side> oSideR;
  std::shared_ptr<VCA_Side> oSideL;
  std::shared_ptr<shape::tracer::VQ_TracerConvert> oTracerConvert;
  bool lForm = false;
  std::shared_ptr<shape::tracer::VQ_TracerConvert> oCribConvert;
  std::string cCRLF;
  std::string cAddParam;
  std::string cSide;
  VcaLabelValues labels{headerLabelTable()};

  // The first value setOrder or setProduction refused (platform::FieldCheck:
  // label and value); while it is set GenerateVCA writes no record and
  // refuses it into its caller's check. init clears it.
  const std::string& refusal() const { return refused_; }
  // Keeps the first refusal of check for GenerateVCA and hands it on to
  // the enclosing check (a side filled alone by name notes its own here).
  void keepRefusal(const platform::FieldCheck& check);

 private:
  int fillOrder(const order::Order_Header& oOrder, bool lKeepCyl, const catalogue::LensProduct* oProductR,
                const catalogue::LensProduct* oProductL, std::string_view cCodeMode, bool lServiceList);
  void fillProduction(const platform::Value& oProd, bool lKeepRefraction, bool lKeepLensName, bool lKeepSboc,
                      bool lMasks, bool lSgoc);
  std::string refused_;
  // The record format's version: read through getVersion, set only by init.
  std::string OMAV;
};

}  // namespace orv::formats::vca
