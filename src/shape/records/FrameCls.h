#pragma once
// One frame of the frame catalogue (DBF alias PRODFRAME or SQL table
// sales_frame) with its texts and its stored shape as a shape record, and
// the hand-over of a frame into an order or a VCA record.
//
// The order and the VCA record live in areas built on this one: they are
// handed in as objects and written by member name.
#include <memory>
#include <string>
#include <string_view>

#include "data/RecordObject.h"
#include "data/sql/SqlBound.h"
#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Value.h"
#include "shape/records/Form_Header.h"

namespace orv::data {
class SQL_Connection;
class SQL_Select;
class SQL_Update;
}  // namespace orv::data

namespace orv::shape::tracer {
class VQ_TracerConvert;
}

namespace orv::shape::records {

class FrameCls : public platform::Object {
  ORV_OBJECT(FrameCls)
 public:
  // Made by name: init() on the program's connection, then cleared.
  FrameCls();
  static std::shared_ptr<FrameCls> create(std::shared_ptr<data::SQL_Connection> connection = nullptr);

  // The SQL objects only when the settings name SQL storage; the shape
  // record and the converter always.
  void init(std::shared_ptr<data::SQL_Connection> connection = nullptr);
  // Identity, texts and the shape record; cDescr and the SQL objects stay.
  void clear();

  // By supplier and frame number from the store the settings choose.
  bool read_Frame(const std::string& supplier, const std::string& frameNo, bool fallBack = false);
  // The frame number right-aligned in 20; with fallBack, when that fails,
  // the trimmed number left-aligned as external number.
  bool read_DBF_Frame(const std::string& supplier, const std::string& frameNo, bool fallBack = false);
  // By supplier code and frame number as passed.
  bool read_SQL_Frame(const std::string& supplier, const std::string& frameNo);
  // The 45 columns of the fast read of the first row the condition selects
  // (without one: the frame number right-aligned in 20). The condition is a
  // text with "?" markers and its values, never values written into it.
  // A shape frame number takes that frame's shape, bridge and boxing.
  bool readfast_SQL_Frame(const std::string& supplier, const std::string& frameNo,
                          const std::string& shapeFrameNo = {}, const data::SqlBound& condition = {});
  // The fast read of the frame an article number of sales_item names.
  bool readfast_SQL_Item(const std::string& supplier, const std::string& itemNo,
                         const std::string& shapeFrameNo = {});
  // The condition of readfast_SQL_Item: the frame through sales_item.
  static data::SqlBound itemCondition(const std::string& itemNo);

  bool fillFormSide(std::string_view side);
  bool fillFormfromArray(const data::RecordRows& rows);

  bool read_Frame_Combi(const std::string& supplier, const std::string& frameNo, const std::string& lensCode);
  bool read_DBF_Frame_Combi(const std::string& supplier, const std::string& frameNo,
                            const std::string& lensCode);
  // No SQL package table exists: every frame passes.
  bool read_SQL_Frame_Combi(const std::string& supplier, const std::string& frameNo,
                            const std::string& lensCode);
  // cDescr from the price list's description (else the reference) and
  // cCommercial; nothing else changes.
  bool read_SQL_Frame_Product(const std::string& supplier, const std::string& frameNo,
                              const std::string& listNo);
  // The frame number of a model of a frame supplier, or "".
  std::string search_DBF_Frame(const std::string& supplier, const std::string& model);

  // Identity (when wanted), shape, edging values and drill holes into an
  // order (an Order_Header), centration where the order side has a PD.
  bool fillFrame2Order(const platform::ObjectPtr& order, bool identity = true, bool polish = true);
  // The shape alone, with its centration.
  bool fillShape2Order(const platform::ObjectPtr& order);
  // Frame labels (mode "FRAME") and shape labels into a VCA record; a new
  // VCA_Header when none is given. The record shares this frame's converter.
  platform::ObjectPtr fillVCA(platform::ObjectPtr vca, std::string_view mode);

  // Whether the settings put the catalogue in DBF tables; also when no SQL
  // objects exist, so SQL is never read without a connection.
  bool dbfStorage() const;

  std::string cSupplier, cFSupplier, cFrameNo, cFrameNoX, cItemNo, cReference, cModel, cColor, cFormCode;
  std::string cFrameCat, cRecType;
  double nNomDbL = 0;
  std::string cCategorie;
  double nPatLength = 0, nPatHeight = 0;
  std::string cDescr, cInfo, cProdFile;
  std::string cCommercial;
  // Why the last DBF read found nothing though the frame may be there (its
  // index could not be read to its end), in the user's words; else empty.
  std::string cError;
  data::RecordPtr oFrameRec;
  std::shared_ptr<Form_Header> oForm;
  std::shared_ptr<tracer::VQ_TracerConvert> oTracerConvert;
  std::shared_ptr<data::SQL_Connection> oConnection;
  std::shared_ptr<data::SQL_Select> oSelect;
  std::shared_ptr<data::SQL_Update> oST_ProdFrame;

 private:
  void takeInfo(const std::string& memo);
};

}  // namespace orv::shape::records
