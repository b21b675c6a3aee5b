#pragma once
// The frame shape of an order: tracer data, frame and edge type, bridge
// width, and a Form_Side per lens.
#include <memory>
#include <string>

#include "platform/ClassInfo.h"
#include "platform/Object.h"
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
  static std::shared_ptr<Form_Header> create(std::shared_ptr<data::SQL_Connection> connection = nullptr);

  void clear();
  void setVar(const Form_Header& source);
  // The header's margin, also given to both sides.
  void setSafetyMargin(double margin);
  // Takes PDs, heights and DBL from source where this record has none (or,
  // with overwrite, where source has one).
  void addDecDBL(const Form_Header& source, bool overwrite = true);

  std::shared_ptr<data::SQL_Connection> oConnection;
  bool lPercFrontOnly = false;
  std::string cTracerHex;
  std::string cTracerTyp;
  std::string cETyp;
  std::string cFTyp;
  double nSafetyMargin = 0;
  double nDbl = 0;
  double nDrMinThk = 0;
  bool lPolish = false;
  bool lForm = false;
  std::string cCorrMode;
  std::shared_ptr<Form_Side> oSideR;
  std::shared_ptr<Form_Side> oSideL;
};

void registerShapeRecordFunctions(platform::FunctionRegistry& registry);

}  // namespace orv::shape::records
