#pragma once
// The state of writing one b2bOptic document: the call, the settings, the
// values prepared once, the text conversions and the text so far. The
// header (B2bDocument.cpp), the item (B2bDocumentItem.cpp) and the pair
// (B2bDocumentPair.cpp) append to it in document order.
#include <string>
#include <string_view>

#include "config/Edition.h"
#include "formats/b2boptic/B2bDocument.h"
#include "platform/Text2Xml.h"
#include "platform/runtime/Value.h"
#include "util/XmlLines.h"

namespace orv::individual {
class Individual_Side;
}

namespace orv::formats::b2boptic {

// Decisions that follow the b2bOptic version; each lists its versions once.
enum class VersionRule {
  CorrectAberlux,
  CultureId,
  CatalogVersion,
  DeliveryMethod,
  Preference,
};

// Whether value is exactly one of the "#"-separated codes of list.
bool oneOfCodes(std::string_view list, std::string_view value);

struct DocumentWriter {
  DocumentWriter(order::Order_Header& o, const DocumentCall& c);

  order::Order_Header& order;
  const DocumentCall& call;
  DocumentSettings settings;
  std::string format;       // the format word in force
  std::string version;      // the version in force
  config::Edition edition;  // its decisions in B2bEditionRules.h
  bool handleUtf8 = false;  // HANDLEUTF8
  std::string entryUser;
  std::string referenceNumber;  // N: own or external order number
  platform::Utf8Table table;    // from UTF8.TXT, rows that are fit to use
  std::string customerNumber;   // as the document writes it
  // What the document declares (UTF-8 where it declares nothing), and what
  // the lens elements write, which follow the section's XMLENCODING.
  util::XmlEncoding encoding = util::XmlEncoding::Utf8;
  util::XmlEncoding lensEncoding = util::XmlEncoding::Utf8;
  std::string text;

  bool formatIs(std::string_view word) const;
  bool formatIn(std::string_view list) const;
  bool versionIs(VersionRule rule) const;
  bool oldVersion() const;  // 1.2.3, 1.2.4 and 1.3.0
  bool version15() const;   // 1.5.0 and 1.5.1
  bool lensIniLogical(const char* section, const char* key, bool otherwise) const;

  // A line: indent blanks, the markup, CR LF.
  void line(int indent, std::string_view markup);
  // <name>value</name>, the value already converted.
  void element(int indent, std::string_view name, std::string_view value);

  // The conversions of free texts, each trimmed afterwards. Every one
  // escapes & < > " ' and leaves the text in the declared encoding.
  std::string configured(std::string_view text) const;   // UTF8ENCODING mode
  std::string decimal(std::string_view text) const;      // "DEZIMAL"
  std::string passThrough(std::string_view text) const;  // texts kept as they are
  // remark and referenceNo: decimal for some receivers, else pass-through
  // when the program handles UTF-8, else configured.
  std::string freeText(std::string_view text) const;
  bool utf8PassThrough() const;
  // Codes, numbers, ids and settings: escaped, trimmed, bytes kept.
  std::string value(std::string_view text) const;

  void declaration();
  void header();
  void item();
  void pair();
  void wearer(const individual::Individual_Side& wearer);
  void lenses();
  // The frame with its shape, box, drill holes and angles, then the edging
  // element (B2bDocumentFrame.cpp).
  void frame();
  void frameShape();
  void tracerData();
  void pointLists();
  void boxAndDrillHoles();
  void drillHoles(const char* side, const platform::ArrayPtr& holes, std::size_t limit);
  void frameAngles();
  void edging();
  void closing();
};

}  // namespace orv::formats::b2boptic
