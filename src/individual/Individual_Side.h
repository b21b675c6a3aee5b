#pragma once
// The individual lens parameters of one eye.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Value.h"

namespace orv::individual {

class Individual_Header;

class Individual_Side : public platform::Object {
  ORV_OBJECT(Individual_Side)
 public:
  Individual_Side() = default;
  explicit Individual_Side(std::weak_ptr<Individual_Header> owner) : oIndividual(std::move(owner)) {}

  // Every value to its cleared form; owner and last split pieces stay.
  void clear(std::string side);
  // Copies the entered values. Cape, centre of rotation, eye-code flag and
  // body height are not copied as members but taken from the copied string,
  // so a copied order keeps what its string holds when it is saved again.
  void setVar(const Individual_Side& source);
  // Splits cString (replaced by text when given) and reads the members of
  // the owner's layout; see IndividualString.h.
  void getParameter();
  void getParameter(const std::string& text);
  // Builds cString from the members by the owner's layout and returns it;
  // without a layout cString stays as it is.
  const std::string& setParameter();
  // One row of the individual table: Side, IndType, CVD, FaceForm, Panto,
  // ProgLen, ObjDist, Inset, Initials, BaseCur. Only given values are taken
  // (above 0; above -9999 for the three angles and offsets; a non-blank
  // text); a flag is set, never reset.
  void readData(const platform::Array& row);
  // Fills the value columns of an individual-table record (IndType, CVD,
  // FaceForm, Panto, ProgLen, ObjDist, Inset, BaseCur, Initials), each of
  // them: a value not given as 0, -9999 or "". Sets lIndRec when the side has
  // a type or any value.
  void fillRecord(const std::function<void(const char*, platform::Value)>& set);
  // For a configurable type ("ZUW..."): clears every known parameter that the
  // type's "PARAMETER" list in "INDIVIDUAL.INI" does not name, and rebuilds
  // cString. Without a list, and for other types, nothing changes.
  std::string CheckValues();
  // By parameter name, compared exactly: reset the name's members, or give
  // its value as text ("" for a name not known).
  bool clearParameter(const std::string& name);
  std::string getValue(const std::string& name) const;

  // The owner's individual type, "" without an owner.
  std::string type() const;

  std::weak_ptr<Individual_Header> oIndividual;
  std::string cRL;
  std::string cString;
  std::vector<std::string> aIndividual;
  double nCVD = 0, nFaceForm = 0, nPanto = 0, nProgLen = 0, nObjectDist = 0, nInset = 0, nBaseCur = 0;
  bool lFaceForm = false, lPanto = false, lInset = false, lProgLen = false;
  std::string cInitial;
  bool lIndRec = false;
  // Fitting values of the parameter page that the order checks read; a
  // flag is set when its value was entered.
  double nPD = 0, nHeight = 0, nHeadEye = 0, nStable = 0, nCap = 0, nFWD = 0, nHeadIncl = 0, nFrameFit = 0,
         nMID = 0, nLentiDia = 0, nDesignType = 0, nFVS = 0, nNVS = 0, nDERC = 0, nHeightNull = 0,
         nDegression = 0, nNPD = 0, nAdjSph = 0, nAdjCyl = 0, nAdjAdd = 0, nNWD = 0, nFrameCurve = 0,
         nReadDist = 0, nNearSphere = 0, nNearCylinder = 0, nNearAxis = 0, nBifoBlend = 0, nLTWidth = 0;
  // The eye-code flag; by name both "lSolvane" and "dAravore".
  bool dAravore = false;
  bool lFrameFit = false, lCap = false, lFVS = false, lNVS = false, lNearRef = false, lAdjust = false;
  // The eye-rotation measurement is requested.
  bool lRotmark = false;
  std::string cDomEye, cNearType, cLifeStyle, cDesignCode, cCorrCode, cLentiCode, cBlendDA, cBlendAng,
      cBlBfDia, cBlBfUp, cVMAP, cVarioD, cVarioI, cVarioN, cCLAGE, cNVB, cPhoria, cFineEdge, cFictiv;
  std::string cPreference, cBodyHeight, cHand, cDesign, cBasecurve, cAddMeas, cFreeText1, cFreeText2,
      cBlendType, cBlBf, cAtoric, cSlBp, cSlHt, cLTFrame, cDrive;
};

// The parameter names of a configurable type's "PARAMETER" list in
// "INDIVIDUAL.INI", empty pieces kept; none without the key.
std::vector<std::string> configuredParameters(const std::string& type);

}  // namespace orv::individual
