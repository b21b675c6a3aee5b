#pragma once
// The b2bOptic "lens" element of one order side, as the document writer
// appends it for the right and then the left side. Plain text lines (see
// util/XmlLines.h); the format word and the version choose the receiver's
// variant of each block.
#include <memory>
#include <string>
#include <string_view>

#include "util/XmlLines.h"

namespace orv::config {
class TIniFile;
}
namespace orv::order {
class Order_Side;
}

namespace orv::formats::b2boptic {

// What the document writer passes for each side.
struct LensElementCall {
  std::string cXmlVersion;  // "1.2.3", "1.3.0", "1.5.0", "1.5.1"
  std::string cXmlFormat;   // "", "INTERNAL", "VARNOLT", "KEMBRA", "JQX", "QAY", "UWA", "XOK"
  bool lReadProduct = true;
  std::string cCodeMode = "INT";  // "EXT": the receiver's codes
  // The interface section and the settings that hold it; both or neither.
  std::string cSection;
  std::shared_ptr<config::TIniFile> oIni;
  // Put in front of every line, before the element's own indents, so the
  // document writer can place the element at its depth.
  std::string cLinePrefix;
};

// The interface keys that shape the element. Without section or settings
// every key keeps its default.
struct LensElementSettings {
  bool lPrismCombined = false;  // XMLPRISMCOMBINED
  bool lCheckCompType = false;  // XMLCHECKCOMPTYPE
  bool lExtProd = false;        // EXTPROD
  std::string cExtOptions;      // EXTOPTIONS
  std::string cDecentType;      // XMLDECENTTYPE, "" when not set
  bool lExperimental = false;   // XMLEXPERIMENTAL
  // XMLENCODING, the encoding the document declares (default UTF-8): texts
  // are converted into it.
  util::XmlEncoding encoding = util::XmlEncoding::Utf8;

  static LensElementSettings read(const std::string& section, const config::TIniFile* ini);
};

// The factor of a side's horizontal decentration in the file: -1 for the
// left eye in the INTL convention, the default of every format but INTERNAL
// (TABO); XMLDECENTTYPE, when set, names the convention. Writing and reading
// use the same factor.
double horizontalDecentrationSign(std::string_view side, std::string_view decentType,
                                  std::string_view format);

// The element's text (CR LF lines), or "" for a side that is not ordered
// (unless the format is "INTERNAL"). The side's prescription is not changed:
// prisms are combined or split on copies. With XMLCHECKCOMPTYPE on SQL data
// the catalogue's component type replaces the one in the side's code list;
// a lookup the DBF catalogue's index cut short refuses the element
// (platform::FieldCheck) with the table's words.
std::string write_XML_B2B(order::Order_Side& side, const LensElementCall& call);

}  // namespace orv::formats::b2boptic
