#pragma once
// One lens of an order: product codes, refraction, geometry, tint,
// centration, components, texts, prices, engraving and production marks.
// Other areas read and fill the members by name, so the names are part of
// the interface.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "config/Memofield.h"
#include "data/RecordValue.h"
#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Value.h"

namespace orv::data {
class WalkWatch;
}
namespace orv::individual {
class Individual_Side;
}
namespace orv::shape::records {
class Form_Side;
}
namespace orv::shape::tracer {
class VQ_TracerConvert;
}

namespace orv::order {

class Order_Header;
namespace ordersql {
class RowBatch;
}
namespace orderdbf {
class RecordBatch;
}
using individual::Individual_Side;
using shape::records::Form_Side;
using shape::tracer::VQ_TracerConvert;

class Order_Side : public platform::Object {
  ORV_OBJECT(Order_Side)
 public:
  static constexpr int kSlots = 20;  // component slots, slot 1 the lens

  Order_Side() : oMemoSpecial(std::make_shared<config::Memofield>()) {}
  explicit Order_Side(const std::shared_ptr<Order_Header>& order) { init(order); }

  void init(const std::shared_ptr<Order_Header>& order);
  // Needs the owning order's shape and individual objects.
  void clear(const std::string& side);
  void setVar(const Order_Side& source);
  std::shared_ptr<Order_Header> order() const { return oOrder.lock(); }
  // Puts a component row {code, type, extended code} into the first free
  // slot behind the lens row. False when all slots are taken: the row is
  // dropped, and the order logs that once.
  bool appendComponentRow(platform::Value row);

  // Writes the side's rows inside the order's open transaction.
  int write_SQL_Order(bool lExisting, bool lSkipComponents);
  // The same, with the rows of a new order gathered into the batch (sent by
  // the caller) instead of inserted one by one.
  int write_SQL_Order(bool lExisting, bool lSkipComponents, ordersql::RowBatch* batch);
  // Re-stores the shape values of a stored side.
  int write_SQL_Shape();
  // Fills the side from the order's rows (lens properties, shapes, components,
  // individual values), picking its own by side letter.
  int readfast_SQL_Order(const data::RecordRows& props, const data::RecordRows& shapes,
                         const data::RecordRows& components, const data::RecordRows& individual,
                         bool shapeFromProduction = false);
  // Reads the side's own rows through the order's table objects.
  int read_SQL_Order(const std::string& ordNumb);
  // The same from rows the order's table objects read for both sides
  // (fetchArray: columns in table order), picking its own by side letter.
  int read_SQL_Order(const data::RecordRows& props, const data::RecordRows& shapes,
                     const data::RecordRows& components);

  // The shape's drill holes of this side as both order stores keep them:
  // the VCA drill form, with the side's drill text taken when the shape has
  // no hole; nullopt when a hole holds what cannot be written.
  std::optional<std::string> storedDrill() const;
  // A stored drill text back into the shape's holes and the drill minimum
  // thickness; an empty text leaves both as they are.
  void loadStoredDrill(std::string_view stored);

  // DBF storage (dbf/). read returns 0; write 0 or -1 when a record is
  // locked elsewhere.
  int read_DBF_Order(const std::string& ordNumb, bool lArchive = false);
  int write_DBF_Order(bool lReplace = false, bool lArchive = false);
  // The same, with the records a new order appends gathered into the batch
  // (appended by the caller) instead of appended one by one.
  int write_DBF_Order(bool lReplace, bool lArchive, orderdbf::RecordBatch* batch);
  bool delete_DBF_Order(const std::string& ordNumb, bool lUpdate = false, bool lArchive = false);
  bool update_DBF_Order(const std::string& ordNumb, bool lArchive = false);
  // -1 when a catalogue table could not be read whole: aProd and aPrice
  // stay empty and cPriceError says why in the user's words.
  int getPrice_ZU6_DBF();
  int setPrice_SQL();
  std::string cPriceError;

  // Identity and links.
  std::weak_ptr<Order_Header> oOrder;  // back reference; the order owns the side
  std::string cRL;
  bool lOrder = false;
  double nQuant = 0;
  std::shared_ptr<Individual_Side> oIndividSide;
  std::shared_ptr<Form_Side> oFormSide;
  std::string cOrdnumbS;
  // Product and component codes.
  std::string cStock, cMaterial, cLGroup, cMat_Ext, cGroup_Ext, cLIndex;
  std::string cCode1, cCode2, cCode3, cCode4, cCode5;
  double nDM = 0;
  std::string cGlas, cFarb, cAbso, cEnts, cGruv, cSond;
  platform::ArrayPtr aCode;  // 20 slots; a filled slot {code, type, extended code}, an empty one NIL
  platform::ArrayPtr aProdText;
  platform::ArrayPtr aCompText;
  // Refraction.
  double nSphere = 0, nCylinder = 0;
  std::string cAxis;
  double nAddition = 0, nPrism1 = 0;
  std::string cBase1;
  double nPrism2 = 0;
  std::string cBase2;
  bool lSphere = true;
  // Lens geometry, tint and centration.
  std::shared_ptr<VQ_TracerConvert> oTracerConvert;
  std::string cForm;
  double nDM1 = 0, nDM2 = 0, nDM3 = 0, nDMList1 = 0, nDMList2 = 0, nAbsoTop = 0, nAbsoBottom = 0;
  std::string cAbsoEdge;
  double nMinCtr = 0, nMinEdg = 0, nBasCurv = 0, nDecentX = 0, nDecentY = 0;
  bool lDecentX = false, lDecentY = false;
  std::string cOPC;
  bool lCTO = false, lBalance = false, lFrosten = false, lRedPrism = true;
  std::string cKZ, cExtCode, cControl, cCentering;
  double nPD = 0, nDH = 0, nSW = 0, nCorr = 0;
  std::string cMDM;
  double nDezx = 0, nDezy = 0, nBoxX = 0, nBoxY = 0;
  std::string cDrill;
  bool lFictiv = false, lBifoTrifo = false, lFreeSign = false;
  // Settings read when the side is created.
  bool lShowCodeLens = false, lShowCodeOpt = false;
  double nLenCompCodeEx = 10;
  // Individual values.
  std::string cIndividual, cIndType, cIndVersion;
  double nHsar = 0, nHsak = 0, nVor = 0, nFas = 0;
  std::string cDimVor, cDimbas, cRes, cRes2;
  double nFAN = 0, nHVDP = 0, nHSEN = 0, nHVFA = 0, nHVNA = 0;
  // Values of the order formats.
  std::string cFlaeche, cFacette, cFormat;
  double nFumfang = 0, nFmaxrad = 0;
  std::string cSPCode, cFCode, cMCode, cCCode, cFrame;
  platform::ArrayPtr aKom;
  std::string cCom, cRemark, cAufs;
  platform::Value cDa, cFi;
  // Prices.
  platform::ArrayPtr aProd, aPrice, aPriceComp;
  std::string cSpecPrice;
  double nPrice = 0, nDisCount = 0;
  // Special data, engraving and production marks.
  platform::Value oFralIni;
  std::shared_ptr<config::Memofield> oMemoSpecial;
  std::string cSpecial, cEngraving, cInkMask, cEngMask;
  platform::ArrayPtr aEngText, aCliText;
  std::string cCheckBevel, cPinonof, cFPinonf, cPinb, cFPinb, cETyp2, cSafetyFlag, cB2BElliptic;

 private:
  // The catalogue lookups of getPrice_ZU6_DBF, filling aProd and aPrice.
  int priceFromCatalogue(const Order_Header& header, const data::WalkWatch& watch);
};

}  // namespace orv::order
