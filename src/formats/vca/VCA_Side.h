#pragma once
// One lens side of a VCA job record: a member per side label (unset until
// filled), then the working members. Created only by its VCA_Header, which
// owns it; oVCA points back without owning.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "formats/vca/VcaLabelTable.h"
#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Value.h"

namespace orv::order {
class Order_Header;
}
namespace orv::catalogue {
class LensProduct;
}
namespace orv::individual {
class Individual_Header;
}

namespace orv::formats::vca {

class VCA_Header;
class ByName;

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

  // Fills the side's labels (and a few job-wide header labels) from the
  // order side of letter cSide, "R" or "L"; another letter writes nothing.
  // keepCyl writes the refraction as entered, otherwise in minus-cylinder
  // form; codeMode goes to every product-code lookup; product (may be null)
  // chooses the centration rules; serviceList lists the further component
  // codes as the service label. The frame-shape labels come from
  // setOrderShape (VcaSideShape.cpp).
  void setOrder(const order::Order_Header& oOrder, std::string_view cSide, bool lKeepCyl = false,
                std::string_view cCodeMode = "EXT", const catalogue::LensProduct* oProduct = nullptr,
                bool lServiceList = false);

  // Fills the labels from the production side "oSide" + cSide of a
  // production record (any object with the production members, read by
  // name), and POLAR and PHOTO of the header; nothing when that side is not
  // ordered. The switches keep the refraction, keep LNAM, keep SBOCIN/SBOCUP,
  // take the masks from the special memo and take SGOCIN/SGOCUP.
  void setProduction(const platform::Value& oProd, std::string_view cSide, bool lKeepRefraction = false,
                     bool lKeepLensName = false, bool lKeepSboc = false, bool lMasks = false,
                     bool lSgoc = false);
  // VQ_EXTINTERFACE from "_EXTINTERFACE" of the ordered side's cSpecial.
  void setInitProduction(const platform::Value& oInit, std::string_view cSide);
  // The individual parameters of side cSide; nothing for an empty type.
  void setIndividual(const individual::Individual_Header& oInd, std::string_view cSide);
  // Tint, coatings, UV, their names and the stock kind from the disposition
  // side's members named prefix + cKind (+ suffix), as they stand. cWhat
  // holding "OPTIONS" and/or "STOCKRX" chooses the parts.
  void setDisposition(const platform::Value& oDispSide, bool lCoat2 = false, std::string_view cKind = "REA",
                      bool lNames = true, std::string_view cWhat = "OPTIONS");
  // Appends a "_DEPARTMENT=" line per plan row (elements 2, 6 to 9) to
  // VQ_DEPARTMENT; lCurrentOnly keeps the rows marked CURR or NEXT.
  void setProdplan(const platform::Array& aPlan, std::string_view cSide, bool lCurrentOnly = false);
  // The lens-design service's XML answer for side cSide ("R": the Right
  // part, else Left). False, nothing written, without that part or its
  // Manufacturing element, or for text that is no acceptable XML.
  bool PatchVarnoltDeo(std::string_view answer, std::string_view cSide);

  VcaLabelValues labels{sideLabelTable()};
  std::weak_ptr<VCA_Header> oVCA;
  bool lCrib = false;
  platform::ArrayPtr aDrillHole;  // null while unset
  platform::ArrayPtr aSThk;

 private:
  void setCrib(const ByName& production, std::string_view side, const std::string& cribType);
  void setLensType();
  void setProductionRest(const ByName& production, std::string_view side, bool keepSboc, bool masks,
                         bool sgoc);
  void setOrderShape(const order::Order_Header& order, std::string_view side,
                     const catalogue::LensProduct* product);
};

}  // namespace orv::formats::vca
