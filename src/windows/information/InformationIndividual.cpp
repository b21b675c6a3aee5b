/*
 * Chooses the individual page for an order's type and writes the order's values into that page's
 * labels. individualPageOf maps the type code to a page, and the page's fill function then sets
 * its captions and, on some pages, which labels are visible and where they stand. PD and heights
 * come from the two order sides through sideOf, values that differ by side from the individual
 * record through recordOf, and the rest from the one record s that the caller passes. Coded values
 * are turned into words through parallel key and text lists. A page can be filled again for
 * another order, so what one type hides or moves has to be set back for the next.
 */
#include "windows/information/InformationIndividual.h"

#include <QLabel>
#include <QVariant>

#include "config/Edition.h"
#include "config/Settings.h"
#include "individual/IndividualString.h"
#include "individual/Individual_Header.h"
#include "individual/Individual_Side.h"
#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "platform/Number.h"
#include "platform/Text.h"
#include "ui/Geometry.h"
#include "ui/Settings.h"
#include "ui/Text.h"
#include "windows/information/InformationDisplay.h"
#include "windows/information/InformationPrices.h"
#include "windows/information/InformationZuw.h"
#include "windows/information/layouts/_INFOINDJOW.h"
#include "windows/information/layouts/_INFOINDKIW.h"
#include "windows/information/layouts/_INFOINDKWI.h"
#include "windows/information/layouts/_INFOINDKY2.h"
#include "windows/information/layouts/_INFOINDKYB.h"
#include "windows/information/layouts/_INFOINDQE2.h"
#include "windows/information/layouts/_INFOINDQEV.h"
#include "windows/information/layouts/_INFOINDQOD.h"
#include "windows/information/layouts/_INFOINDSPORT.h"
#include "windows/information/layouts/_INFOINDWUF.h"
#include "windows/information/layouts/_INFOINDXAJ.h"
#include "windows/information/layouts/_INFOINDXIQ.h"
#include "windows/information/layouts/_INFOINDZIT.h"
#include "windows/information/layouts/_INFOINDZUW.h"

namespace orv::windows::information {
namespace {

using individual::Individual_Side;
using platform::numberToText;

// "number w,d": asterisks when it does not fit, without the blanks.
std::string always(double v, int w, int d) { return platform::allTrim(numberToText(v, w, d)); }
// The test is on the exact value, before rounding: 63.5 with one decimal gives "63.5", 0 gives a
// blank caption. Use it where 0 means that nothing was entered; where a 0 can be a real entry, a
// flag of the record has to decide instead.
std::string unlessZero(double v, int w, int d) { return v != 0 ? always(v, w, d) : std::string(); }

// Looks for the letters inside the text, the reverse of containedIn, which takes the code first
// and the list second. Empty letters are found nowhere, so they cannot select a page by accident.
bool contains(std::string_view text, std::string_view letters) {
  return platform::containsText(text, letters, platform::EmptyNeedle::NotContained);
}

// A missing side is answered with one shared, constant default side, so the fill functions can
// read fields without testing for null. The reference to a real side is good only as long as the
// order keeps that side.
const order::Order_Side& sideOf(const order::Order_Header& o, bool right) {
  static const order::Order_Side none;
  const auto& s = right ? o.oSideR : o.oSideL;
  return s ? *s : none;
}

// Like sideOf, but two things can be missing here, the whole individual record or just the one
// side of it; both give the same constant default record.
const Individual_Side& recordOf(const order::Order_Header& o, bool right) {
  static const Individual_Side none;
  if (!o.oIndividual) return none;
  const auto& s = right ? o.oIndividual->oSideR : o.oIndividual->oSideL;
  return s ? *s : none;
}

// The PD or the fitting height of both order sides, blank at 0.
void sidePair(QLabel* right, QLabel* left, const order::Order_Header& o, double order::Order_Side::*value) {
  // The member pointer names the field to show, so nPD and nDH share one format of width 5 with
  // one decimal, and a missing side is read from the default side.
  ui::setCaption(right, unlessZero(sideOf(o, true).*value, 5, 1));
  ui::setCaption(left, unlessZero(sideOf(o, false).*value, 5, 1));
}

// An inset given as 0 shows 0.0.
std::string insetText(const Individual_Side& x) {
  return x.nInset != 0 || x.lInset ? always(x.nInset, 3, 1) : std::string();
}

// The code is compared exactly; whatever is neither "R" nor "L", a blank included, clears the
// caption.
std::string handText(const std::string& hand) {
  if (hand == "R") return ui::langText(10314);
  if (hand == "L") return ui::langText(10315);
  return {};
}

}  // namespace

// The two lists are parallel, and the first key equal to the code decides. With keys {"A", "B"}
// and texts {"one"}, "A" gives "one", while "B" gives blank because the text list is shorter.
// Blanks are part of the comparison, so a padded code does not match a bare key.
std::string listText(const std::vector<std::string>& keys, const std::vector<std::string>& texts,
                     std::string_view key) {
  for (std::size_t i = 0; i < keys.size(); ++i)
    if (keys[i] == key) return i < texts.size() ? texts[i] : std::string();
  return {};
}

// Returns a position and not a text, because the callers use it in a second, parallel list that
// may be shorter and has to be checked there. An empty optional means not found, as 0 is a valid
// position. The numbers are compared exactly, without a tolerance.
std::optional<std::size_t> numericPosition(const std::vector<std::string>& entries, double value) {
  for (std::size_t i = 0; i < entries.size(); ++i)
    if (platform::leadingNumber(entries[i]) == value) return i;
  return std::nullopt;
}

// Only the types are trimmed, so the codes have to be passed without blanks. One hit is enough,
// and an empty list holds nothing.
bool listHolds(const std::vector<std::string>& types, std::initializer_list<std::string_view> codes) {
  for (const std::string& t : types)
    for (std::string_view code : codes)
      if (platform::allTrim(t) == code) return true;
  return false;
}

// Finds the letters anywhere within a type, so "KWV" is found in "KWV4", where listHolds would
// want the whole code.
bool listContains(const std::vector<std::string>& types, std::string_view letters) {
  for (const std::string& t : types)
    if (contains(t, letters)) return true;
  return false;
}

// The order of the tests matters. QEV, WUF, WU2, KYB and KY2 have pages of their own further down,
// so the shared page has to be asked first: WUF gives Kwi when the configuration puts these types
// on the KWV page and Wuf otherwise. KY3 has no later test and falls through to None in the other
// configurations.
IndividualPage individualPageOf(const std::string& type, const std::string& configuration) {
  if ((containedIn(type, "QEV WUF WU2 KYB KY2 KY3") || contains(type, "KWV")) &&
      config::Edition({}, configuration, {}).individualTypesOnKwvPage())
    return IndividualPage::Kwi;
  if (containedIn(type, "KIW KI2 KI3 KI4 KI5 KI6 KI7")) return IndividualPage::Kiw;
  if (containedIn(type, "QE2#QE3#QE4")) return IndividualPage::Qe2;
  if (type == "QEV") return IndividualPage::Qev;
  if (containedIn(type, "WUF WU2")) return IndividualPage::Wuf;
  if (type == "KYB") return IndividualPage::Kyb;
  if (type == "KY2") return IndividualPage::Ky2;
  // These types share one page, and fillQod tells them apart by the groups of qodGroups. A type
  // added here needs a group there, or its page keeps the rows of the order filled before.
  if (containedIn(type, "QOD QOS QO1 QO2 QO3 QO4 QO5 QO6 QO7 DU0 ZU1 VU0 RU1 DO5 ZU0 ZOD VOD ZIZ ZA6 ZO8"))
    return IndividualPage::Qod;
  if (type == "XAJ") return IndividualPage::Xaj;
  if (type == "XIQ") return IndividualPage::Xiq;
  if (type == "ZIT") return IndividualPage::Zit;
  if (type == "JOW") return IndividualPage::Jow;
  // From here the letters are sought inside the type, so a longer type that includes them also
  // gets the page. Being last, these tests see only types that no earlier one has claimed.
  if (contains(type, "ZOR")) return IndividualPage::Sport;
  if (contains(type, "ZUW")) return IndividualPage::Zuw;
  return IndividualPage::None;
}

// individual::preferenceForm decides by the type how the stored code is read: as three flags, as a
// single letter, or not at all, which gives a blank caption.
std::string preferenceText(const std::string& type, const std::string& stored) {
  switch (individual::preferenceForm(type)) {
    case individual::PreferenceForm::Flags: {
      // A copy: the order shown keeps its own code. A position is set by
      // "1" or by its letter, the form the records translate codes to.
      const std::string flags = platform::padR(stored, 3).substr(0, 3);
      // Each position has its own text: "1 F" gives texts 70 and 72 joined by " / ", while "F"
      // alone is padded to "F  " and matches nothing, because the first position wants "N" or "1".
      // Padding to three characters keeps the index within the string. The final cut of three
      // characters removes the last " / ", and no flag at all gives text 7057.
      std::string text;
      const int numbers[] = {70, 71, 72};
      for (int i = 0; i < 3; ++i)
        if (flags[i] == '1' || flags[i] == "NMF"[i]) text += ui::langText(numbers[i]) + " / ";
      return text.empty() ? ui::langText(7057) : text.substr(0, text.size() - 3);
    }
    case individual::PreferenceForm::Code: {
      // Only the first character counts, and an empty code is read as a blank. Unlike in the flag
      // form there is no text 71: an "M" gives 7057 like any other letter.
      const char first = stored.empty() ? ' ' : stored[0];
      return ui::langText(first == 'N' ? 70 : first == 'F' ? 72 : 7057);
    }
    case individual::PreferenceForm::None:
      break;
  }
  return {};
}

void fillKwi(_INFOINDKWI& p, const std::string& type, const Individual_Side& s,
             const order::Order_Header& o) {
  ui::setCaption(p.CHOEHENULL, ui::langText(20));
  ui::setCaption(p.HSAK, unlessZero(s.nCVD, 5, 1));
  ui::setCaption(p.PANTO, unlessZero(s.nPanto, 5, 1));
  ui::setCaption(p.FACEFORM, unlessZero(s.nFaceForm, 5, 1));
  ui::setCaption(p.READDIST, unlessZero(s.nObjectDist, 5, 1));
  ui::setCaption(p.HEAD, unlessZero(s.nHeadIncl, 5, 0));
  // Only KWV4 reads a length of 0 as automatic; for the other types it is blank. CMM3 is set in
  // both cases, so an order with a number brings it back after one that showed "Auto".
  const bool autoLength = s.nProgLen == 0 && type == "KWV4";
  ui::setCaption(p.PROGLEN, autoLength ? "Auto" : unlessZero(s.nProgLen, 2, 0));
  p.CMM3->setVisible(!autoLength);
  // DERC can differ by side and is read from both side records, whereas the fields above come from
  // s.
  ui::setCaption(p.ROTR, unlessZero(recordOf(o, true).nDERC, 5, 1));
  ui::setCaption(p.ROTL, unlessZero(recordOf(o, false).nDERC, 5, 1));
  sidePair(p.PDR, p.PDL, o, &order::Order_Side::nPD);
  sidePair(p.HEIGHTNULLR, p.HEIGHTNULLL, o, &order::Order_Side::nDH);
  ui::setCaption(p.PREFERENCE, preferenceText(type, s.cPreference));
  // The page also serves types without KWV in their code; for these the label is cleared, so no
  // hand from an earlier order stays.
  ui::setCaption(p.LATERALITY, contains(type, "KWV") ? handText(s.cHand) : std::string());
}

void fillKiw(_INFOINDKIW& p, const Individual_Side& s, const order::Order_Header& o, const DisplayLists& l) {
  ui::setCaption(p.INITIAL, s.cInitial);
  // The trimmed copy only tells whether there is a code; the lookup takes the code as stored,
  // which has to equal the key with its blanks.
  const std::string eye = platform::allTrim(s.cDomEye);
  ui::setCaption(p.DOMEYE, eye.empty() ? std::string() : listText(l.aDomEyeKeyKi3, l.aDomEye, s.cDomEye));
  ui::setCaption(p.HEADEYE, unlessZero(s.nHeadEye, 5, 2));
  ui::setCaption(p.COEFF, unlessZero(s.nStable, 5, 2));
  // The flag alone decides here: a cap of 0 with the flag shows 0.0, and without the flag the
  // caption is blank. fillZuw also accepts a cap other than 0 without the flag.
  ui::setCaption(p.CAP, s.lCap ? always(s.nCap, 5, 1) : std::string());
  ui::setCaption(p.PROGLENGTH, unlessZero(s.nProgLen, 2, 0));
  ui::setCaption(p.READDIST, unlessZero(s.nObjectDist, 2, 0));
  ui::setCaption(p.PANTO, unlessZero(s.nPanto, 4, 1));
  ui::setCaption(p.FACEFORM, unlessZero(s.nFaceForm, 4, 1));
  sidePair(p.PDR, p.PDL, o, &order::Order_Side::nPD);
  sidePair(p.HEIGHTR, p.HEIGHTL, o, &order::Order_Side::nDH);
  const Individual_Side& r = recordOf(o, true);
  const Individual_Side& left = recordOf(o, false);
  ui::setCaption(p.DERCR, unlessZero(r.nDERC, 5, 1));
  ui::setCaption(p.DERCL, unlessZero(left.nDERC, 5, 1));
  ui::setCaption(p.HSAR, unlessZero(r.nCVD, 4, 1));
  ui::setCaption(p.HSAL, unlessZero(left.nCVD, 4, 1));
  ui::setCaption(p.INSETR, insetText(r));
  ui::setCaption(p.INSETL, insetText(left));
}

// Serves QE2, QE3 and QE4 on one page. The captions are set for each of them, and only at the end
// does the type decide which labels are seen.
void fillQe2(_INFOINDQE2& p, const std::string& type, const Individual_Side& s, const order::Order_Header& o,
             const DisplayLists& l) {
  // A reference value shows its text; one without text shows the number.
  const auto shown = [](double v, bool given, const std::vector<std::string>& refs,
                        const std::optional<std::vector<std::string>>& texts) {
    std::string text = v != 0 || given ? always(v, 5, 1) : std::string();
    // The number is replaced only when the value is among the references and a text stands at the
    // same position. With references 12 and 14 and texts for both, 14 shows the second text and 13
    // shows "13.0". With no text list at all the number stays.
    if (const auto at = numericPosition(refs, v); at && texts && *at < texts->size()) text = (*texts)[*at];
    return text;
  };
  // There is no flag for this distance, so false is passed and a 0 produces no number.
  ui::setCaption(p.HSAK, shown(s.nCVD, false, l.aRefCVD, l.aLangCvdQe2));
  ui::setCaption(p.PANTO, shown(s.nPanto, s.lPanto, l.aRefPanto, l.aLangPantoQe2));
  ui::setCaption(p.FACEFORM, shown(s.nFaceForm, s.lFaceForm, l.aRefFace, l.aLangFaceQe2));

  std::string body, distance;
  // The position of the class is also the position in the texts and in the reference distances.
  // With the default texts, H2 shows "160 - 180"; if its reference is 40, a distance of 40 stays
  // blank and one of 45 shows "45.0" as well. A class with no reference in the list also shows its
  // distance.
  const char* classes[] = {"H1", "H2", "H3"};
  for (std::size_t i = 0; i < 3; ++i) {
    if (s.cBodyHeight != classes[i]) continue;
    body = i < l.aBodyHeight.size() ? l.aBodyHeight[i] : std::string();
    // A class without its reference distance shows the distance.
    const bool reference =
        i < l.aRefBodyQe2.size() && platform::leadingNumber(l.aRefBodyQe2[i]) == s.nObjectDist;
    if (s.nObjectDist != 0 && !reference) distance = always(s.nObjectDist, 5, 1);
  }
  // With no class chosen, no body height can imply the distance, so it is shown whenever it is not
  // 0.
  if (s.nObjectDist != 0 && platform::allTrim(s.cBodyHeight).empty()) distance = always(s.nObjectDist, 5, 1);
  ui::setCaption(p.BODYHEIGHT, body);
  ui::setCaption(p.OBJECTDIST, distance);

  sidePair(p.PDR, p.PDL, o, &order::Order_Side::nPD);
  sidePair(p.HEIGHTR, p.HEIGHTL, o, &order::Order_Side::nDH);
  ui::setCaption(p.INSETR, insetText(recordOf(o, true)));
  ui::setCaption(p.INSETL, insetText(recordOf(o, false)));
  ui::setCaption(p.HAND, handText(s.cHand));

  // QE2 shows the values without the hand, QE4 the hand without the values, and QE3 both. Each
  // label is set visible or hidden on every fill, so the page can change between the three types.
  const bool hand = type != "QE2";
  for (QWidget* w : {p.HAND, p.CHAENDIGKEIT}) w->setVisible(hand);
  const bool values = type != "QE4";
  for (QWidget* w : {p.INSETL,
                     p.INSETR,
                     p.HEIGHTL,
                     p.HEIGHTR,
                     p.PDR,
                     p.PDL,
                     p.PANTO,
                     p.OBJECTDIST,
                     p.FACEFORM,
                     p.HSAK,
                     p.BODYHEIGHT,
                     p.CPD,
                     p.CHSA,
                     p.CFASSUNGSVORNEIGUNG,
                     p.CRECHTS,
                     p.CLINKS,
                     p.CFASSUNGSSCHEIBENWINKEL,
                     p.CHOEHE,
                     p.CLESEDISTANZ,
                     p.CGROESSE,
                     p.CRECHTS2,
                     p.CINSET,
                     p.CLINKS1})
    w->setVisible(values);
}

// These values are shown even at 0, as "0.0"; only the PD goes blank, through sidePair.
void fillQev(_INFOINDQEV& p, const Individual_Side& s, const order::Order_Header& o) {
  ui::setCaption(p.HSAK, always(s.nCVD, 5, 1));
  ui::setCaption(p.PANTO, always(s.nPanto, 5, 1));
  ui::setCaption(p.FACEFORM, always(s.nFaceForm, 5, 1));
  sidePair(p.PDR, p.PDL, o, &order::Order_Side::nPD);
}

// Needs no order, since no PD or height is written here. The reading distance is filled for WU2
// too, although its label is hidden.
void fillWuf(_INFOINDWUF& p, const std::string& type, const Individual_Side& s) {
  // Only a WU2 order has no reading distance, whatever else is offered.
  p.READDIST->setVisible(type != "WU2");
  ui::setCaption(p.HSAK, always(s.nCVD, 5, 1));
  ui::setCaption(p.PANTO, always(s.nPanto, 5, 1));
  ui::setCaption(p.FACEFORM, always(s.nFaceForm, 5, 1));
  ui::setCaption(p.READDIST, always(s.nObjectDist, 5, 1));
}

// The preference is read under the fixed type "KYB", which works because individualPageOf gives
// this page to that type alone. fillKy2 relies on the same for "KY2".
void fillKyb(_INFOINDKYB& p, const Individual_Side& s, const order::Order_Header& o) {
  ui::setCaption(p.HSAK, always(s.nCVD, 5, 1));
  ui::setCaption(p.HEAD, always(s.nHeadIncl, 5, 0));
  sidePair(p.PDR, p.PDL, o, &order::Order_Side::nPD);
  ui::setCaption(p.PREFERENCE, preferenceText("KYB", s.cPreference));
}

void fillKy2(_INFOINDKY2& p, const Individual_Side& s, const order::Order_Header& o) {
  ui::setCaption(p.HSAK, always(s.nCVD, 5, 1));
  sidePair(p.HEIGHTNULLR, p.HEIGHTNULLL, o, &order::Order_Side::nDH);
  sidePair(p.PDR, p.PDL, o, &order::Order_Side::nPD);
  ui::setCaption(p.PREFERENCE, preferenceText("KY2", s.cPreference));
}

namespace {
// Trims the text that was found, not the key that is looked up; an unknown key gives a blank
// caption.
std::string trimmedText(const std::vector<std::string>& keys, const std::vector<std::string>& texts,
                        std::string_view key) {
  return platform::allTrim(listText(keys, texts, key));
}
}  // namespace

void fillXaj(_INFOINDXAJ& p, const Individual_Side& s, const order::Order_Header& o, const DisplayLists& l) {
  ui::setCaption(p.BASECURVE, trimmedText(l.aBaseCurveKeyXaj, l.aBaseCurveXaj, s.cBasecurve));
  ui::setCaption(p.PROGLENGTH, always(s.nProgLen, 2, 0));
  ui::setCaption(p.READDIST, always(s.nObjectDist, 2, 0));
  sidePair(p.PDR, p.PDL, o, &order::Order_Side::nPD);
}

void fillXiq(_INFOINDXIQ& p, const Individual_Side& s, const order::Order_Header& o, const DisplayLists& l) {
  ui::setCaption(p.ADDMEAS, trimmedText(l.aAddMeasKeyXiq, l.aAddMeasXiq, s.cAddMeas));
  ui::setCaption(p.PROGLENGTH, always(s.nProgLen, 2, 0));
  ui::setCaption(p.READDIST, always(s.nObjectDist, 2, 0));
  // The inset goes by its value alone here, so a 0 stays blank even when lInset is set, unlike on
  // the pages that use insetText.
  ui::setCaption(p.INSETR, unlessZero(recordOf(o, true).nInset, 4, 1));
  ui::setCaption(p.INSETL, unlessZero(recordOf(o, false).nInset, 4, 1));
  sidePair(p.PDR, p.PDL, o, &order::Order_Side::nPD);
}

void fillZit(_INFOINDZIT& p, const Individual_Side& s, const order::Order_Header& o) {
  ui::setCaption(p.HSAR, unlessZero(recordOf(o, true).nCVD, 5, 1));
  ui::setCaption(p.HSAL, unlessZero(recordOf(o, false).nCVD, 5, 1));
  // The flags decide and not the values: a given 0 shows "0.0", and a value without its flag stays
  // blank.
  ui::setCaption(p.PANTO, s.lPanto ? always(s.nPanto, 5, 1) : std::string());
  ui::setCaption(p.FACEFORM, s.lFaceForm ? always(s.nFaceForm, 5, 1) : std::string());
  ui::setCaption(p.OBJECTDIST, unlessZero(s.nObjectDist, 5, 1));
  const bool style = !platform::allTrim(s.cLifeStyle).empty();
  // Any code other than blank and "D" shows "Spontan".
  ui::setCaption(p.LIFESTYLE, !style ? "" : s.cLifeStyle == "D" ? "Drive" : "Spontan");
  sidePair(p.PDR, p.PDL, o, &order::Order_Side::nPD);
  sidePair(p.HEIGHTR, p.HEIGHTL, o, &order::Order_Side::nDH);
}

void fillJow(_INFOINDJOW& p, const Individual_Side& s, const order::Order_Header& o, const DisplayLists& l) {
  ui::setCaption(p.DESIGN, trimmedText(l.aDesignKeyJow, l.aDesignJow, s.cDesign));
  ui::setCaption(p.PROGLENGTH, always(s.nProgLen, 2, 0));
  sidePair(p.PDR, p.PDL, o, &order::Order_Side::nPD);
}

// Lays the page out in three rows at heights 20, 44 and 68 with the tilt, or in two at 44 and 68
// without it. Both branches set the places of the two lasting rows and the visibility of the tilt
// labels, so the page can go from one layout to the other and back.
void fillSport(_INFOINDSPORT& p, bool tiltRow, const Individual_Side& s, const order::Order_Header& o) {
  // The right side's base curve, whichever side is ordered.
  ui::setCaption(p.BASECURVE, always(sideOf(o, true).nBasCurv, 5, 2));
  ui::setCaption(p.FACEFORM, always(s.nFaceForm, 5, 1));
  ui::setCaption(p.PANTO, always(s.nPanto, 5, 1));
  sidePair(p.PDR, p.PDL, o, &order::Order_Side::nPD);
  if (tiltRow) {
    for (QWidget* w : {p.PANTO, p.CFASSUNGSVOR, p.CGRAD2}) w->show();
    ui::setPos(p.BASECURVE, {184, 20});
    ui::setPos(p.CBASISKURVE, {16, 20});
    ui::setPos(p.FACEFORM, {184, 44});
    ui::setPos(p.CFASSUNGSSCH, {16, 44});
    ui::setPos(p.CGRAD2, {268, 44});
    ui::setPos(p.CFASSUNGSVOR, {16, 68});
    ui::setPos(p.PANTO, {184, 68});
  } else {
    ui::setPos(p.BASECURVE, {184, 44});
    ui::setPos(p.CBASISKURVE, {16, 44});
    ui::setPos(p.FACEFORM, {184, 68});
    ui::setPos(p.CFASSUNGSSCH, {16, 68});
    for (QWidget* w : {p.PANTO, p.CFASSUNGSVOR, p.CGRAD2}) w->hide();
  }
}

namespace {

// The rows index the array of shown rows in fillQod, and loops run from 0 up to QodRows, so
// QodRows has to stay last. A new row goes before it and needs its labels in rowControls.
enum QodRow { Cvd, Panto, Object, Face, Prog, Initial, Fictive, Near, Base, Mid, QodRows };
using RowSet = std::initializer_list<QodRow>;
// Added for QO5 only, on top of the group it shares with QO4.
constexpr RowSet kRightColumn = {Fictive, Near, Base};

// A pointer to member names the label without a page at hand, so one constant table serves
// whichever page is filled; p.*place.control then finds the label.
struct QodPlace {
  QLabel* _INFOINDQOD::*control;
  ui::Pos at;
};

// One sub-group: the rows it shows (every other row is hidden), the
// progression label's caption (0: none, -1: "Frame Fit") and the places.
struct QodGroup {
  const char* types;  // blank-separated, or one code compared exactly
  bool exact;
  std::vector<QodRow> rows;
  int progCaption;
  std::vector<QodPlace> places;
};

// Gives the labels that belong to a row: caption, value and, where there is one, unit. Hiding rows
// and putting them back both go through this list, so a label left out here would stay visible and
// stay where the last order moved it.
std::vector<QLabel*> rowControls(_INFOINDQOD& p, QodRow row) {
  switch (row) {
    case Cvd:
      return {p.CHSA, p.HSAKR, p.HSAKL, p.CMM1};
    case Panto:
      return {p.CFASSUNGSVORNEIGUNG, p.PANTO, p.CGRAD};
    case Object:
      return {p.COBJEKTABSTAND, p.OBJECTDIST, p.CMM2};
    case Face:
      return {p.CFASSUNGSSCHEIBENWINKEL, p.FACEFORM, p.CGRAD1};
    case Prog:
      return {p.CPROGRESSIONSLAENGE, p.PROGLENGTH, p.CMM3};
    case Initial:
      return {p.CINITIAL, p.INITIAL};
    case Fictive:
      return {p.CSCHEINGLAS, p.FICTIV};
    case Near:
      return {p.CNAHBEREICHSTYP, p.NEARTYPE};
    case Base:
      return {p.CBASISKURVE, p.BASECURVE};
    case Mid:
      return {p.CMID, p.MID, p.CMM4};
    case QodRows:
      break;
  }
  return {};
}

// Shared by two groups. qodGroups copies it when it builds its table on the first call, so that
// call has to come after the globals of this file are set up.
const std::vector<QodPlace> kFaceAt72 = {{&_INFOINDQOD::FACEFORM, {184, 72}},
                                         {&_INFOINDQOD::CFASSUNGSSCHEIBENWINKEL, {16, 72}},
                                         {&_INFOINDQOD::CGRAD1, {268, 72}}};

// The groups are tried from top to bottom and the first match is taken, so a type belongs in one
// group only. The table is built once and not changed afterwards.
const std::vector<QodGroup>& qodGroups() {
  static const std::vector<QodGroup> groups = {
      {"QOD DO5 ZU0", false, {Cvd, Panto, Object, Face, Prog, Initial}, 77, {}},
      {"ZOD ZA6 ZO8", false, {Cvd, Panto, Face}, 0, kFaceAt72},
      {"QO1 QO7",
       false,
       {Face},
       0,
       {{&_INFOINDQOD::FACEFORM, {184, 120}},
        {&_INFOINDQOD::CGRAD1, {268, 120}},
        {&_INFOINDQOD::CFASSUNGSSCHEIBENWINKEL, {16, 120}}}},
      {"QO6",
       false,
       {Prog},
       -1,
       {{&_INFOINDQOD::CPROGRESSIONSLAENGE, {16, 120}}, {&_INFOINDQOD::PROGLENGTH, {184, 120}}}},
      {"QO2", true, {Cvd, Panto, Face, Initial}, 0, kFaceAt72},
      {"QO3", true, {Cvd, Panto, Object}, 0, {}},
      {"QO4 QO5", false, {Cvd, Panto, Object, Face, Prog, Initial}, -1, {}},
      {"QOS DU0 ZU1 VU0 RU1 VOD ZIZ",
       false,
       {Prog},
       77,
       {{&_INFOINDQOD::PROGLENGTH, {184, 116}},
        {&_INFOINDQOD::CPROGRESSIONSLAENGE, {16, 116}},
        {&_INFOINDQOD::CMM3, {268, 116}}}},
  };
  return groups;
}

// Every control of the rows back at the place the page made it at.
void restoreDesignedPlaces(_INFOINDQOD& p) {
  for (int row = 0; row < QodRows; ++row)
    for (QLabel* w : rowControls(p, static_cast<QodRow>(row))) {
      const QVariant designed = w->property("orvDesignedPos");
      if (!designed.isValid()) {
        const ui::Pos at = ui::currentPos(w);
        w->setProperty("orvDesignedPos", QPoint(at.x, at.y));
      } else {
        ui::setPos(w, {designed.toPoint().x(), designed.toPoint().y()});
      }
    }
}

}  // namespace

// Works in an order that has to be kept: captions first, then the designed places, then the rows,
// caption and places of the type's group, and last the exceptions of single types, which override
// what the group has just set.
void fillQod(_INFOINDQOD& p, const std::string& type, const std::string& type5, const Individual_Side& s,
             const order::Order_Header& o, const DisplayLists& l) {
  ui::setCaption(p.HSAKR, unlessZero(recordOf(o, true).nCVD, 5, 1));
  ui::setCaption(p.HSAKL, unlessZero(recordOf(o, false).nCVD, 5, 1));
  ui::setCaption(p.PANTO, s.nPanto != 0 || s.lPanto ? always(s.nPanto, 5, 1) : std::string());
  // QOD and DO5 show the distance without decimals and even at 0; the other types show one
  // decimal, and only above 0.
  if (containedIn(type, "QOD#DO5"))
    ui::setCaption(p.OBJECTDIST, always(s.nObjectDist, 2, 0));
  else
    ui::setCaption(p.OBJECTDIST, s.nObjectDist > 0 ? always(s.nObjectDist, 5, 1) : std::string());
  ui::setCaption(p.INITIAL, platform::allTrim(s.cInitial));
  ui::setCaption(p.FACEFORM, s.nFaceForm != 0 || s.lFaceForm ? always(s.nFaceForm, 5, 1) : std::string());
  // One label serves two values: for these four types it holds the frame fit, such as "1.5", for
  // the others the progression length without decimals.
  const bool frameFit = containedIn(type, "QO4 QO5 QO6 QO7");
  ui::setCaption(p.PROGLENGTH, frameFit ? always(s.nFrameFit, 3, 1) : always(s.nProgLen, 2, 0));
  ui::setCaption(p.MID, unlessZero(s.nMID, 5, 1));
  sidePair(p.PDR, p.PDL, o, &order::Order_Side::nPD);
  ui::setCaption(p.BASECURVE, trimmedText(l.aBaseCurveKeyQo5, l.aBaseCurveQo5, s.cBasecurve));
  ui::setCaption(p.NEARTYPE, trimmedText(l.aNearTypeKeyQo5, l.aNearTypeQo5, s.cNearType));
  const bool fictiveR = recordOf(o, true).cFictiv == "1";
  const bool fictiveL = recordOf(o, false).cFictiv == "1";
  // The right side is asked first, so text 7003 appears only when the left side alone is marked; a
  // dash stands for neither.
  ui::setCaption(p.FICTIV, fictiveR ? ui::langText(7002) : fictiveL ? ui::langText(7003) : std::string("-"));

  restoreDesignedPlaces(p);
  const QodGroup* group = nullptr;
  for (const QodGroup& g : qodGroups())
    if (g.exact ? type == g.types : containedIn(type, g.types)) {
      group = &g;
      break;
    }
  // Without a group the visible rows and the caption stay as they were; only the places have been
  // put back.
  if (!group) return;
  bool shown[QodRows] = {};
  for (QodRow r : group->rows) shown[r] = true;
  // QO5 starts from the six rows of its group and adds the three of the right column. With type5
  // "O" the Mid row joins them, and all ten rows are shown.
  if (containedIn(type, "QO5")) {
    for (QodRow r : kRightColumn) shown[r] = true;
  }
  if (containedIn(type, "QO4 QO5") && type5 == "O") shown[Mid] = true;
  for (int row = 0; row < QodRows; ++row)
    for (QLabel* w : rowControls(p, static_cast<QodRow>(row))) w->setVisible(shown[row]);
  // A caption of 0 leaves the label alone, which does no harm because the groups with 0 hide the
  // progression row. QO7 is the exception and sets its caption itself below.
  if (group->progCaption > 0) ui::setCaption(p.CPROGRESSIONSLAENGE, ui::langText(group->progCaption));
  if (group->progCaption < 0) ui::setCaption(p.CPROGRESSIONSLAENGE, "Frame Fit");
  for (const QodPlace& place : group->places) ui::setPos(p.*place.control, place.at);

  // Both share the group of QOD, which shows the initials, so they have to be hidden again after
  // the rows are set.
  if (containedIn(type, "ZU0 DO5")) p.INITIAL->hide(), p.CINITIAL->hide();
  // The group has just hidden the Base row, so it is shown again here. The value is the number of
  // an order side, replacing the list text set above: the right side if it is ordered, otherwise
  // the left.
  if (containedIn(type, "ZA6 ZO8")) {
    p.BASECURVE->show();
    p.CBASISKURVE->show();
    const bool right = o.oSideR && o.oSideR->lOrder;
    ui::setCaption(p.BASECURVE, always(sideOf(o, right).nBasCurv, 5, 2));
    ui::setPos(p.BASECURVE, {216, 48});
    ui::setPos(p.CBASISKURVE, {16, 48});
  }
  // Frame fit without its unit.
  if (containedIn(type, "QO1 QO7")) {
    // The group hides the progression row for both types. QO7 brings it back at height 96, above
    // the face form at 120, and its value is already the frame fit from above; QO1 keeps it
    // hidden.
    const bool qo7 = type == "QO7";
    p.CPROGRESSIONSLAENGE->setVisible(qo7);
    p.PROGLENGTH->setVisible(qo7);
    p.CMM3->hide();
    if (qo7) {
      ui::setCaption(p.CPROGRESSIONSLAENGE, "Frame Fit");
      ui::setPos(p.PROGLENGTH, {184, 96});
      ui::setPos(p.CPROGRESSIONSLAENGE, {16, 96});
    }
  }
  // The Prog row of the group includes CMM3, so this has to follow the loop that shows the rows.
  if (containedIn(type, "QO6")) p.CMM3->hide();
}

// The length texts and values are read under the product type, but the unit of the distance under
// the record type, so the two arguments must not be exchanged. The two lists are parallel, and
// fillZuw pairs them by position.
ZuwSettings zuwSettings(const std::string& productType, const std::string& recordType) {
  const config::Settings ind = config::individualSettings();
  ZuwSettings z;
  z.progLenText = ind.list(productType, "PROGLENTEXT");
  z.progLen = ind.list(productType, "PROGLENLIST");
  z.objectDistMm = ind.logical(recordType, "OBJECTDISTMM", false);
  return z;
}

// A null codes pointer means that the page goes without the coded fields, and their labels are
// hidden together with their captions. Those values are still written further down, into labels
// that are not seen.
void fillZuw(_INFOINDZUW& p, const ZuwSettings& z, const Individual_Side& s, const order::Order_Header& o,
             const ZuwCodes* codes) {
  if (codes) {
    const auto coded = [](const std::vector<std::string>& keys, const std::vector<std::string>& texts,
                          const std::string& code) {
      // An empty code is blank without a lookup, even if the key list has an empty entry.
      return code.empty() ? std::string() : platform::allTrim(listText(keys, texts, code));
    };
    ui::setCaption(p.DESIGNCODE, coded(codes->aDesignKey, codes->aDesignText, s.cDesignCode));
    ui::setCaption(p.CORRIDORCODE, coded(codes->aCorrKey, codes->aCorrText, s.cCorrCode));
    ui::setCaption(p.DOMEYE, coded(codes->aDomEyeKey, codes->aDomEyeText, s.cDomEye));
  } else {
    for (QWidget* w :
         {p.CORRIDORCODE, p.CCORRCODE, p.DESIGNCODE, p.CDESIGNCODE, p.DOMEYE, p.CDOMEYE,    p.CDESIGNTYPE,
          p.DESIGNTYPE,   p.CFVS,      p.FVS,        p.CNVS,        p.NVS,    p.CEDGEBLEND, p.EDGEBLEND,
          p.LENTIDIA,     p.CMM5,      p.CLENTIANG,  p.LENTIANG,    p.CGRAD3, p.CFINEEDGE,  p.FINEEDGE})
      w->hide();
  }
  ui::setCaption(p.INITIAL, s.cInitial);
  if (s.nProgLen != 0) {
    // A length without its text shows the number.
    std::string text;
    if (const auto at = numericPosition(z.progLen, s.nProgLen); at && *at < z.progLenText.size())
      text = z.progLenText[*at];
    // A text gets a label 80 wide and no CMM beside it; a number gets 44 and the CMM label. The
    // height is kept, and both are set each time, so the next order can switch back.
    const bool named = !text.empty();
    ui::setCaption(p.PROGLENGTH, named ? text : always(s.nProgLen, 4, 1));
    ui::setSize(p.PROGLENGTH, {named ? 80 : 44, ui::currentSize(p.PROGLENGTH).h});
    p.CMM->setVisible(!named);
  } else {
    ui::setCaption(p.PROGLENGTH, "");
  }
  // The stored distance is multiplied by ten for millimetres: 40.5 shows "405" with text 7022, or
  // "40.5" with text 7196 when the setting is off. Caption and factor depend on the same setting
  // and have to change together.
  ui::setCaption(p.CMM6, ui::langText(z.objectDistMm ? 7022 : 7196));
  ui::setCaption(p.READDIST, s.nObjectDist == 0 ? std::string()
                             : z.objectDistMm   ? always(s.nObjectDist * 10, 3, 0)
                                                : always(s.nObjectDist, 4, 1));
  // Leaves the condition to the caller, as it differs by field: a flag of the record, a value
  // above 0, or either of the two as for the cap.
  const auto flagged = [](bool given, double v, int w, int d) {
    return given ? always(v, w, d) : std::string();
  };
  const auto trimmed = [](const std::string& t) { return platform::allTrim(t); };
  const Individual_Side& r = recordOf(o, true);
  const Individual_Side& left = recordOf(o, false);
  ui::setCaption(p.PANTO, flagged(s.lPanto, s.nPanto, 4, 1));
  ui::setCaption(p.FACEFORM, flagged(s.lFaceForm, s.nFaceForm, 4, 1));
  ui::setCaption(p.HSAR, unlessZero(r.nCVD, 4, 1));
  ui::setCaption(p.HSAL, unlessZero(left.nCVD, 4, 1));
  ui::setCaption(p.INSETR, insetText(r));
  ui::setCaption(p.INSETL, insetText(left));
  ui::setCaption(p.DERCR, unlessZero(r.nDERC, 10, 1));
  ui::setCaption(p.DERCL, unlessZero(left.nDERC, 10, 1));
  ui::setCaption(p.CAP, flagged(s.nCap != 0 || s.lCap, s.nCap, 10, 1));
  // Trimmed only to see whether it is blank; the caption takes the text as stored. The same goes
  // for VMAP below.
  ui::setCaption(p.NVB, trimmed(s.cNVB).empty() ? std::string() : s.cNVB);
  ui::setCaption(p.PHORIAR, trimmed(r.cPhoria));
  ui::setCaption(p.PHORIAL, trimmed(left.cPhoria));
  ui::setCaption(p.DEGRESSIONR, flagged(r.nDegression > 0, r.nDegression, 10, 2));
  ui::setCaption(p.DEGRESSIONL, flagged(left.nDegression > 0, left.nDegression, 10, 2));
  ui::setCaption(p.VMAP, trimmed(s.cVMAP).empty() ? std::string() : s.cVMAP);
  ui::setCaption(p.DESIGNTYPE, flagged(s.nDesignType > 0, s.nDesignType, 2, 0));
  ui::setCaption(p.FVS, flagged(s.lFVS, s.nFVS, 2, 0));
  ui::setCaption(p.NVS, flagged(s.lNVS, s.nNVS, 2, 0));
  // The diameter has a meaning only with a blend type: with one, even a 0 is shown, and without
  // one the caption is blank whatever the record holds.
  const bool blend = !trimmed(s.cBlendType).empty();
  ui::setCaption(p.EDGEBLEND, trimmed(s.cBlendType));
  ui::setCaption(p.LENTIDIA, flagged(blend, s.nLentiDia, 2, 0));
  ui::setCaption(p.LENTIANG, trimmed(s.cBlendAng));
  ui::setCaption(p.FINEEDGE, trimmed(s.cFineEdge));
}

}  // namespace orv::windows::information
