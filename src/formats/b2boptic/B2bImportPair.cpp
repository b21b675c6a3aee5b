// The wearer's data of the pair and the hand-over of each lens element.
#include "formats/b2boptic/B2bImportSteps.h"
#include "formats/b2boptic/B2bImportText.h"
#include "individual/IndividualString.h"
#include "individual/Individual_Header.h"
#include "individual/Individual_Side.h"
#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "platform/Text.h"
#include "util/Arrays.h"

namespace orv::formats::b2boptic::import {
using individual::Individual_Side;
using platform::Value;

namespace {

// Looks under the fixed path of the pair's patient; the overload below goes one group deeper, such
// as "contact" or "address".
std::optional<std::string> patient(const OrderImport& in, std::string_view name) {
  return in.at({"b2bOptic", "items", "item", "pair", "patient", name});
}
std::optional<std::string> patient(const OrderImport& in, std::string_view group, std::string_view name) {
  return in.at({"b2bOptic", "items", "item", "pair", "patient", group, name});
}

// Both eyes get every wearer value.
template <typename F>
void bothEyes(OrderImport& in, F set) {
  // A side that is missing or has no individual record is passed over without a message.
  for (const auto& side : {in.order.oSideR, in.order.oSideL})
    if (side && side->oIndividSide) set(*side->oIndividSide);
}

// The dominant eye as the exports read it.
std::string dominantEye(std::string_view raw) {
  // After trimming, the comparison is exact: "Right" or an unknown word gives a blank, just as an
  // empty value does.
  const std::string eye = platform::allTrim(raw);
  return eye == "RIGHT" ? "R" : eye == "LEFT" ? "L" : " ";
}

// The individual type the order will have: its own, or the last one the
// lens elements name (they are read after the preferences).
std::string individualType(const OrderImport& in) {
  if (in.order.oIndividual && !blank(in.order.oIndividual->cType)) return in.order.oIndividual->cType;
  std::string type;
  // Each readable element overwrites the one before, so the last one counts. This mirrors the lens
  // elements, which store their type one after the other.
  for (const Value& v : util::ASCANXMLARRAY("Individualtype", in.document.nodes))
    if (auto t = leaf(&v)) type = *t;
  return type;
}

// The preference elements as the type stores them: the received letters
// (N near, M middle, F far, X none) in document order, or for a type that
// keeps flags the flags of the code they make up.
void preferences(OrderImport& in) {
  // Both forms are built in one pass, and the type decides afterwards which is stored. NEAR and
  // FAR give the letters "NF" and the code 4 + 1 = 5. A repeated word repeats its letter but does
  // not change the code; words other than the four are skipped.
  std::string letters;
  int code = 0;
  for (const Value& v : util::ASCANXMLARRAY("preference", in.document.nodes)) {
    const std::string t = leaf(&v).value_or("");
    const char letter = t == "NEAR" ? 'N' : t == "FAR" ? 'F' : t == "MIDDLE" ? 'M' : t == "NONE" ? 'X' : 0;
    if (!letter) continue;
    letters += letter;
    code |= letter == 'N' ? 4 : letter == 'M' ? 2 : letter == 'F' ? 1 : 0;
  }
  const std::string type = individualType(in);
  // A code of 0, from no preference or only NONE, is passed on as an empty string and not as "0".
  const std::string stored =
      individual::preferenceForm(type) == individual::PreferenceForm::Flags
          ? individual::preferenceToStored(type, code ? std::to_string(code) : std::string())
          : individual::preferenceToStored(type, letters);
  // Runs even when no preference came, so both eyes then lose any earlier preference.
  bothEyes(in, [&](Individual_Side& w) { w.cPreference = stored; });
}

// Takes the hand from the designType elements, where B stands for "R" and C for "L". Other values
// are skipped and the last match wins; without a match an empty hand is stored.
// LensReader::geometry() reads the same element for cNearType.
void hand(OrderImport& in) {
  std::string letter;
  for (const Value& v : util::ASCANXMLARRAY("designType", in.document.nodes)) {
    const std::string t = leaf(&v).value_or("");
    if (t == "B") letter = "R";
    if (t == "C") letter = "L";
  }
  bothEyes(in, [&](Individual_Side& w) { w.cHand = letter; });
}

void lenses(OrderImport& in) {
  for (const Value& found : util::ASCANXMLARRAY("LENS", in.document.nodes)) {
    // The reader keeps only a reference to the element, so this value must live until read_XML_B2B
    // returns.
    const Value copy = found;
    const std::string side = util::xmlAttribute(copy, "side");
    // An element for a side the order does not have ends in the refusal as well. Two elements for
    // the same side are both read into it, the later over the earlier.
    if (side == "RIGHT" && in.order.oSideR)
      read_XML_B2B(*in.order.oSideR, copy, in.interface);
    else if (side == "LEFT" && in.order.oSideL)
      read_XML_B2B(*in.order.oSideL, copy, in.interface);
    else
      // Dropping it would leave an order with one eye less than was sent.
      refuse("a lens element of side \"" + side + "\" is neither RIGHT nor LEFT");
  }
}

}  // namespace

// Sets the distance on the sides only, not in their individual records. A
// monocularCentrationDistance in a lens element read afterwards replaces it.
void readPupillaryDistances(OrderImport& in) {
  if (auto v = patient(in, "interpupillaryDistanceRight"); v && in.order.oSideR)
    in.order.oSideR->nPD = number(*v, "interpupillaryDistanceRight");
  if (auto v = patient(in, "interpupillaryDistanceLeft"); v && in.order.oSideL)
    in.order.oSideL->nPD = number(*v, "interpupillaryDistanceLeft");
}

// Stores the wearer's values first and reads the lens elements last, because LensReader::read()
// looks at lPanto and lFaceForm and then calls setParameter() on the same individual records.
void readWearerAndLenses(OrderImport& in) {
  order::Order_Header& o = in.order;
  // An absent element leaves both eyes unchanged. One that is present but blank still reaches the
  // setter, so setters that must ignore blanks test for them.
  const auto each = [&](const std::optional<std::string>& v, auto set) {
    if (v) bothEyes(in, [&](Individual_Side& w) { set(w, *v); });
  };
  each(patient(in, "nearObjectDistance"), [](Individual_Side& w, const std::string& v) {
    const double n = number(v, "nearObjectDistance");
    // Values above 100 are divided by ten and smaller ones kept: 400 becomes 40, while 40 and 100
    // stay as they are.
    w.nObjectDist = n > 100 ? n / 10 : n;
  });
  // Unlike the near distance, this one is divided in every case, so 600 becomes 60.
  each(patient(in, "middleObjectDistance"),
       [](Individual_Side& w, const std::string& v) { w.nMID = number(v, "middleObjectDistance") / 10; });
  each(patient(in, "HeadInclination"),
       [](Individual_Side& w, const std::string& v) { w.nHeadIncl = number(v, "HeadInclination"); });
  // Shares nHeadIncl with HeadInclination and is read later, so headTilt wins when both are sent.
  each(patient(in, "headTilt"),
       [](Individual_Side& w, const std::string& v) { w.nHeadIncl = number(v, "headTilt"); });
  each(patient(in, "ipseo", "he"),
       [](Individual_Side& w, const std::string& v) { w.nHeadEye = number(v, "ipseo he"); });
  each(patient(in, "ipseo", "st"),
       [](Individual_Side& w, const std::string& v) { w.nStable = number(v, "ipseo st"); });
  each(patient(in, "headCape"), [](Individual_Side& w, const std::string& v) {
    // Leaving early keeps lCap as it was, while a sent "0" is stored as a real value with the flag
    // set.
    if (blank(v)) return;
    w.nCap = number(v, "headCape");
    w.lCap = true;
  });
  each(patient(in, "dominantEye"),
       [](Individual_Side& w, const std::string& v) { w.cDomEye = dominantEye(v); });
  each(patient(in, "nvb"), [](Individual_Side& w, const std::string& v) { w.cNVB = v; });
  each(patient(in, "sensitivity", "farVision"), [](Individual_Side& w, const std::string& v) {
    w.nFVS = number(v, "farVision");
    // Set whenever the element is present, since there is no test for blanks here.
    w.lFVS = true;
  });
  each(patient(in, "sensitivity", "nearVision"), [](Individual_Side& w, const std::string& v) {
    w.nNVS = number(v, "nearVision");
    w.lNVS = true;
  });
  each(patient(in, "sensitivity", "previousDesign"),
       [](Individual_Side& w, const std::string& v) { w.nDesignType = number(v, "previousDesign"); });

  // Pairs each element with the header field it fills through a member pointer, so another text
  // field needs only a row. Fields whose element is absent keep their value.
  const struct {
    const char* group;
    const char* name;
    std::string order::Order_Header::*field;
  } kContact[] = {{"contact", "title", &order::Order_Header::cConsumerTitle},
                  {"contact", "firstName", &order::Order_Header::cConsumerForeName},
                  {"contact", "lastName", &order::Order_Header::cConsumerName},
                  {"contact", "phone", &order::Order_Header::cConsumerPhone},
                  {"contact", "language", &order::Order_Header::cConsumerLang},
                  {"contact", "eMail", &order::Order_Header::cConsumerMail},
                  {"address", "addressLine", &order::Order_Header::cConsumerStreet},
                  {"address", "city", &order::Order_Header::cConsumerCity},
                  {"address", "zip", &order::Order_Header::cConsumerZIPCode}};
  for (const auto& c : kContact)
    if (auto v = patient(in, c.group, c.name)) o.*c.field = text(*v);
  if (auto v = patient(in, "dateOfBirth")) o.dConsumerBirthday = ymdDate(*v);
  if (auto v = patient(in, "commercial")) o.lCommercial = trueText(*v);

  const auto frame = [&](std::string_view name) {
    return in.at({"b2bOptic", "items", "item", "pair", "frame", name});
  };
  each(frame("pantoscopicAngle"), [](Individual_Side& w, const std::string& v) {
    if (blank(v)) return;
    w.nPanto = number(v, "pantoscopicAngle");
    // This flag and lFaceForm below later make LensReader::read() treat the lens as individual, so
    // a blank angle must not set them.
    w.lPanto = true;
  });
  each(frame("frameBowAngle"), [](Individual_Side& w, const std::string& v) {
    if (blank(v)) return;
    w.nFaceForm = number(v, "frameBowAngle");
    w.lFaceForm = true;
  });
  // Runs before the lens elements have stored their type in the order, which is why
  // individualType() searches the document itself.
  preferences(in);
  hand(in);
  lenses(in);
}

}  // namespace orv::formats::b2boptic::import
