/*
 * Turns a stored order into the captions of the main page, the frame and the consumer page. Two
 * readers gather the configuration first, DisplayLists for code and text lists and MainSettings
 * for switches; the functions below take these as arguments and keep no state between calls.
 * Product codes become words through a Describe function, which catalogueTexts binds to the
 * order's supplier and productLine then calls part by part. showRefraction reports whether a
 * decentration took the place of a PD or height, which is the fact showCentringCaptions needs to
 * word its captions.
 */
#include "windows/information/InformationDisplay.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "catalogue/LensProduct.h"
#include "catalogue/ProductCodes.h"
#include "catalogue/ProductTexts.h"
#include "config/Edition.h"
#include "config/Settings.h"
#include "config/SplitText.h"
#include "config/TIniFile.h"
#include "individual/Individual_Side.h"
#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "platform/Date.h"
#include "platform/Number.h"
#include "platform/Pub.h"
#include "platform/Text.h"
#include "shape/records/FrameLists.h"
#include "ui/Colors.h"
#include "ui/Controls.h"
#include "ui/Settings.h"
#include "ui/Text.h"
#include "windows/information/InformationEditions.h"
#include "windows/information/_INFORMATION.h"
#include "windows/information/layouts/_INFOCONSUMER.h"
#include "windows/information/layouts/_INFOFORM.h"
#include "windows/information/layouts/_INFOMAIN.h"

namespace orv::windows::information {
namespace {

using platform::allTrim;
using platform::numberToText;

// The sign is written separately from the absolute value so that positive values carry a visible
// plus: 1.5 gives "+1.50" and zero gives "+0.00".
std::string signed2(double v) { return (v >= 0 ? "+" : "-") + platform::fixedText(std::fabs(v), 2); }

std::vector<std::string> indList(std::string_view section, std::string_view key) {
  return config::individualSettings().list(section, key);
}

// Replaces each text number by its language text in place, so every entry keeps its position and
// still lines up with a key list read beside it.
std::vector<std::string> languageTexts(std::vector<std::string> numbers, bool lowerCase = false) {
  for (std::string& t : numbers) {
    t = ui::langText(static_cast<int>(platform::leadingNumber(t)));
    if (lowerCase) t = platform::lower(t);
  }
  return numbers;
}

// The display texts of a list: the INI's own, or language texts by number
// when the text key is set.
std::vector<std::string> indTexts(std::string_view section, std::string_view key, std::string_view textKey) {
  if (config::individualSettings().text(section, textKey).empty()) return indList(section, key);
  return languageTexts(indList(section, textKey));
}

// Without the key the result is nullopt rather than an empty list, so a caller can tell "no own
// texts configured" from a configured list.
std::optional<std::vector<std::string>> qe2Texts(std::string_view key, bool lowerCase) {
  if (config::individualSettings().text("QE2", key).empty()) return std::nullopt;
  return languageTexts(indList("QE2", key), lowerCase);
}

// Builds {value, caption} pairs from the ITEM entries of a section, the form in which showConsumer
// looks codes up. An item without a caption keeps its place with an empty text, and without a
// loaded INI the array is empty.
platform::Array pairs(std::string_view section) {
  platform::Array out;
  if (!pub().oLensIni) return out;
  for (const config::IniItem& item : pub().oLensIni->getItems(section, "ITEM"))
    out.push_back(platform::Value::newArray({item.value, item.caption.value_or("")}));
  return out;
}

// Rows may be shorter than expected; a missing field reads as empty instead of reaching past the
// end.
std::string field(const std::vector<std::string>& row, size_t i) { return i < row.size() ? row[i] : ""; }

// Finds the code of one component type among the codes of a side. No code list, or a result that
// is not text, gives an empty string, which catalogueTexts answers with an empty text.
std::string codeOf(const order::Order_Side& side, const char* type) {
  if (!side.aCode) return "";
  const platform::Value code = catalogue::GETPRODUCTCODE(type, *side.aCode, std::nullopt);
  return code.isText() ? code.text() : "";
}

// The lens itself is taken by position, not by type: it is the first element of the first row of
// aCode. Each level is checked because the list can be absent, empty or hold something other than
// rows.
std::string lensCode(const order::Order_Side& side) {
  if (!side.aCode || side.aCode->empty() || !(*side.aCode)[0].isArray()) return "";
  const platform::Array& first = *(*side.aCode)[0].array();
  return !first.empty() && first[0].isText() ? first[0].text() : "";
}

// Formatted to a width of three and then trimmed, so the percent sign follows the digits without
// padding in front.
std::string percent(double v) { return allTrim(numberToText(v, 3, 0)); }

}  // namespace

// Texts and their keys come from separate INI entries and belong together by position, so an entry
// added to one list needs its partner in the other.
DisplayLists readDisplayLists() {
  DisplayLists l;
  l.aDesignJow = indTexts("JOW", "DESIGN", "DESIGNLANG");
  l.aDesignKeyJow = indList("JOW", "DESIGNKEY");
  l.aBaseCurveXaj = indTexts("XAJ", "BASECURVE", "BASECURVELANG");
  l.aBaseCurveKeyXaj = indList("XAJ", "BASECURVEKEY");
  l.aAddMeasXiq = indTexts("XIQ", "ADDMEAS", "ADDMEASLANG");
  l.aAddMeasKeyXiq = indList("XIQ", "ADDMEASKEY");
  l.aNearTypeQo5 = indTexts("QO5", "NEARTYPE", "NEARTYPELANG");
  l.aNearTypeKeyQo5 = indList("QO5", "NEARTYPEKEY");
  l.aBaseCurveQo5 = indTexts("QO5", "BASECURVE", "BASECURVELANG");
  l.aBaseCurveKeyQo5 = indList("QO5", "BASECURVEKEY");
  l.aRefCVD = indList("QE2", "REFCVD");
  l.aRefPanto = indList("QE2", "REFPANTO");
  l.aRefFace = indList("QE2", "REFFACE");
  l.aRefBodyQe2 = indList("QE2", "REFBODY");
  l.aDomEye = indTexts("KI3", "DOMINATEEYE", "DOMINATEEYELANG");
  l.aDomEyeKeyKi3 = indList("KI3", "DOMINATEEYEKEY");
  // One edition rule decides the letter case of all three QE2 text lists.
  const bool lowerCase = qe2TextsInLowerCase(config::edition());
  l.aLangCvdQe2 = qe2Texts("LANGCVD", lowerCase);
  l.aLangPantoQe2 = qe2Texts("LANGPANTO", lowerCase);
  l.aLangFaceQe2 = qe2Texts("LANGFACE", lowerCase);
  const config::Settings lens = config::lensSettings();
  l.aAddOn1 = lens.list("PRODUCT", "ADDON_1");
  l.aAddOn2 = lens.list("PRODUCT", "ADDON_2");
  l.aAddOn3 = lens.list("PRODUCT", "ADDON_3");
  l.cSepDM = lens.text("PRODUCT", "SEPARATORDM");
  l.aConsumerTitle = pairs("CONSUMER_TITLE");
  l.aConsumerLanguage = pairs("CONSUMER_LANGUAGE");
  return l;
}

// Takes the switches and the edition from the same lens settings object, so all of them describe
// one state of the configuration.
MainSettings MainSettings::read() {
  const config::Settings lens = config::lensSettings();
  MainSettings s;
  const config::Edition edition = config::edition(lens);
  s.check = edition.productCheck();
  s.configuration = edition.configuration();
  s.baseCurve = lens.text("CONFIGURATION", "BASECURVE");
  // "INTL" is also the value when nothing is configured, so by default showRefraction reverses the
  // sign of the left side's horizontal decentration.
  s.decentType = lens.text("SHAPE", "DECENTTYPE", "INTL");
  s.elliptic = lens.logical("CONFIGURATION", "ELLIPTICDM", false);
  s.hideCto = lens.logical("PRODUCT", "HIDECTO", false);
  s.separator = lens.text("PRODUCT", "SEPARATORDM");
  return s;
}

// Writes the diameter in one of three notations, and the edition's rule for round lenses goes
// before the elliptic setting. With 70, 75 and 65 the plain form is "70/75 E"; the elliptic form
// with "-" as separator is "70-75/65".
std::string diameterText(double dm1, double dm2, double dm3, const MainSettings& s) {
  std::string dm = numberToText(dm1, 2, 0);
  if (dm2 != 0) dm += "/" + numberToText(dm2, 2, 0);
  if (diameterSaysRound(s.edition())) {
    if (!(dm3 > 0)) dm += " " + ui::langText(114);
  } else if (s.elliptic) {
    // Starts again from the first diameter, because the text so far already joined the second with
    // a slash instead of the configured separator.
    dm = numberToText(dm1, 2, 0);
    if (dm2 != 0) dm += s.separator + numberToText(dm2, 2, 0);
    if (dm3 != 0) dm += "/" + numberToText(dm3, 2, 0);
  } else if (dm3 > 0) {
    dm += " E";
  }
  return dm;
}

// Fills the fields of both sides from one table, so a rule changed in the loop holds for right and
// left alike. Only values that are present are written; the other fields keep their caption, so
// the page must be blanked before another order is shown. The result is true as soon as one side
// shows a decentration.
bool showRefraction(_INFOMAIN& m, const order::Order_Header& order, const catalogue::LensProduct& right,
                    const catalogue::LensProduct& left, const MainSettings& s) {
  bool decent = false;
  struct SideFields {
    const order::Order_Side* side;
    const catalogue::LensProduct& product;
    QLabel *sphere, *cylinder, *axis, *addition, *prism1, *base1, *prism2, *base2, *pd, *height, *rd, *md,
        *baseCurve;
    bool leftSide;
  };
  const SideFields sides[] = {
      {order.oSideR.get(), right, m.SPHERER, m.CYLINDERR, m.AXISR, m.ADDITIONR, m.PRISM1R, m.BASE1R,
       m.PRISM2R, m.BASE2R, m.PDR, m.HEIGHTR, m.RDR, m.MDR, m.BASECURR, false},
      {order.oSideL.get(), left, m.SPHEREL, m.CYLINDERL, m.AXISL, m.ADDITIONL, m.PRISM1L, m.BASE1L, m.PRISM2L,
       m.BASE2L, m.PDL, m.HEIGHTL, m.RDL, m.MDL, m.BASECURL, true},
  };
  for (const SideFields& f : sides) {
    // A side that is missing or not ordered leaves its fields untouched, and its decentration does
    // not count for the result.
    if (!f.side || !f.side->lOrder) continue;
    const order::Order_Side& o = *f.side;
    const individual::Individual_Side* ind = o.oIndividSide.get();
    ui::setCaption(f.sphere, signed2(o.nSphere));
    // An axis means nothing without a cylinder, so both are shown together or not at all.
    if (o.nCylinder != 0) {
      ui::setCaption(f.cylinder, signed2(o.nCylinder));
      ui::setCaption(f.axis, o.cAxis);
    }
    // The addition field has two sources: the order's addition, unless the product's cType4 is
    // "R", and otherwise a degression of the individual data. The degression therefore also
    // appears when an addition exists but the type rules it out.
    if (o.nAddition > 0 && f.product.cType4 != "R")
      ui::setCaption(f.addition, numberToText(o.nAddition, 4, 2));
    else if (ind && ind->nDegression > 0)
      ui::setCaption(f.addition, numberToText(ind->nDegression, 4, 2));
    if (o.nPrism1 > 0) {
      ui::setCaption(f.prism1, numberToText(o.nPrism1, 5, 2));
      ui::setCaption(f.base1, o.cBase1);
    }
    if (o.nPrism2 > 0) {
      ui::setCaption(f.prism2, numberToText(o.nPrism2, 5, 2));
      ui::setCaption(f.base2, o.cBase2);
    }
    if (o.nPD > 0) ui::setCaption(f.pd, numberToText(o.nPD, 5, 1));
    if (o.nDH > 0) ui::setCaption(f.height, numberToText(o.nDH, 5, 1));
    // Has to follow the PD and height above, since it overwrites the same fields. The flag lets a
    // decentration of zero that was given as such still be shown. With "INTL" a left value of 2.5
    // appears as -2.5 while the right side keeps its sign.
    if (o.nDecentX != 0 || o.lDecentX) {
      // The left side's horizontal decentration counts towards the nose.
      const bool reversed = f.leftSide && s.decentType == "INTL";
      ui::setCaption(f.pd, numberToText(reversed ? -o.nDecentX : o.nDecentX, 5, 1));
      decent = true;
    }
    // The vertical value has no mirrored direction, so both sides show it with its stored sign.
    if (o.nDecentY != 0 || o.lDecentY) {
      ui::setCaption(f.height, numberToText(o.nDecentY, 5, 1));
      decent = true;
    }
    if (o.nMinEdg > 0) ui::setCaption(f.rd, numberToText(o.nMinEdg, 5, 2));
    if (o.nMinCtr > 0) ui::setCaption(f.md, numberToText(o.nMinCtr, 5, 2));
    if (o.nBasCurv > 0 && s.baseCurve != "NO") ui::setCaption(f.baseCurve, numberToText(o.nBasCurv, 5, 2));
    // Shares the base curve field and comes after it, so where the edition shows the vertex
    // distance there, that value replaces a base curve already written.
    if (ind && ind->nCVD > 0 && config::Edition({}, {}, s.check).showsVertexDistanceAsBaseCurve())
      ui::setCaption(f.baseCurve, numberToText(ind->nCVD, 5, 1));
  }
  return decent;
}

// The returned function holds its own copy of the supplier but only the pointer to error, so the
// string behind it must live as long as the function is used. The first failure text is kept and
// later ones are dropped; a caller that wants to hear of new failures has to empty the string
// first.
Describe catalogueTexts(const order::Order_Header& order, std::string* error) {
  return [supplier = order.cSupplier, error](const std::string& code, const std::string& kind) {
    if (platform::isEmptyText(code)) return std::string();
    bool singleVision = false;
    std::string material, why;
    std::string text =
        catalogue::GETPRODTEXT_ZU6(supplier, code, kind, singleVision, material, nullptr, &why);
    if (error && error->empty()) *error = why;
    return text;
  };
}

// Collects the text of each component first and joins them at the end, because the edition decides
// their order. The kinds passed to describe are "L" for the lens, "C" for the tint and "O" for all
// other components.
std::string productLine(const order::Order_Side& side, const DisplayLists& lists, const MainSettings& s,
                        const Describe& describe) {
  const auto option = [&](const char* type) { return describe(codeOf(side, type), "O"); };
  const std::string dm = diameterText(side.nDM1, side.nDM2, side.nDM3, s);
  std::string lens = describe(lensCode(side), "L");
  std::string tint = describe(codeOf(side, "TINT"), "C");
  std::string coat = option("COAT"), hard = option("HARD"), uv = option("UV");
  std::string cto = s.hideCto ? std::string() : option("CTO");
  std::string kned = option("KNED");
  std::string control = !side.cControl.empty() && side.cControl[0] == '1' ? ui::langText(4) : "";
  // The first add-on starts as the EXPR option and is replaced only when ADDON_1 names a component
  // type; the other two stay empty without their lists.
  std::string addOn[3] = {option("EXPR"), "", ""};

  const std::string fictive = " (" + ui::langText(10252) + ")";
  if (side.lFictiv) lens += fictive;
  if (side.oIndividSide && side.oIndividSide->cFictiv == "1") lens += fictive;

  // Absorption belongs to the tint and is left out without one. Top 75 and bottom 25 add "75%
  // 25%", equal values are written once. An edge of "3" adds "3:7", the second number being what
  // is left to ten.
  if (!platform::isEmptyText(tint)) {
    if (side.nAbsoTop > 0) tint += " " + percent(side.nAbsoTop) + "%";
    if (side.nAbsoBottom > 0 && side.nAbsoBottom != side.nAbsoTop)
      tint += " " + percent(side.nAbsoBottom) + "%";
    if (!platform::isEmptyText(side.cAbsoEdge))
      tint += " " + side.cAbsoEdge + ":" + numberToText(10 - platform::leadingNumber(side.cAbsoEdge), 1, 0);
  }

  // A list without a component type in its second place names no add-on.
  const std::vector<std::string>* addOnLists[3] = {&lists.aAddOn1, &lists.aAddOn2, &lists.aAddOn3};
  for (int i = 0; i < 3; ++i)
    if (addOnLists[i]->size() > 1) addOn[i] = option((*addOnLists[i])[1].c_str());

  std::string line;
  // The diameter is tied to the lens text: without a lens description it is not shown either.
  if (!allTrim(lens).empty()) line = allTrim(lens) + "  /  " + dm;
  // Blank parts are skipped together with their separator, so an absent component leaves no gap in
  // the line.
  const auto add = [&line](const std::string& part) {
    if (!allTrim(part).empty()) line += "  /  " + allTrim(part);
  };
  if (coatingsBeforeTint(s.edition())) {
    for (std::string* p : {&coat, &hard, &uv, &tint}) add(*p);
  } else {
    for (std::string* p : {&tint, &coat, &hard, &uv}) add(*p);
  }
  for (std::string* p : {&cto, &kned, &control, &addOn[0], &addOn[1], &addOn[2]}) add(*p);
  return line;
}

// Joins the free remark, cut to 50 characters, with the text its key has in the remark list. The
// remark "urgent" with the keyed text "call first" gives "urgent / call first"; one edition rule
// puts the keyed text in front instead. The first row with the key wins, and a key that is not in
// the list leaves the free remark alone.
std::string remarkText(const order::Order_Header& order, const std::vector<std::vector<std::string>>& remarks,
                       const MainSettings& s) {
  std::string text = allTrim(platform::padR(order.cRemark, 50).substr(0, 50));
  if (platform::isEmptyText(order.cRemarkKey)) return text;
  for (const std::vector<std::string>& row : remarks) {
    if (field(row, 0) != order.cRemarkKey) continue;
    const std::string keyed = field(row, 1);
    if (remarkNamesFirstDelivery(s.edition())) return keyed + " / Lieferscheinnr. Erstbestellung " + text;
    return text.empty() ? keyed : text + " / " + keyed;
  }
  return text;
}

// Fields read from fixed-width tables come back padded: blanks count as
// empty.
std::string referenceText(const order::Order_Header& order) {
  std::string text = allTrim(order.cReference);
  if (!platform::isEmptyText(order.cReference1)) text += " \\ " + allTrim(order.cReference1);
  return text;
}

// Builds the line from the consumer's name and from cConsumerRef, whose parts are divided by "#":
// the second is the time stamp, the third and fourth are the flags for right and left.
std::string profilerLine(const order::Order_Header& order) {
  std::string line = order.cConsumerName;
  if (!platform::isEmptyText(order.cConsumerForeName)) line += ", " + allTrim(order.cConsumerForeName);
  // Parts that are missing count as empty.
  const std::vector<std::string> parts = config::SPLITTEXT(order.cConsumerRef, "#", true, 4);
  const std::string& stamp = parts[1];
  // A stamp too short for "yyyy-mm-dd hh:mm" gives no date and no time.
  std::string date, time;
  // Cuts the stamp at fixed positions: year at 0, month at 5, day at 8, time at 11. The length
  // check keeps these cuts inside the text, since substr throws when its start lies past the end.
  if (stamp.size() >= 16) {
    const auto num = [&stamp](size_t at, size_t n) { return std::atoi(stamp.substr(at, n).c_str()); };
    date = platform::dateToText(platform::Date::fromYmd(num(0, 4), num(5, 2), num(8, 2)));
    time = stamp.substr(11, 5);
  }
  line += "    " + date + "  " + time + "    ";
  if (parts[2] == "T") line += "R / ";
  if (parts[3] == "T") line += "L";
  return line;
}

// The order of steps matters: the remark field first gets the ordinary remark, which the profiler
// edition then replaces or hides, and the discount caption comes last so that it wins over a
// caption set before it.
void showNotes(_INFOMAIN& m, const order::Order_Header& order, const catalogue::LensProduct& product,
               const std::vector<std::vector<std::string>>& remarks, const MainSettings& s) {
  // An empty type is no type of the list.
  const bool zuw = !product.cIndType.empty() &&
                   std::string_view("ZUWIND#ZUWINO#ZUWINR#ZUWARO#ZUWARB#ZUWARW").find(product.cIndType) !=
                       std::string_view::npos;
  // A degressive product gets its own caption for the addition field, except for the ZUW types,
  // which keep the ordinary one.
  ui::setCaption(m.CADD, ui::langText(!zuw && product.lDegressiv ? 140 : 51));
  ui::setCaption(m.REMARK, remarkText(order, remarks, s));
  ui::setCaption(m.REFERENCE, referenceText(order));
  ui::setCaption(m.SECONDPAIR, order.lSecondPair ? "Second pair of " + order.cRefFirst : std::string());
  if (notesShowProfiler(s.edition())) {
    // Both labels are shown again explicitly, because an earlier order without profiler data may
    // have hidden them.
    if (!platform::isEmptyText(order.cAberlux)) {
      ui::setCaption(m.REMARK, profilerLine(order));
      ui::setCaption(m.CBEMERKUNG, "Aberlux");
      m.CBEMERKUNG->show();
      m.REMARK->show();
    } else {
      ui::setCaption(m.REMARK, "");
      m.REMARK->hide();
      m.CBEMERKUNG->hide();
    }
  }
  if (remarkCaptionedDiscount(s.edition())) ui::setCaption(m.CBEMERKUNG, "Rabatt (%)");
}

// Words the PD and height captions by what their fields hold. A decentration goes first, then the
// centring code, whose first letter rules the PD and whose second rules the height: "qh" picks the
// special text for both. The form page may be null.
void showCentringCaptions(_INFOMAIN& main, _INFOFORM* form, bool decent, const std::string& centering,
                          const std::string& edition) {
  const auto both = [&](QLabel* mainLabel, QLabel* formLabel, const std::string& text) {
    ui::setCaption(mainLabel, text);
    if (formLabel) ui::setCaption(formLabel, text);
  };
  QLabel* formPD = form ? form->CPD : nullptr;
  QLabel* formHeight = form ? form->CHOEHE : nullptr;
  // A decentration changes the caption of the main page only; the form page keeps the caption it
  // has.
  if (decent)
    ui::setCaption(main.CPD, ui::langText(40) + " X");
  else if (!centering.empty() && centering[0] == 'q')
    both(main.CPD, formPD, ui::langText(64));
  else if (ownPdCaption(edition))
    both(main.CPD, formPD, ui::langText(88));
  else
    both(main.CPD, formPD, ui::langText(27));

  if (decent)
    ui::setCaption(main.CHOEHE, ui::langText(40) + " Y");
  else if (centering.size() > 1 && centering[1] == 'h')
    both(main.CHOEHE, formHeight, ui::langText(63));
  else
    both(main.CHOEHE, formHeight, ui::langText(20));
}

// Keeps hours and minutes only: "14:25:10" becomes "14:25". A shorter or empty time is taken as it
// is.
std::string dateAndTime(const platform::Date& date, const std::string& time) {
  return platform::dateToText(date) + "    " + time.substr(0, std::min<size_t>(5, time.size()));
}

// Each optional date is shown or hidden together with its caption label, so the view can go from
// one order to the next without leaving a lone caption. The entry date is written for every order.
void showDatesAndStatus(_INFORMATION& f, const order::Order_Header& o, bool statusLine) {
  ui::setCaption(f.ENTRYDATE, dateAndTime(o.dEntryDate, o.cEntryTime));
  const bool sent = !o.dSendDate.empty();
  for (QWidget* w : {f.SENDDATE, f.UEBERTRAGEN}) w->setVisible(sent);
  if (sent) ui::setCaption(f.SENDDATE, dateAndTime(o.dSendDate, o.cSendTime));
  const bool delivered = !o.dDelvDate.empty();
  for (QWidget* w : {f.DELIVERDATE, f.CLIEFERDATUM}) w->setVisible(delivered);
  if (delivered) ui::setCaption(f.DELIVERDATE, platform::dateToText(o.dDelvDate));
  // An empty status hides the line whatever statusLine says. With a status text but statusLine
  // false, the labels keep the visibility and text they had.
  if (platform::isEmptyText(o.cStatText)) {
    f.CSTATUS->hide();
    f.STATUSTEXT->hide();
  } else if (statusLine) {
    f.CSTATUS->show();
    f.STATUSTEXT->show();
    ui::setCaption(f.STATUSTEXT, allTrim(o.cStatText));
    // The colour is set for every status shown, so the one used for "####" does not stay on the
    // next order.
    ui::setForeground(f.STATUSTEXT, o.cStatus == "####" ? 10 : 1);
  }
}

// Writes every field on each call, with an empty text where the order has nothing, so no blanking
// is needed beforehand. Language and title are stored as codes and looked up in the pairs read by
// readDisplayLists.
void showConsumer(_INFOCONSUMER& c, const order::Order_Header& o, const DisplayLists& lists) {
  const auto filled = [](const std::string& s) { return !platform::isEmptyText(s); };
  ui::setCaption(c.LANGUAGE, filled(o.cConsumerLang)
                                 ? shape::records::describe(lists.aConsumerLanguage, allTrim(o.cConsumerLang))
                                 : "");
  ui::setCaption(c.TITLE, filled(o.cConsumerTitle)
                              ? shape::records::describe(lists.aConsumerTitle, allTrim(o.cConsumerTitle))
                              : "");
  // The surname decides: a forename alone is not shown, and likewise a postal code without a city
  // leaves the city field empty.
  ui::setCaption(
      c.NAME, filled(o.cConsumerName) ? allTrim(o.cConsumerForeName) + " " + allTrim(o.cConsumerName) : "");
  ui::setCaption(c.STREET, allTrim(o.cConsumerStreet));
  ui::setCaption(c.CITY,
                 filled(o.cConsumerCity) ? allTrim(o.cConsumerZIPCode) + " " + allTrim(o.cConsumerCity) : "");
  ui::setCaption(c.PHONE, allTrim(o.cConsumerPhone));
  ui::setCaption(c.BIRTHDAY, o.dConsumerBirthday.empty() ? "" : platform::dateToText(o.dConsumerBirthday));
  ui::setCaption(c.MAIL, allTrim(o.cConsumerMail));
  ui::setCaption(c.COMMERCIAL, o.lCommercial ? "JA" : "NEIN");
}

}  // namespace orv::windows::information
