// One calculation run of the window: the requests of the order's lens and
// the comparison lens, their route, and the window's state afterwards.
#include <QPointer>
#include <chrono>
#include <cmath>
#include <thread>

#include "catalogue/LensProduct.h"
#include "config/Edition.h"
#include "config/LanguageText.h"
#include "config/Settings.h"
#include "config/SupplierCodes.h"
#include "formats/vca/VCA_Header.h"
#include "formats/vca/VCA_Side.h"
#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "platform/AtomicWrite.h"
#include "platform/Clock.h"
#include "platform/FieldCheck.h"
#include "platform/MessageSink.h"
#include "platform/Number.h"
#include "platform/RuntimeLog.h"
#include "platform/Text.h"
#include "production/order/OrderDataHelpers.h"
#include "production/record/Production_Header.h"
#include "shape/records/Form_Header.h"
#include "shape/records/Form_Side.h"
#include "ui/Controls.h"
#include "ui/MessageBoxes.h"
#include "ui/Settings.h"
#include "ui/controls/XG_DesignButton.h"
#include "ui/controls/XG_DesignCheckBox.h"
#include "ui/controls/XG_DesignComboBox.h"
#include "ui/dialogs/StatusDlg.h"
#include "windows/calculation/CalcAnswer.h"
#include "windows/calculation/CalcEditions.h"
#include "windows/calculation/CalcLibraries.h"
#include "windows/calculation/Calculation.h"

namespace orv::windows::calculation {

using platform::Array;
using platform::ArrayPtr;
using platform::Value;

namespace {

// The exchange files are only a record of the run: a failed write is logged and does not stop the
// calculation.
void writeExchange(const char* name, std::string_view text) {
  if (const std::error_code ec = platform::writeFileAtomically(name, text))
    platform::runtimeLog(std::string("Calculation: ") + name + ": " + ec.message());
}

// A status text of the language table, else its older number.
std::string textOr(int n, int older) {
  // A number without an entry comes back as "L_" and the number itself: if text 11050 is missing,
  // langText gives "L_11050" and text 10267 is used instead.
  const std::string t = ui::langText(n);
  return t == "L_" + std::to_string(n) ? ui::langText(older) : t;
}

// Empty stands for several cases alike: no page, no such box, a key that is not text, or a blank
// key.
std::string checkedKey(QWidget* page, const char* name) {
  auto* box = page ? ui::findControl<ui::XG_DesignComboBox>(page, name) : nullptr;
  if (!box) return {};
  const Value key = box->getKey();
  return key.isText() ? platform::allTrim(key.text()) : std::string();
}

bool ticked(QWidget* page, const char* name) {
  auto* box = page ? ui::findControl<ui::XG_DesignCheckBox>(page, name) : nullptr;
  return box && box->getData();
}

// Hundredths of a second since midnight: the job number of a working copy.
std::string jobNumber() {
  // At 10:00:00.25 the result is 3600025. Two calls within the same hundredth would give the same
  // number, so CalcOrder waits between its two copies.
  return platform::allTrim(
      platform::numberToText(std::floor(platform::secondsSinceMidnight() * 100 + 0.5), 10));
}

// Two blanks for a side that is not ordered or has no product; they match neither "XB" nor "QT",
// so such a side has no say in the choice of library.
std::string sideMode(const order::Order_Side* side, const catalogue::LensProduct* product) {
  if (!side || !side->lOrder || !product) return "  ";
  return platform::padR(product->cCalcMod, 2);
}

// "The order cannot be calculated: #REASON#"
std::string refusedText(const std::string& why) {
  return config::text(98500, {config::LangParam::Named{"REASON", why}});
}

// The record of a lens that no library or service calculated.
ArrayPtr notCalculated(const std::string& why) {
  // Evaluating an empty answer gives a record of the usual shape, so the callers can treat a
  // failure like a result. rec::Message counts from 1, hence the - 1, and the reason is stored
  // twice, once for each eye.
  AnswerSettings none;
  ArrayPtr record = evaluateAnswer({}, none).record;
  if (!why.empty() && record && record->size() >= rec::Message)
    (*record)[rec::Message - 1] = Value::newArray({Value(why), Value(why)});
  return record;
}

}  // namespace

// What one lens needs on its way through a run. The library route works on copy, production and
// vca; request is the text for the service route.
struct Calculation::Lens {
  std::shared_ptr<order::Order_Header> copy;
  std::shared_ptr<production::Production_Header> production;
  std::shared_ptr<formats::vca::VCA_Header> vca;
  std::string request;
};

// Fills lens.vca from the order copy and builds lens.request from it. The copy must be final
// before the call, because later changes to it reach neither.
void Calculation::fillRequest(Lens& lens, bool library) {
  order::Order_Header& copy = *lens.copy;
  if (library)
    for (order::Order_Side* side : {copy.oSideR.get(), copy.oSideL.get()})
      if (side) production::TranslateComponents(*side, std::string("S2H"));
  // Comes after the translation, so that the record takes over the translated components, and
  // before the labels below, which are set on top of it.
  lens.vca->setOrder(copy);
  const std::string maker = config::firstSupplierCode(config::lensSettings(), "ORDER", "SUPPLIER");
  const bool yob = cribNamesSecondDiameter(config::edition());
  const std::pair<formats::vca::VCA_Side*, order::Order_Side*> sides[] = {
      {lens.vca->oSideR.get(), copy.oSideR.get()}, {lens.vca->oSideL.get(), copy.oSideL.get()}};
  for (auto [vcaSide, orderSide] : sides) {
    if (!vcaSide) continue;
    vcaSide->labels["LMFR"] = maker;
    // With a label of "70" and a second diameter of 75 this becomes "70/75". An empty label or a
    // second diameter of 0 leaves it alone.
    auto& crib = vcaSide->labels["CRIB"];
    if (yob && orderSide && crib && !crib->empty() && orderSide->nDM2 > 0)
      *crib += "/" + platform::allTrim(platform::numberToText(orderSide->nDM2, 2));
  }
  lens.request = lens.vca->GenerateVCA(nullptr, "ORDER");
  const auto holes = [](const shape::records::Form_Side* s) {
    return s && s->aDrillhole && !s->aDrillhole->empty();
  };
  // The line is added by hand after the generated text, once for the whole order, when at least
  // one side has drill holes.
  if (copy.oForm && (holes(copy.oForm->oSideR.get()) || holes(copy.oForm->oSideL.get())))
    lens.request +=
        "_DRHTHK=" +
        platform::allTrim(platform::numberToField("the label _DRHTHK", copy.oForm->nDrMinThk, 6, 2)) + "\r\n";
}

// Sends one lens through a library and returns its record. A refused request or a failed library
// also gives a record, with the reason in it, so the other lens of the run can still be
// calculated.
ArrayPtr Calculation::calculateByLibrary(Lens& lens, const std::string& kind, int number,
                                         const catalogue::LensProduct* right,
                                         const catalogue::LensProduct* left) {
  order::Order_Header& copy = *lens.copy;
  const std::string modeR = sideMode(copy.oSideR.get(), right), modeL = sideMode(copy.oSideL.get(), left);
  std::string type = "XB";
  // "XB" on either side wins over "QT": "QT" with "  " gives QT, "QT" with "XB" gives XB. Two
  // sides without a mode stay with XB.
  if (modeR != "XB" && modeL != "XB" && (modeR == "QT" || modeL == "QT")) type = "QT";
  // Without either of the QT files the older library is asked instead, unless lCalcQT forces the
  // QT route further down.
  if (type == "QT" && libraryFile("MarduvinQT.dll").empty() && libraryFile("MarduvinQT_MV.dll").empty())
    type = "XB";
  lens.production->setOrder(
      copy, config::firstSupplierCode(config::lensSettings(), "ORDER", "SUPPLIER", config::edition().type()));
  lens.vca->setProduction(Value(lens.production), true, true, true);
  // A value the record cannot hold asks no library: its answer would be another lens's.
  if (!lens.vca->refusal().empty()) {
    platform::runtimeLog("Calculation: no request made: " + lens.vca->refusal());
    return notCalculated(refusedText(lens.vca->refusal()));
  }
  // These labels are changed after setProduction and before the request is generated, so that the
  // text sent has them in this state.
  for (auto [vcaSide, orderSide] : {std::pair{lens.vca->oSideR.get(), copy.oSideR.get()},
                                    std::pair{lens.vca->oSideL.get(), copy.oSideL.get()}}) {
    if (!vcaSide) continue;
    vcaSide->labels["SGOCIN"].reset();
    vcaSide->labels["SGOCUP"].reset();
    if (orderSide && !orderSide->cOPC.empty()) vcaSide->labels["OPC"] = orderSide->cOPC;
  }
  // A status left in the record is not the library's answer.
  if (lens.vca->labels.has("STATUS")) lens.vca->labels["STATUS"].reset();
  LibraryAnswer answer;
  if (type == "QT" || lCalcQT) {
    answer = calcQT(*lens.copy, *lens.production, *lens.vca);
  } else {
    const std::string request = lens.vca->GenerateVCA();
    writeExchange(number == 1 ? "calc_request1.vca" : "calc_request2.vca", request);
    // When both files are there, the _MV one is preferred.
    const std::string file = !libraryFile("MARDUVIN_MV.DLL").empty() ? "MARDUVIN_MV.DLL" : "MARDUVIN.DLL";
    answer = runOlderLibrary(file, request);
    // The answer is read into the same record that made the request, so labels the library does
    // not return keep their requested values.
    if (answer.calculated) lens.vca->AnalyseVCA(answer.answer);
  }
  if (!answer.calculated) return notCalculated(answer.error);
  // The response is generated from the record, not copied from the library, so an answer counts
  // only as far as it has reached lens.vca.
  const std::string text = lens.vca->GenerateVCA();
  writeExchange(number == 1 ? "calc_response1.vca" : "calc_response2.vca", text);
  // Without STATUS in the answer the evaluation counts the lens as not calculated.
  return EvaluateVCACalc(text, kind);
}

// Returns true after a finished run, false without an order, after a refused value or without an
// answer from the service, and an empty Value when the user declines or a comparison product
// cannot be read.
Value Calculation::CalcOrder() {
  // Any of the libraries takes the library route.
  bool library = false;
  for (const char* name : {"MARDUVIN.DLL", "MARDUVIN_MV.DLL", "MARDUVINQT.DLL", "MARDUVINQT_MV.DLL"})
    if (!libraryFile(name).empty()) {
      library = true;
      break;
    }
  if (!oOrderOrg) return Value(false);
  bool compare = comparisonTicked();
  const std::pair<const order::Order_Side*, const char*> diameters[] = {
      {oOrderOrg->oSideR.get(), "oDiameterR2"}, {oOrderOrg->oSideL.get(), "oDiameterL2"}};
  // Each ordered side needs a diameter for the comparison lens. If one is missing, the user can go
  // on with the order's lens alone; an answer other than 6 ends the run before anything has
  // changed.
  if (compare)
    for (auto [side, name] : diameters)
      if (side && side->lOrder && checkedKey(oCalcDlg, name).empty()) {
        if (ui::VQ_CONFIRMBOX(nullptr, ui::langText(10262) + "\r\n" + ui::langText(10263), ui::langText(7106),
                              4, 32) != 6)
          return {};
        // The box is unticked and the page told, so that the window agrees with a run without
        // comparison.
        if (auto* box = ui::findControl<ui::XG_DesignCheckBox>(oCalcDlg, "lLens2")) box->setData(false);
        if (CalculationPage* p = page(oCalcDlg)) p->HandleLens(2);
        compare = false;
        break;
      }

  std::shared_ptr<catalogue::LensProduct> cmpProducts[2];
  if (compare) {
    const char* types[2] = {"oLensTypR2", "oLensTypL2"};
    const order::Order_Side* sides[2] = {oOrderOrg->oSideR.get(), oOrderOrg->oSideL.get()};
    for (int i = 0; i < 2; ++i) {
      if (!sides[i] || !sides[i]->lOrder) continue;
      cmpProducts[i] = std::make_shared<catalogue::LensProduct>(i == 0 ? "R" : "L");
      cmpProducts[i]->clear();
      cmpProducts[i]->lLoadOptions = false;
      // A read that fails with an error text ends the run; one that fails without a text does not.
      // This happens before aResult is replaced, so the earlier result is still there after the
      // return.
      if (!cmpProducts[i]->read_Product(oOrderOrg->cSupplier, checkedKey(oCalcDlg, types[i])) &&
          !cmpProducts[i]->cReadError.empty()) {
        platform::runtimeLog("Calculation: comparison lens: " + cmpProducts[i]->cReadError);
        platform::showMessage(cmpProducts[i]->cReadError);
        return {};
      }
    }
  }

  aResult = std::make_shared<Array>();
  if (oFormTab) oFormTab->disable();
  if (lCalcMeas && oMeasTab) oMeasTab->disable();
  if (auto* b = ui::publicControl<ui::XG_DesignButton>("oB_Calc02")) b->disable();

  // The window deletes itself when closed, by the run or by the user.
  const QPointer<ui::StatusDlg> status = new ui::StatusDlg(this);
  status->setAttribute(Qt::WA_DeleteOnClose, false);
  status->setWindowTitle(QString::fromStdString(ui::langText(82)));
  status->lCancel = config::lensSettings().logical("CALCULATION", "CANCEL", false);
  status->create();
  status->SetStatus(library ? ui::langText(82) + "..." : textOr(11050, 10267));
  status->ProgressLED();

  // The pages and the arrays are emptied before the calculation, so a run that fails does not
  // leave the values of the previous one beside the new order data.
  for (QWidget* dlg : {oCalcDlg.data(), oFormDlg.data()})
    if (CalculationPage* p = page(dlg)) p->clear("B");
  for (ArrayPtr* a : {&aC3DOrgR, &aC3DOrgL, &aC3DCmpR, &aC3DCmpL, &aEdgeThkOrgR, &aEdgeThkOrgL, &aEdgeThkCmpR,
                      &aEdgeThkCmpL, &aEdgeMarkerR, &aEdgeMarkerL})
    *a = std::make_shared<Array>();

  Lens lenses[2];
  for (Lens& l : lenses) l.vca = formats::vca::VCA_Header::create();
  // Both copies are prepared even without a comparison; the second is then simply not sent.
  for (int i = 0; i < 2; ++i) {
    if (i == 1) std::this_thread::sleep_for(std::chrono::milliseconds(10));  // a job number of its own
    lenses[i].copy = order::Order_Header::create();
    lenses[i].copy->clear();
    if (cDataAccess == "SQL") lenses[i].copy->setSQL();
    lenses[i].copy->setVar(*oOrderOrg);
    // The three number fields get the same job number, so the request does not carry the number of
    // the real order.
    lenses[i].copy->cOrdNumb = lenses[i].copy->cOrdNumbH = lenses[i].copy->cOrdNumbX = jobNumber();
  }
  for (Lens& l : lenses) {
    l.production = std::make_shared<production::Production_Header>();
    l.production->clear();
    if (cDataAccess == "SQL") l.production->setSQL();
  }
  // A value no request may hold (too wide for its label, not finite) goes to
  // no library or service, and the user is told which it was.
  const platform::FieldCheck check;
  fillRequest(lenses[0], library);
  if (compare) {
    order::Order_Header& copy = *lenses[1].copy;
    // The first code of the list stands for cut-to-order; an empty list gives an empty code.
    const std::string cto = [] {
      const auto codes = config::lensSettings().list("PRODUCT", "CODE_CTO");
      return codes.empty() ? std::string() : codes.front();
    }();
    auto pairs = std::make_shared<Array>();
    const char* keys[2][3] = {{"oLensTypR2", "lCTOR2", "oDiameterR2"},
                              {"oLensTypL2", "lCTOL2", "oDiameterL2"}};
    order::Order_Side* sides[2] = {copy.oSideR.get(), copy.oSideL.get()};
    for (int i = 0; i < 2; ++i) {
      const std::string type = checkedKey(oCalcDlg, keys[i][0]), diameter = checkedKey(oCalcDlg, keys[i][2]);
      // From here on the comparison's type, diameter and cut-to-order mark replace those the copy
      // took from the order.
      order::Order_Side& side = *sides[i];
      if (!side.aCode) side.aCode = std::make_shared<Array>(20);
      Array& codes = *side.aCode;
      if (!codes.empty() && codes[0].isArray() && codes[0].array()->size() >= 3) {
        (*codes[0].array())[0] = Value(type);
        (*codes[0].array())[2] = Value(type);
      }
      // Cut-to-order entries go; the list keeps its slots.
      const size_t count = codes.size();
      // Going backwards keeps the indexes still to be visited valid after an erase, and k-- > 0
      // also copes with an empty list.
      for (size_t k = codes.size(); k-- > 0;)
        if (codes[k].isArray() && codes[k].array()->size() >= 2 && (*codes[k].array())[1].isText() &&
            platform::allTrim((*codes[k].array())[1].text()) == "20")
          codes.erase(codes.begin() + static_cast<std::ptrdiff_t>(k));
      // Two entries removed from 20 leave 18; the list is filled up to 20 again at its end, so the
      // remaining entries move forward.
      codes.resize(count);
      // The key holds up to three diameters of two digits: "657075" gives 65, 70 and 75. Padding
      // to six keeps substr within the text for a shorter key.
      const std::string d = platform::padR(diameter, 6);
      side.nDM1 = platform::leadingNumber(d.substr(0, 2));
      side.nDM2 = platform::leadingNumber(d.substr(2, 2));
      side.nDM3 = platform::leadingNumber(d.substr(4, 2));
      side.lCTO = ticked(oCalcDlg, keys[i][1]);
      pairs->push_back(
          Value::newArray({Value(type), Value(side.lCTO ? cto : std::string()), Value(diameter)}));
    }
    aOrderCmp = Value(pairs);
    // Must follow the changes above, since the request is built from the copy and its second
    // diameter can go into the CRIB label.
    fillRequest(lenses[1], library);
  }

  // The check covers both requests, so a refused value in the comparison lens also stops the
  // order's lens.
  if (check.refused()) {
    platform::runtimeLog("Calculation: no request made: " + check.refusal());
    if (status) status->CloseForm();
    if (oFormTab) oFormTab->enable();
    if (lCalcMeas && oMeasTab) oMeasTab->enable();
    platform::showMessage(refusedText(check.refusal()));
    return Value(false);
  }
  Array records;
  // The order's record comes first and the comparison's second, and the second is there only when
  // compare is set.
  if (library) {
    records.push_back(Value(calculateByLibrary(lenses[0], "ORG", 1, oProductR.get(), oProductL.get())));
    if (compare)
      records.push_back(
          Value(calculateByLibrary(lenses[1], "CMP", 2, cmpProducts[0].get(), cmpProducts[1].get())));
  } else {
    // An empty second request tells the service route that there is no comparison lens.
    const std::optional<Array> answered =
        calculateByService(lenses[0].request, compare ? lenses[1].request : std::string(), status);
    if (!answered) return Value(false);  // shown in the status window until the user closed it
    records = *answered;
  }
  // The user may have closed the status window in the meantime; the QPointer is then null and the
  // result is still shown.
  if (status) status->SetStatus(textOr(11051, 10268));
  finishCalculation(records, compare);
  if (status) status->CloseForm();
  return Value(true);
}

}  // namespace orv::windows::calculation
