// The pair: the wearer block, the lens elements of both sides and the
// closing lines of the document.
#include <algorithm>
#include <functional>
#include <pugixml.hpp>

#include "formats/b2boptic/B2bDocumentWriter.h"
#include "formats/b2boptic/B2bEditionRules.h"
#include "formats/b2boptic/B2bLensElement.h"
#include "formats/b2boptic/B2bNumber.h"
#include "individual/Individual_Header.h"
#include "individual/Individual_Side.h"
#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "platform/CodePage.h"
#include "platform/RuntimeLog.h"
#include "platform/Text.h"

namespace orv::formats::b2boptic {
using platform::allTrim;
using platform::containsText;
using platform::EmptyNeedle;
using platform::equalsExact;

namespace {

// Every line of the pair but its start tag stands behind this prefix.
constexpr int kPrefix = 12;

bool blank(const std::string& text) { return allTrim(text).empty(); }

// The list comes first and the value searched for second. An empty value counts as not contained,
// so an order without an individual type matches no list below.
bool occursIn(std::string_view list, std::string_view value) {
  return containsText(list, value, EmptyNeedle::NotContained);
}

std::string number(double value, int width, int decimals) {
  return b2bNumber(value, width, decimals, "wearer");
}

// Distance n (1 near, 2 middle, 3 far) is preferred: "1" at position n, or
// its letter N, M or F in the text (the flags of KYB and KY3, the letters a
// received order leaves for other types).
bool preferred(const std::string& preference, std::size_t n) {
  // The size test comes before the index, so a short or empty text is harmless. "010" prefers only
  // the middle distance, and "F" prefers far wherever the letter stands. n must stay within 1 to
  // 3, because it also indexes "NMF".
  return (preference.size() >= n && preference[n - 1] == '1') ||
         preference.find("NMF"[n - 1]) != std::string::npos;
}

// Folds only A to Z, so the result does not depend on the locale and bytes from 0x80 up must match
// exactly.
bool containsNoCase(std::string_view text, std::string_view what) {
  const auto lower = [](char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); };
  return std::search(text.begin(), text.end(), what.begin(), what.end(),
                     [&](char a, char b) { return lower(a) == lower(b); }) != text.end();
}

// pugixml keeps an unknown entity as plain text instead of failing, so references need this check
// of their own. It scans the raw text, so an ampersand inside a comment must start a proper
// reference too.
bool wellFormedReferences(std::string_view text) {
  for (std::size_t at = text.find('&'); at != std::string_view::npos; at = text.find('&', at + 1)) {
    // The name runs to the next semicolon, whatever lies between. In "a & b &lt;" the first name
    // becomes " b &lt", which is no known entity, and the text is refused.
    const std::size_t end = text.find(';', at);
    if (end == std::string_view::npos) return false;
    const std::string_view name = text.substr(at + 1, end - at - 1);
    if (name == "lt" || name == "gt" || name == "amp" || name == "apos" || name == "quot") continue;
    // A numeric reference needs "#" and at least one more character. "&#x41;" gives the digits
    // "41" read as hex; "&#x;" passes this line but fails below for want of digits. A capital X is
    // not taken as the hex mark.
    if (name.size() < 2 || name[0] != '#') return false;
    const bool hex = name[1] == 'x';
    const std::string_view digits = name.substr(hex ? 2 : 1);
    if (digits.empty() || !std::all_of(digits.begin(), digits.end(), [hex](char c) {
          return (c >= '0' && c <= '9') || (hex && ((c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')));
        }))
      return false;
  }
  return true;
}

// XML forbids two attributes of the same name on one element, but pugixml loads them without an
// error. Walks down through all descendants, comparing each attribute with those after it. The
// attributes of the node passed in are not looked at, so callers pass the enclosing element.
bool uniqueAttributes(const pugi::xml_node& node) {
  for (const pugi::xml_node& child : node.children()) {
    if (child.type() != pugi::node_element) continue;
    for (pugi::xml_attribute a = child.first_attribute(); a; a = a.next_attribute())
      for (pugi::xml_attribute b = a.next_attribute(); b; b = b.next_attribute())
        if (std::string_view(a.name()) == b.name()) return false;
    if (!uniqueAttributes(child)) return false;
  }
  return true;
}

// The measuring device's block goes into the document as markup, so it
// must be elements and nothing else: well-formed, no declaration, DOCTYPE
// or processing instruction, no entity XML does not know.
bool elementFragment(const std::string& fragment, util::XmlEncoding encoding) {
  // These are searched for in the text because pugixml, with the options used below, skips
  // declarations, processing instructions and DOCTYPE silently, and the parsed tree would not show
  // them.
  if (fragment.find("<?") != std::string::npos || containsNoCase(fragment, "<!DOCTYPE") ||
      containsNoCase(fragment, "<!ENTITY"))
    return false;
  // pugixml does not refuse control characters, though XML 1.0 bars those below 0x20 other than
  // tab, CR and LF. 0x7F is refused here as well. The cast keeps letters from 0x80 up from
  // counting as negative where char is signed.
  if (std::any_of(fragment.begin(), fragment.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return (u < 0x20 && c != '\t' && c != '\r' && c != '\n') || u == 0x7F;
      }))
    return false;
  if (!wellFormedReferences(fragment)) return false;
  // The wrapper gives several sibling elements one common root, and that root is what the checks
  // below walk.
  const std::string wrapped = "<fragment>" + fragment + "</fragment>";
  pugi::xml_document doc;
  const pugi::xml_parse_result r =
      doc.load_buffer(wrapped.data(), wrapped.size(), pugi::parse_default | pugi::parse_comments,
                      encoding == util::XmlEncoding::Utf8 ? pugi::encoding_utf8 : pugi::encoding_latin1);
  if (!r) return false;
  const pugi::xml_node root = doc.child("fragment");
  bool anyElement = false;
  // Only the top level is tested for text: "<a>1</a>" passes, "x<a/>" does not. Blanks and line
  // breaks between elements do no harm, since pugixml drops whitespace-only text by default.
  // Comments are allowed, but a fragment of comments alone has no element and is refused.
  for (const pugi::xml_node& child : root.children()) {
    if (child.type() == pugi::node_element) anyElement = true;
    if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) return false;
  }
  return anyElement && uniqueAttributes(root);
}

}  // namespace

// Opens the pair and decides whether the patient block is written at all. The end tag comes from
// closing(), after the lenses have been appended.
void DocumentWriter::pair() {
  line(9, "<pair>");
  const std::string indType = order.oIndividual ? order.oIndividual->cType : std::string();
  // The wearer values come from one side only: the right if it is ordered, otherwise the left,
  // even when the left is not ordered either.
  const bool rightLeads = order.oSideR && order.oSideR->lOrder;
  std::shared_ptr<individual::Individual_Side> record;
  if (order.oIndividual) record = rightLeads ? order.oIndividual->oSideR : order.oIndividual->oSideL;
  // Stands in when there is no record for the leading side, so the terms and wearer() can read w
  // without testing for null. w is a reference, so both this object and record must live until
  // wearer() returns.
  const individual::Individual_Side cleared{};
  const individual::Individual_Side& w = record ? *record : cleared;
  const auto consumer = [this] { return lensIniLogical("CONFIGURATION", "CONSUMER", false); };

  // Any one of these asks for the wearer block; tested in this order.
  const std::function<bool()> terms[] = {
      [&] { return occursIn("KIW#WUF#KYB#QOD#KY2#QO3#QO4#QO5#KI3#KI2#ZIT#DO5#XAJ#ZUWZPL#KI6", indType); },
      [&] { return !blank(order.cAberlux) && formatIs("KEMBRA"); },
      [&] { return consumer() && !blank(order.cConsumerName); },
      [&] { return consumer() && !blank(order.cConsumerForeName); },
      [&] { return occursIn("KI2#KI4#KI5#KI7", indType) && w.lCap; },
      [&] { return occursIn("QE2", indType) && w.nObjectDist > 0; },
      [&] {
        // For these formats the block carries the patient id: wearer() fills it from cReference
        // for the two users named here and from cReference1 for others. Without this term that id
        // would be lost when nothing else asks for the block.
        return formatIn("UWA#QAY") && (equalsExact(order.cUser, "PRAVELUN") ||
                                       equalsExact(order.cUser, "XMLTULK") || !blank(order.cReference1));
      },
      [&] { return w.nHeadIncl > 0; },
      [&] { return settings.lNearObjectDistance && w.nObjectDist > 0; },
      [&] { return !blank(w.cDomEye) && w.lCap; },
      [&] { return !blank(w.cNVB); },
      [&] { return w.lFVS; },
      [&] { return w.lNVS; },
      [&] { return w.nDesignType != 99; },
  };
  // Stops at the first term that holds, so the setting behind consumer() is read only if the
  // earlier terms fail.
  if (std::any_of(std::begin(terms), std::end(terms), [](const auto& term) { return term(); })) wearer(w);
}

// Appends the whole patient block in a fixed element order. Each part repeats its own condition,
// because pair() only tells that some term held, not which one.
void DocumentWriter::wearer(const individual::Individual_Side& w) {
  // Both helpers set the common prefix; deeper indentation is part of the literals themselves.
  const auto add = [this](std::string_view literal) { line(kPrefix, literal); };
  const auto leaf = [this](std::string_view open, std::string_view content, std::string_view close) {
    line(kPrefix, std::string(open) + std::string(content) + std::string(close));
  };
  const std::string indType = order.oIndividual ? order.oIndividual->cType : std::string();
  // The two tests run in opposite directions: the first looks for the type inside "KY2", the
  // second accepts any type that contains KWV. Such types know only near and far, read from the
  // first letter of the preference.
  const bool nearFar = occursIn("KY2", indType) || indType.find("KWV") != std::string::npos;
  // The blank stands for an empty preference and matches neither N nor F, which also avoids
  // indexing into an empty text.
  const char first = w.cPreference.empty() ? ' ' : w.cPreference[0];
  const bool consumer = lensIniLogical("CONFIGURATION", "CONSUMER", false);

  add("<patient>");
  const bool partnerUser = equalsExact(order.cUser, "PRAVELUN") || equalsExact(order.cUser, "XMLTULK");
  // The first matching case wins, so for the partner users and XMLQEM a filled cReference1 is
  // ignored. The id element is written in every case, empty if there is nothing to put in it.
  if (formatIn("UWA#QAY") && partnerUser)
    leaf("   <id>", decimal(order.cReference), "</id>");
  else if (formatIn("QAY") && equalsExact(order.cUser, "XMLQEM"))
    leaf("   <id>", decimal(order.cReference), "</id>");
  else if (formatIn("UWA#QAY#XOK") && !blank(order.cReference1))
    leaf("   <id>", decimal(order.cReference1), "</id>");
  else
    add("   <id />");

  // The address and contact tags appear whenever the setting is on, even if all their fields are
  // blank; only the single fields are left out.
  if (consumer) {
    const auto field = [&](std::string_view name, const std::string& content) {
      if (blank(content)) return;
      leaf("      <" + std::string(name) + ">", configured(content), "</" + std::string(name) + ">");
    };
    add("   <address>");
    field("addressLine", order.cConsumerStreet);
    field("city", order.cConsumerCity);
    field("zip", order.cConsumerZIPCode);
    add("   </address>");
    add("   <contact>");
    field("title", order.cConsumerTitle);
    field("firstName", order.cConsumerForeName);
    field("lastName", order.cConsumerName);
    field("phone", order.cConsumerPhone);
    if (formatIs("INTERNAL")) field("language", order.cConsumerLang);
    field("eMail", order.cConsumerMail);
    add("   </contact>");
    if (!order.dConsumerBirthday.empty()) {
      // dtos() gives year, month and day without separators, so "19800131" becomes "1980-01-31".
      const std::string ymd = order.dConsumerBirthday.dtos();
      leaf("    <dateOfBirth>", ymd.substr(0, 4) + "-" + ymd.substr(4, 2) + "-" + ymd.substr(6, 2),
           "</dateOfBirth>");
    }
    if (order.lCommercial && formatIs("INTERNAL")) add("    <commercial>true</commercial>");
  }

  // Zero means not given and is left out. KEMBRA gets ten times the value without decimals, other
  // formats the value itself with one decimal: 40 is handed on as 400 or as 40.0.
  if (w.nObjectDist > 0)
    leaf("   <nearObjectDistance>",
         formatIs("KEMBRA") ? number(w.nObjectDist * 10, 4, 0) : number(w.nObjectDist, 5, 1),
         "</nearObjectDistance>");
  // Here the factor of ten applies to every format.
  if (w.nMID > 0) leaf("   <middleObjectDistance>", number(w.nMID * 10, 4, 0), "</middleObjectDistance>");
  if (!blank(w.cPreference) && versionIs(VersionRule::Preference) && formatIs("INTERNAL")) {
    if (nearFar) {
      leaf("   <preference>", first == 'N' ? "NEAR" : first == 'F' ? "FAR" : "NONE", "</preference>");
    } else {
      // Several distances can be preferred at once, each with its own element: "101" writes NEAR
      // and FAR.
      if (preferred(w.cPreference, 1)) add("   <preference>NEAR</preference>");
      if (preferred(w.cPreference, 2)) add("   <preference>MIDDLE</preference>");
      if (preferred(w.cPreference, 3)) add("   <preference>FAR</preference>");
    }
  }
  if (!blank(order.cAberlux) && formatIs("KEMBRA")) {
    // Works on a copy, leaving the order unchanged. Conversion has to precede the check, since
    // elementFragment() parses the bytes in the declared encoding. Pure ASCII text needs no
    // conversion.
    std::string fragment = order.cAberlux;
    if (std::any_of(fragment.begin(), fragment.end(),
                    [](char c) { return static_cast<unsigned char>(c) >= 0x80; }))
      fragment =
          encoding == util::XmlEncoding::Utf8 ? platform::oemToUtf8(fragment) : platform::oemToAnsi(fragment);
    // Appended as it stands: no prefix and no line end of its own.
    if (elementFragment(fragment, encoding))
      text += fragment;
    else
      platform::runtimeLog("b2bOptic: the measuring-device block of order " + allTrim(order.cOrdNumb) +
                           " is no well-formed element fragment and is left out");
  }
  if (w.nHeadIncl > 0) leaf("   <headTilt>", number(w.nHeadIncl, 2, 0), "</headTilt>");
  if (occursIn("KIW#KI3", indType)) {
    add("   <ipseo>");
    leaf("      <he>", number(w.nHeadEye, 5, 2), "</he>");
    leaf("      <st>", number(w.nStable, 5, 2), "</st>");
    add("   </ipseo>");
  }
  // The value counts only with lCap set. VARNOLT gets it for any type, other formats only for the
  // listed ones.
  if (w.lCap && (occursIn("KI2#KI3#KI4#KI5#KI6#KI7", indType) || formatIs("VARNOLT")))
    leaf("   <headCape>", number(w.nCap, 5, 1), "</headCape>");
  // Unlike the preference element above, this depends on neither version nor format. For KY2 it is
  // left out unless the first letter is N or F, as there would be no weighting to put inside.
  if (!blank(w.cPreference) && (!occursIn("KY2", indType) || first == 'N' || first == 'F')) {
    add(R"(   <applianceWeight applianceWeightUnity="PERCENT">)");
    if (nearFar) {
      if (first == 'N')
        add("      <weightingNear>100</weightingNear>");
      else if (first == 'F')
        add("      <weightingFar>100</weightingFar>");
    } else {
      if (preferred(w.cPreference, 1)) add("      <weightingNear>100</weightingNear>");
      if (preferred(w.cPreference, 2)) add("      <weightingMiddle>100</weightingMiddle>");
      if (preferred(w.cPreference, 3)) add("      <weightingFar>100</weightingFar>");
    }
    add("   </applianceWeight>");
  }
  // Needs lCap as well as a filled cDomEye. Any filled value other than R or L is written as NONE.
  if (!blank(w.cDomEye) && w.lCap)
    leaf("   <dominantEye>",
         equalsExact(w.cDomEye, "R")   ? "RIGHT"
         : equalsExact(w.cDomEye, "L") ? "LEFT"
                                       : "NONE",
         "</dominantEye>");
  if (!blank(w.cNVB)) leaf("   <nvb>", value(w.cNVB), "</nvb>");
  // A design type of 99 counts as not set. One of the three conditions is enough to write all
  // three values, so with only lFVS set the previousDesign still appears, as 99.
  if (w.lFVS || w.lNVS || w.nDesignType != 99) {
    add("   <sensitivity>");
    leaf("      <farVision>", number(w.nFVS, 5, 2), "</farVision>");
    leaf("      <nearVision>", number(w.nNVS, 5, 2), "</nearVision>");
    leaf("      <previousDesign>", number(w.nDesignType, 3, 0), "</previousDesign>");
    add("   </sensitivity>");
  }
  add("</patient>");
}

// Appends the right lens before the left and skips a side that is missing. Both calls share one
// set of parameters; only the side differs.
void DocumentWriter::lenses() {
  LensElementCall lens;
  lens.cXmlVersion = version;
  lens.cXmlFormat = format;
  lens.lReadProduct = call.lReadProduct;
  lens.cCodeMode = settings.cCodeMode;
  lens.cSection = call.cSection;
  lens.oIni = call.oIni;
  // The element is appended as returned, without line(), so the indentation has to be passed
  // along.
  lens.cLinePrefix = std::string(kPrefix, ' ');
  for (const auto& side : {order.oSideR, order.oSideL}) {
    if (!side) continue;
    std::string element = write_XML_B2B(*side, lens);
    // The lens element follows the section's encoding; a document that
    // declares UTF-8 in its place gets the element's letters in UTF-8.
    if (lensEncoding != encoding) element = platform::ansiToUtf8(element);
    text += element;
  }
}

// Ends what pair() and item() opened, innermost first, and then the document itself, so it must
// run last.
void DocumentWriter::closing() {
  line(8, "</pair>");
  // At most one multiplePair is written. The remark has priority; if it is blank, the second
  // branch can still apply, even for an edition that takes the pair from the remark.
  if (multiplePairFromRemark(edition) && !blank(order.cRemark)) {
    line(8, "<multiplePair>");
    element(11, "referenceNo", value(order.cRemark));
    element(11, "referenceCountNo", value(order.cRemarkKey));
    line(8, "</multiplePair>");
  } else if ((edition.secondPairRefersToFirstOrder() ||
              lensIniLogical("CONFIGURATION", "SECONDPAIR", false)) &&
             !blank(order.cConsumerRes)) {
    // This variant refers to the other order through cConsumerRes and has no referenceCountNo.
    line(8, "<multiplePair>");
    element(11, "referenceNo", value(order.cConsumerRes));
    line(8, "</multiplePair>");
  }
  line(5, "</item>");
  line(2, "</items>");
  line(0, "</b2bOptic>");
}

}  // namespace orv::formats::b2boptic
