#pragma once
// The frame shape of an order: tracer data, frame and edge type, bridge
// width, and a Form_Side per lens.
#include <memory>
#include <string>
#include <string_view>

#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Value.h"
#include "shape/records/Form_Side.h"

namespace orv::platform {
class FunctionRegistry;
}

namespace orv::data {
class SQL_Connection;
}

namespace orv::shape::records {

class Form_Header : public platform::Object {
  ORV_OBJECT(Form_Header)
 public:
  Form_Header() = default;
  // Reads the shape settings; the creator calls clear() next (it needs the
  // object's shared owner to link the sides back).
  explicit Form_Header(std::shared_ptr<data::SQL_Connection> connection);
  // A complete record: connection, bevel switch, cleared with both sides.
  // Records made by name come from here too.
  static std::shared_ptr<Form_Header> create(std::shared_ptr<data::SQL_Connection> connection = nullptr);
  // Takes the connection (the program's when none is given) and the bevel
  // switch again, then clears.
  void init(std::shared_ptr<data::SQL_Connection> connection = nullptr);

  // Creates the sides once; later calls clear them in place with the mode.
  void clear(int mode = 1);
  // The header values, then each side's setVar; the sides stay this record's own.
  void setVar(const Form_Header& source);
  // The header values, then each side's setFormData with the flag.
  void setFormData(const Form_Header& source, bool all = false);
  // The header's margin, also given to both sides.
  void setSafetyMargin(double margin);
  // The sides take the owner's oProductR and oProductL (the same objects).
  void setProduct(const std::shared_ptr<platform::Object>& owner);
  // Takes PDs, heights and DBL from source where this record has none (or,
  // with overwrite, where source has one).
  void addDecDBL(const Form_Header& source, bool overwrite = true);
  // Fills the record from a raw Nidek tracer block, "NDKLAN" (network) or
  // any other code (serial framing). False, record unchanged, for a block
  // shorter than the fields read.
  bool setNidek(std::string_view data, std::string_view tracerType);
  // VCA shape text (hex) without its private "_" lines, lines ended CR LF;
  // other data comes back as the same bytes.
  static std::string checkTracerString(std::string_view hex);
  // The sixteen header rows of the MO1 shape record, {right, left} each,
  // for the lens code of an order side (lens group code first).
  platform::Value MO1Header(std::string_view lensCode) const;
  // The MO1 shape record as bytes; empty when the conversion gives none.
  std::string create_MO1(std::string_view lensCode) const;

  std::shared_ptr<data::SQL_Connection> oConnection;
  bool lForm = false;
  std::string cTracerHex;
  std::string cTracerTyp;
  double nDbl = 0;
  std::string cFTyp;
  std::string cETyp;
  bool lPolish = false;
  bool lFrontOnly = false;  // bevel always counted from the front (PERCFRONTONLY)
  double nSafetyMargin = 0;
  std::shared_ptr<Form_Side> oSideR;
  std::shared_ptr<Form_Side> oSideL;
  double nDrMinThk = 0;
  std::string cCorrMode;
};

void registerShapeRecordFunctions(platform::FunctionRegistry& registry);

}  // namespace orv::shape::records
