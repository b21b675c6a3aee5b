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
  // Fitting values of the parameter page that the order checks read; a
  // flag is set when its value was entered.
  double nPD = 0, nHeight = 0, nHeadEye = 0, nStable = 0, nCap = 0, nFWD = 0, nHeadIncl = 0, nFrameFit = 0,
         nMID = 0, nLentiDia = 0, nDesignType = 0, nFVS = 0, nNVS = 0, nDERC = 0, nHeightNull = 0,
         nDegression = 0, nNPD = 0, nAdjSph = 0, nAdjCyl = 0, nAdjAdd = 0;
  bool dAravore = false, lFrameFit = false, lCap = false, lFVS = false, lNVS = false;
  std::string cDomEye, cNearType, cLifeStyle, cDesignCode, cCorrCode, cLentiCode, cBlendDA, cBlendAng,
      cBlBfDia, cBlBfUp, cVMAP, cVarioD, cVarioI, cVarioN, cCLAGE, cNVB, cPhoria, cFineEdge, cFictiv;
};

}  // namespace orv::individual
