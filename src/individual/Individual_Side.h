#pragma once
// The individual lens parameters of one eye.
#include <functional>
#include <memory>
#include <string>

#include "platform/ClassInfo.h"
#include "platform/Object.h"
#include "platform/Value.h"

namespace orv::individual {

class Individual_Header;

class Individual_Side : public platform::Object {
  ORV_OBJECT(Individual_Side)
 public:
  Individual_Side() = default;
  explicit Individual_Side(std::weak_ptr<Individual_Header> owner) : oIndividual(std::move(owner)) {}

  void clear(std::string side);
  void setVar(const Individual_Side& source);
  // One row of the individual table: Side, indType, cvd, faceForm, panto,
  // proglen, ObjDist, inset, initials, basecur.
  void readData(const platform::Array& row);
  // Fills the value columns of an individual-table record (IndType, CVD,
  // FaceForm, Panto, ProgLen, ObjDist, Inset, BaseCur, Initials) and sets lIndRec.
  void fillRecord(const std::function<void(const char*, platform::Value)>& set);

  std::weak_ptr<Individual_Header> oIndividual;
  std::string cRL;
  std::string cString;
  double nCVD = 0, nFaceForm = 0, nPanto = 0, nProgLen = 0, nObjectDist = 0, nInset = 0, nBaseCur = 0;
  bool lFaceForm = false, lPanto = false, lInset = false;
  std::string cInitial;
  bool lIndRec = false;
};

}  // namespace orv::individual
