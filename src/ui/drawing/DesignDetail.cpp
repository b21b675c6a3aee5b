#include "ui/drawing/DesignDetail.h"

#include <array>
#include <cmath>
#include <filesystem>
#include <memory>
#include <vector>

#include "catalogue/LensProduct.h"
#include "config/CipherKey.h"
#include "config/Edition.h"
#include "config/EditionTable.h"
#include "config/Settings.h"
#include "formats/vca/VCA_Header.h"
#include "formats/vca/VCA_Side.h"
#include "formats/vca/VcaRecordAccess.h"
#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "platform/AtomicWrite.h"
#include "platform/Number.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "platform/VQ_Crypt.h"
#include "platform/runtime/FunctionRegistry.h"
#include "production/record/Production_Header.h"
#include "production/record/Production_Side.h"
#include "shape/records/Form_Header.h"
#include "shape/records/Form_Side.h"
#include "ui/drawing/DetailValue.h"
#include "util/VcaTags.h"

namespace orv::ui::drawing {
namespace {

using platform::Value;
using Pair = std::array<double, 2>;

// The elements in the order DETAIL2TEXT writes them, with their labels.
struct Labelled {
  const char* label;
  int element;
};
constexpr Labelled kLines[] = {
    {"DECX", 1},         {"DECY", 2},          {"GROUP", 3},         {"ASPHERE", 4},     {"BCERIN", 30},
    {"BCERUP", 31},      {"BCOCIN", 5},        {"BCOCUP", 6},        {"BCSGIN", 7},      {"BCSGUP", 8},
    {"BCSBIN", 45},      {"BCSBUP", 46},       {"BCNRPIN", 9},       {"BCNRPUP", 10},    {"DIANRP", 11},
    {"DIAFRP", 12},      {"SEGLOWRAD", 13},    {"SEGUPPRAD", 14},    {"SEGWIDTH", 15},   {"SEGHEIGHT", 16},
    {"SEGTYPE", 17},     {"DEGRESSIVE", 18},   {"MINDM", 19},        {"CENTERING", 20},  {"BOXING", 21},
    {"STOCKRX", 22},     {"SEGINTHEIGHT", 23}, {"FARREFERENCE", 24}, {"CORR", 25},       {"BCDRPIN", 26},
    {"BCDRPUP", 27},     {"SVCOOR", 28},       {"BLANKFORM", 29},    {"FCBCIN", 53},     {"FCBCUP", 54},
    {"FCOCIN", 59},      {"FCOCUP", 60},       {"FCSGIN", 32},       {"FCSGUP", 33},     {"SBBCIN", 34},
    {"SBBCUP", 35},      {"SBFCIN", 36},       {"SBFCUP", 37},       {"SBOCIN", 38},     {"SBOCUP", 39},
    {"SBSGIN", 40},      {"SBSGUP", 41},       {"SGOCIN", 42},       {"SGOCUP", 43},     {"INDIVIDUAL", 44},
    {"BCNRPMININ", 47},  {"BCNRPMINUP", 48},   {"BCNRPMAXIN", 49},   {"BCNRPMAXUP", 50}, {"OCSGDIA", 51},
    {"DESIGNSHIFT", 52}, {"REFSV", 55},        {"WEQFLAG", 56},      {"AX", 57},         {"RNGD", 58},
};

// A pair of the product (NIL or short: zeros).
Pair pairOf(const platform::ArrayPtr& a) {
  Pair p{0, 0};
  if (!a) return p;
  for (size_t i = 0; i < 2 && i < a->size(); ++i)
    if ((*a)[i].isNumber() && std::isfinite((*a)[i].number())) p[i] = (*a)[i].number();
  return p;
}

double VAL(const std::string& t) { return platform::leadingNumber(t); }

std::string wholeDegrees(double a) { return platform::allTrim(platform::numberToText(std::round(a), 10, 0)); }

// The axis in its plus-cylinder form: 90 more, below 180.
double plusAxis(double a) {
  a += 90;
  if (a >= 180) a -= 180;
  return a;
}

class Builder {
 public:
  Builder() : e_(kDetailSize) {}
  Value& operator[](int n) { return e_[static_cast<size_t>(n - 1)]; }
  bool empty(int n) { return emptyValue((*this)[n]); }
  double num(int n) { return (*this)[n].isNumber() ? (*this)[n].number() : 0; }
  std::string text(int n) { return (*this)[n].isText() ? (*this)[n].text() : std::string(); }
  Value take() { return Value::newArray(std::move(e_)); }

 private:
  platform::Array e_;
};

// The text of a VCA label of a side; empty when unset.
std::string label(const formats::vca::VCA_Side* side, std::string_view name) {
  if (!side) return {};
  const Value v = formats::vca::memberValue(*side, name);
  return v.isText() ? v.text() : std::string();
}

bool present(const std::string& t) { return !platform::allTrim(t).empty(); }

// The centring code of a position of the setting; positions it lacks take
// the default list's, so a short value is never read beyond its end.
std::string centring(const std::vector<std::string>& codes, size_t position) {
  static const std::vector<std::string> kDefault = {"py", "qh", "py"};
  if (position <= codes.size() && !codes[position - 1].empty()) return codes[position - 1];
  return kDefault[position - 1];
}

bool contains(std::string_view haystack, std::string_view needle) {
  return !needle.empty() && haystack.find(needle) != std::string_view::npos;
}

// Editions whose lenses of alias QIV get the long cross (CONFIGURATION TYPE).
constexpr std::string_view kLongCrossOnQiv[] = {"XUH"};
// Editions that draw a plain lens of a centred order without decentration
// only when its design shifts (CONFIGURATION TYPE).
constexpr std::string_view kPlainCentringNeedsShift[] = {"KWE"};

}  // namespace

Value prepareDetail(const order::Order_Header& oOrder, const shape::records::Form_Header* oForm,
                    const production::Production_Header* oProduction, const formats::vca::VCA_Header* oVCA,
                    const catalogue::LensProduct& p, std::string_view cSide) {
  const bool right = cSide == "R";
  const double mirror = right ? 1 : -1;
  const config::Settings ini = config::lensSettings();
  const std::vector<std::string> centringCodes = ini.list("SHAPE", "CENTERING", ";", "py;qh;py");
  const bool ffCentric = ini.logical("SHAPE", "FFCENTRIC", true);
  const bool svCoor = ini.logical("SHAPE", "SVCOOR", false);
  const bool printCylAx = ini.logical("SHAPE", "PRINTCYLAX", false);
  const bool printCylAxPlus = ini.logical("SHAPE", "PRINTCYLAXPLUS", false);
  const double ocsgDia = ini.decimal("SHAPE", "OCSGDIA", 0);
  const std::string edition = config::edition(ini).configuration();

  if (!oForm) oForm = oOrder.oForm.get();
  std::shared_ptr<formats::vca::VCA_Header> ownVca;
  if (!oVCA) {
    ownVca = formats::vca::VCA_Header::create();
    ownVca->setOrder(oOrder, false, &p, &p);
    oVCA = ownVca.get();
  }
  const formats::vca::VCA_Side* vca = right ? oVCA->oSideR.get() : oVCA->oSideL.get();
  const order::Order_Side* side = right ? oOrder.oSideR.get() : oOrder.oSideL.get();
  const shape::records::Form_Side* formSide =
      oForm ? (right ? oForm->oSideR.get() : oForm->oSideL.get()) : nullptr;
  const production::Production_Side* prod =
      oProduction ? (right ? oProduction->oSideR.get() : oProduction->oSideL.get()) : nullptr;

  const Pair bcoc = pairOf(p.aBCOC), bcsg = pairOf(p.aBCSG), bcnrp = pairOf(p.aBCNRP),
             bcdrp = pairOf(p.aBCDRP);
  const Pair segRad = pairOf(p.aSegRad), segBox = pairOf(p.aSegBox);
  const Pair nrpMin = pairOf(p.aBCNRPMin), nrpMax = pairOf(p.aBCNRPMax);
  Builder e;

  // Product values.
  e[4] = p.cAsphere;
  e[11] = p.nDiaNRP;
  e[12] = p.nDiaFRP;
  e[14] = segRad[0];
  e[13] = segRad[1];
  e[15] = segBox[0];
  e[16] = segBox[1];
  e[17] = p.cSegType;
  e[23] = p.nSegIntHeight;
  e[44] = (p.lIndividual || p.lFreeForm) ? "1" : "0";
  e[5] = bcoc[0];
  e[6] = bcoc[1];
  e[7] = bcsg[0];
  e[8] = bcsg[1];
  e[9] = bcnrp[0];
  e[10] = bcnrp[1];
  e[26] = bcdrp[0];
  e[27] = bcdrp[1];
  e[22] = p.lStock ? "S" : "R";
  e[51] = ocsgDia;
  e[47] = nrpMin[0];
  e[48] = nrpMin[1];
  e[49] = nrpMax[0];
  e[50] = nrpMax[1];
  e[52] = p.lDesignShift ? "1" : "0";
  e[28] = svCoor;
  e[55] = p.cRefSV;
  e[56] = config::editionIn(kLongCrossOnQiv, edition) && p.cAlias2 == "QIV";
  e[62] = 0.0;
  e[63] = 0.0;

  // Lens kind and centring code.
  const std::string ltyp = label(vca, "LTYP");
  if (present(ltyp)) {
    if (contains(ltyp, "PR")) {
      e[3] = "3";
      e[20] = centring(centringCodes, 3);
    } else if (contains(ltyp, "TR")) {
      e[3] = "2";
      e[20] = centring(centringCodes, 2);
    } else if (contains(ltyp, "BI")) {
      e[3] = "1";
      e[20] = centring(centringCodes, 2);
    } else {
      e[3] = "0";
      e[20] = centring(centringCodes, 1);
    }
  }
  if (present(p.cGroup)) e[3] = p.cGroup;
  if (present(p.cCentering)) e[20] = p.cCentering;

  // Optical centre of a segment lens.
  const std::string sgocin = label(vca, "SGOCIN");
  if ((e.text(3) == "1" || e.text(3) == "2") && present(sgocin)) e[5] = bcsg[0] + mirror * VAL(sgocin);

  // Frame-centre values of the VCA record.
  if (const std::string t = label(vca, "FCBCIN"); present(t)) e[53] = mirror * VAL(t);
  if (const std::string t = label(vca, "FCBCUP"); present(t)) e[54] = VAL(t);
  if (const std::string ax = label(vca, "AX"); present(ax)) {
    if (printCylAx) e[57] = platform::allTrim(ax);
    if (printCylAxPlus) e[57] = wholeDegrees(plusAxis(VAL(ax)));
  }
  const std::string fcocin = label(vca, "FCOCIN"), fcocup = label(vca, "FCOCUP");
  if (present(fcocin) && present(fcocup)) {
    e[59] = mirror * VAL(fcocin);
    e[60] = VAL(fcocup);
  } else {
    e[59] = e[5];
    e[60] = e[6];
  }
  const std::string fcsgin = label(vca, "FCSGIN"), fcsgup = label(vca, "FCSGUP");
  if (present(fcsgin) && present(fcsgup)) {
    e[32] = mirror * VAL(fcsgin);
    e[33] = VAL(fcsgup);
  } else {
    e[32] = e[7];
    e[33] = e[8];
  }

  const bool groupSegment = present(p.cGroup) && contains("12", p.cGroup);
  const bool horizontalAtOc = !p.cCentering.empty() && p.cCentering[0] == 'p';
  const bool verticalAtOc = p.cCentering.size() > 1 && p.cCentering[1] == 'y';
  const bool decentred =
      side && (side->lDecentX || side->lDecentY || side->nDecentX != 0 || side->nDecentY != 0);
  const bool shapeKnown = oForm && oForm->lForm;

  if (shapeKnown) {
    e[21] = formSide && formSide->aBox ? Value::newArray(*formSide->aBox) : Value();
    e[1] = formSide ? formSide->nDecX : 0.0;
    e[2] = formSide ? formSide->nDecY : 0.0;
    e[61] = "1";
    if (e.empty(53) || e.empty(54)) {
      const bool individual = e.text(44) == "1" && (ffCentric || e.text(52) == "1");
      const bool plain = e.text(3) == "0" && e.text(4) == "0" && e.text(22) == "R" &&
                         (!config::editionIn(kPlainCentringNeedsShift, edition) || e.text(52) == "1");
      if (side && side->lCTO && (individual || plain)) {
        e[53] = 0.0;
        e[54] = 0.0;
      } else if (!e.empty(32) && !e.empty(33)) {
        e[53] = e.num(32) - bcsg[0];
        e[54] = e.num(33) - bcsg[1];
      } else if (p.cGroup == "0") {
        e[53] = e.num(1) - bcoc[0];
        e[54] = e.num(2) - bcoc[1];
      } else if (groupSegment) {
        e[53] = e.num(1) - (horizontalAtOc ? bcoc[0] : bcsg[0]);
        e[54] = e.num(2) - (verticalAtOc ? bcoc[1] : bcsg[1]);
      } else {
        e[53] = e.num(1) - bcsg[0];
        e[54] = e.num(2) - bcsg[1];
      }
    }
    if (!prod) {
      e[34] = e[53];
      e[35] = e[54];
      e[38] = e[59];
      e[39] = e[60];
      e[40] = e[32];
      e[41] = e[33];
    }
  } else {
    e[61] = "0";
    const std::string sbsgin = label(vca, "SBSGIN");
    if (present(sbsgin) && VAL(sbsgin) != 0) {
      if (groupSegment) e[20] = "qh";
      e[1] = mirror * VAL(sbsgin);
      e[2] = VAL(label(vca, "SBSGUP"));
    } else {
      if (p.cGroup == "0") {
        e[1] = bcoc[0];
        e[2] = bcoc[1];
      } else if (groupSegment) {
        e[1] = horizontalAtOc ? bcoc[0] : bcsg[0];
        e[2] = verticalAtOc ? bcoc[1] : bcsg[1];
      } else {
        e[1] = bcsg[0];
        e[2] = bcsg[1];
      }
      if (decentred) {
        e[1] = e.num(1) + side->nDecentX - bcoc[0];
        e[2] = e.num(2) + side->nDecentY - bcoc[1];
      }
    }
    if (!prod) {
      e[34] = 0.0;
      e[35] = 0.0;
      e[38] = e[5];
      e[39] = e[6];
      e[40] = e[7];
      e[41] = e[8];
    }
  }

  if (prod) {
    if (!shapeKnown && !decentred && !groupSegment) {
      e[1] = e.num(1) + mirror * prod->aSBOC[0] - bcoc[0];
      e[2] = e.num(2) + prod->aSBOC[1] - bcoc[1];
    }
    if (prod->nRngD > 0) e[58] = prod->nRngD;
    e[38] = mirror * prod->aSBOC[0];
    e[39] = prod->aSBOC[1];
    e[34] = mirror * prod->aSBBC[0];
    e[35] = prod->aSBBC[1];
    e[40] = mirror * prod->aSBSG[0];
    e[41] = prod->aSBSG[1];

    // The calculation's texts stay in this scope: never logged, never stored.
    const std::string key = config::cipherKeyText();
    const std::string answer =
        prod->cLDS_Out.empty() ? std::string() : platform::VQ_CRYPT(prod->cLDS_Out, key, "D");
    const std::string request =
        prod->cLDS_In.empty() ? std::string() : platform::VQ_CRYPT(prod->cLDS_In, key, "D");
    const std::string s(right ? "R" : "L");
    if (contains(answer, "_OZD="))
      e[51] = VAL(util::VQ_GETVCATAG(answer, "_OZD", s));
    else if (contains(request, "_LLVAL="))
      e[51] = VAL(util::VQ_GETVCATAG(request, "_LLVAL", s));
    else if (contains(request, "_LTDIA="))
      e[51] = VAL(util::VQ_GETVCATAG(request, "_LTDIA", s));
    else if (contains(request, "BLEND_DI="))
      e[51] = VAL(util::VQ_GETVCATAG(request, "BLEND_DI", s));

    if (contains(answer, "BCERIN=") && prod->nErrorNumb >= 0) {
      std::shared_ptr<formats::vca::VCA_Header> read = formats::vca::VCA_Header::create();
      read->AnalyseVCA(answer);
      const formats::vca::VCA_Side* a = right ? read->oSideR.get() : read->oSideL.get();
      const std::string bcerin = label(a, "BCERIN"), bcerup = label(a, "BCERUP");
      if (present(bcerin) && present(bcerup)) {
        Pair er{VAL(bcerin), VAL(bcerup)};
        if (prod->aSBOC[0] >= 0 && er[0] < 0) er[0] = std::abs(er[0]);
        e[30] = mirror * er[0];
        e[31] = er[1];
        e[5] = mirror * er[0];
        e[6] = er[1];
        const auto both = [&](const char* in, const char* up, double& x, double& y) {
          const std::string i = label(a, in), u = label(a, up);
          if (!present(i) || !present(u)) return false;
          x = VAL(i);
          y = VAL(u);
          return true;
        };
        double x = 0, y = 0;
        if (both("EROCIN", "EROCUP", x, y)) {
          e[62] = mirror * x;
          e[63] = y;
        } else {
          e[62] = 0.0;
          e[63] = 0.0;
        }
        if (both("ERDRIN", "ERDRUP", x, y)) {
          e[26] = mirror * (er[0] + x);
          e[27] = er[1] + y;
        } else {
          e[26] = mirror * er[0];
          e[27] = er[1] + bcdrp[1];
        }
        if (both("ERNRIN", "ERNRUP", x, y)) {
          // The near zone shrinks to the point, without the left lens's sign.
          e[47] = e[49] = er[0] + x;
          e[48] = e[50] = er[1] + y;
          e[9] = mirror * (er[0] + x);
          e[10] = er[1] + y;
        } else {
          e[9] = mirror * (er[0] + 2.5);
          e[10] = er[1] + bcnrp[1];
        }
        if (both("ERSGIN", "ERSGUP", x, y)) {
          e[7] = mirror * (er[0] + x);
          e[8] = er[1] + y;
        } else {
          e[7] = mirror * er[0];
          e[8] = er[1] + bcsg[1];
        }
      }
    }
    if (prod->nCyl != 0) {
      if (printCylAx) e[57] = wholeDegrees(prod->nAxe);
      if (printCylAxPlus) e[57] = wholeDegrees(plusAxis(prod->nAxe));
    }
  }

  Value detail = e.take();
  std::error_code ec;
  if (std::filesystem::exists(platform::hostPath("DIAG.YES"), ec))
    platform::writeFileAtomically(platform::hostPath("detail" + std::string(right ? "R" : "L") + ".log"),
                                  DETAIL2TEXT(detail));
  return detail;
}

namespace {

std::string written(const Value& v) {
  if (v.isText()) return v.text();
  if (v.isNumber()) return platform::allTrim(platform::numberToText(v.number()));
  if (v.isLogical()) return v.logical() ? ".T." : ".F.";
  if (v.isArray() && v.array()) {
    std::string out = "{";
    for (size_t i = 0; i < v.array()->size(); ++i) out += (i ? "," : "") + written((*v.array())[i]);
    return out + "}";
  }
  return "NIL";
}

}  // namespace

std::string DETAIL2TEXT(const Value& aDetail) {
  static const Value kNil;
  std::string out;
  for (const Labelled& l : kLines) {
    std::string head = std::string(l.label) + ":";
    head.resize(std::max<size_t>(head.size() + 1, 14), ' ');
    const size_t i = static_cast<size_t>(l.element - 1);
    const bool has = aDetail.isArray() && aDetail.array() && i < aDetail.array()->size();
    out += head + written(has ? (*aDetail.array())[i] : kNil) + "\r\n";
  }
  return out;
}

void registerDrawingFunctions(platform::FunctionRegistry& registry) {
  registry.bind("DETAIL2TEXT", [](const Value& detail) { return DETAIL2TEXT(detail); }, {"aDetail"});
}

}  // namespace orv::ui::drawing
