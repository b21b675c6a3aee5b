#pragma once
// The b2bOptic order document of one order: declaration, header, item,
// pair with the wearer block and the lens elements of both sides, and the
// closing lines. Plain text lines with their fixed indents (docs/formats/
// b2boptic.md).
#include <memory>
#include <string>

namespace orv::config {
class TIniFile;
}
namespace orv::order {
class Order_Header;
}

namespace orv::formats::b2boptic {

// The seven values a caller passes; the export settings, when a section of
// a settings object is given, replace version, format word and point count.
struct DocumentCall {
  std::string cFile;  // program path; "" writes no file
  std::shared_ptr<config::TIniFile> oIni;
  std::string cSection;
  std::string cXmlVersion = "1.5.0";
  std::string cXmlFormat;
  double nPoints = 36;
  bool lReadProduct = true;
};

// The keys of the export section, or what holds without one.
struct DocumentSettings {
  std::string cFormat;               // XMLFORMAT
  std::string cVersion;              // XMLVERSION
  std::string cCodeMode = "INT";     // XMLCODEMODE
  double nPoints = 36;               // XMLPOINTS
  bool lForm = true;                 // XMLFORM
  bool lFormConv = false;            // XMLFORMCONV
  std::string cTracerConv;           // XMLTRACERCONV
  double nTracerPoint = 0;           // XMLTRACERPOINT (360 with settings)
  bool lOrdNumb = false;             // XMLORDNUMB
  bool lOrdNumbH = false;            // XMLORDNUMBH
  std::string cUtf8Encoding;         // UTF8ENCODING: "", "ENTITY", "DEZIMAL", "DECIMAL"
  std::string cPseudoTracerType;     // XMLPSEUDOTRACERTYPE
  bool lNearObjectDistance = false;  // XMLNEAROBJECTDISTANCE
  std::string cDrillFormat = "C";    // XMLDRILLFORMAT
  std::string cEntryUser;            // XMLENTRYUSER
  bool lExtProd = false;             // EXTPROD
  bool lRemInt = true;               // XMLREMINT
  bool lZTilt = false;               // XMLZTILT
  std::string cSwapCustNumb;         // SWAPCUSTNUMB
  std::string cSupplierId;           // KIWSUPPLIERID ("80-1" with settings)
  std::string cEncoding = "UTF-8";   // XMLENCODING
  bool lFrameExt = false;            // XMLFRAMEEXT
  bool lFromSettings = false;        // the keys were read

  static DocumentSettings read(const DocumentCall& call);
};

struct DocumentWritten {
  std::string text;  // the whole document, also when the file failed; empty when refused
  bool written = false;
  std::string error;    // why the file could not be written
  std::string refusal;  // a value no file may hold (where, value): no file is written
};

// Writes the document (and the file, through a temporary file and a rename,
// when the call names one). Changes two members of the order as its callers
// expect: cAberlux is reordered for version 1.5.1; everything else is read.
DocumentWritten write_XML_B2B(order::Order_Header& order, const DocumentCall& call);

}  // namespace orv::formats::b2boptic
