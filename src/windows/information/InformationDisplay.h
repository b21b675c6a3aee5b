#pragma once
// The stretches of Information::showOrder that fill the main page, the PD
// and height labels and the end-customer page: each a function over the
// order and the page, so each can be tried alone.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "config/Edition.h"
#include "platform/Date.h"
#include "platform/runtime/Value.h"

namespace orv::order {
class Order_Header;
class Order_Side;
}  // namespace orv::order
namespace orv::catalogue {
class LensProduct;
}

namespace orv::windows::information {

class _INFORMATION;
class _INFOMAIN;
class _INFOFORM;
class _INFOCONSUMER;

// The lists one display run reads; made anew for every order.
struct DisplayLists {
  std::vector<std::string> aDesignJow, aDesignKeyJow;
  std::vector<std::string> aBaseCurveXaj, aBaseCurveKeyXaj;
  std::vector<std::string> aAddMeasXiq, aAddMeasKeyXiq;
  std::vector<std::string> aNearTypeQo5, aNearTypeKeyQo5;
  std::vector<std::string> aBaseCurveQo5, aBaseCurveKeyQo5;
  std::vector<std::string> aRefCVD, aRefPanto, aRefFace, aRefBodyQe2;
  // No list at all when INDIVIDUAL.INI names no texts.
  std::optional<std::vector<std::string>> aLangCvdQe2, aLangPantoQe2, aLangFaceQe2;
  std::vector<std::string> aBodyHeight{"< 160", "160 - 180", "> 180"};
  std::vector<std::string> aDomEye, aDomEyeKeyKi3;
  std::vector<std::string> aAddOn1, aAddOn2, aAddOn3;
  platform::Array aConsumerTitle, aConsumerLanguage;  // {code, text} pairs
  std::string cSepDM;
};

// From INDIVIDUAL.INI and MEROVANT.INI of the program.
DisplayLists readDisplayLists();

// The settings the main page's stretches read.
struct MainSettings {
  std::string check;          // [PRODUCT] CHECK
  std::string configuration;  // [CONFIGURATION] TYPE
  std::string baseCurve;      // [CONFIGURATION] BASECURVE
  std::string decentType = "INTL";
  bool elliptic = false;  // [CONFIGURATION] ELLIPTICDM
  bool hideCto = false;   // [PRODUCT] HIDECTO
  std::string separator;  // [PRODUCT] SEPARATORDM
  static MainSettings read();
  // The edition of check and configuration, as the decisions ask it.
  config::Edition edition() const { return config::Edition(std::nullopt, configuration, check); }
};

// The diameter text a product line ends with: "70/65", "70/65 E" ...
std::string diameterText(double dm1, double dm2, double dm3, const MainSettings& s);

// Refraction, prisms, PD and height or decentration, thicknesses and base
// curve of each ordered side; true when a decentration took a PD or height
// field.
bool showRefraction(_INFOMAIN& page, const order::Order_Header& order, const catalogue::LensProduct& right,
                    const catalogue::LensProduct& left, const MainSettings& s);

// The catalogue text of a code of a kind ("L", "C", "O").
using Describe = std::function<std::string(const std::string& code, const std::string& kind)>;
// GETPRODTEXT_ZU6 for the order's supplier; error, when given, keeps the
// words of the first text its catalogue's index could not give.
Describe catalogueTexts(const order::Order_Header& order, std::string* error = nullptr);

// One side's product line: lens with diameters, tint with absorption,
// coatings and options, each after "  /  ".
std::string productLine(const order::Order_Side& side, const DisplayLists& lists, const MainSettings& s,
                        const Describe& describe);

// The remark field: the order's remark with the text of its remark key.
std::string remarkText(const order::Order_Header& order, const std::vector<std::vector<std::string>>& remarks,
                       const MainSettings& s);
// The reference field: "R-1 \ X".
std::string referenceText(const order::Order_Header& order);
// The end-customer line from the profiler data (product check "QOD").
std::string profilerLine(const order::Order_Header& order);

// Addition label, remark, references, second pair and the profiler line.
void showNotes(_INFOMAIN& page, const order::Order_Header& order, const catalogue::LensProduct& product,
               const std::vector<std::vector<std::string>>& remarks, const MainSettings& s);

// The PD and height labels of the main page and, where one is given and no
// decentration is shown, of the shape page.
void showCentringCaptions(_INFOMAIN& main, _INFOFORM* form, bool decent, const std::string& centering,
                          const std::string& edition);

// A date and the hours and minutes of a time: "28.12.2026    10:11".
std::string dateAndTime(const platform::Date& date, const std::string& time);

// Entry, send and delivery dates and the status line of the frame.
void showDatesAndStatus(_INFORMATION& frame, const order::Order_Header& order, bool statusLine);

// The nine fields of the end-customer page.
void showConsumer(_INFOCONSUMER& page, const order::Order_Header& order, const DisplayLists& lists);

}  // namespace orv::windows::information
