// The document's preparations, text conversions, declaration, header and
// final write.
#include "formats/b2boptic/B2bDocument.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "config/Settings.h"
#include "config/SplitText.h"
#include "config/TIniFile.h"
#include "formats/b2boptic/B2bDateTime.h"
#include "formats/b2boptic/B2bDocumentWriter.h"
#include "formats/b2boptic/B2bEditionRules.h"
#include "order/Order_Header.h"
#include "platform/AtomicWrite.h"
#include "platform/Clock.h"
#include "platform/CodePage.h"
#include "platform/FieldCheck.h"
#include "platform/Number.h"
#include "platform/Paths.h"
#include "platform/PlainFile.h"
#include "platform/RuntimeLog.h"
#include "platform/Text.h"
#include "platform/XmlEscape.h"
#include "util/VersionText.h"

namespace orv::formats::b2boptic {
using platform::allTrim;
using platform::containsText;
using platform::EmptyNeedle;
using platform::equalsExact;

namespace {

// Which versions each rule holds for. A list test is the substring test on
// the "#" list; the others name their versions exactly.
struct VersionRow {
  VersionRule rule;
  std::string_view versions;
  bool listTest;
  bool allBut = false;  // holds for every version but these
};
// The test matters for a shortened version: "1.5" is part of "1.5.0#1.5.1" and passes a list test,
// but equals neither word and fails an exact one. A new VersionRule needs a row here, or
// versionIs() answers false for it.
constexpr VersionRow kVersionRows[] = {
    {VersionRule::CorrectAberlux, "1.5.1", false},
    {VersionRule::CultureId, "1.2.3#1.2.4#1.3.0", false},
    {VersionRule::CatalogVersion, "1.5.0#1.5.1", false, true},
    {VersionRule::DeliveryMethod, "1.2.3#1.2.4#1.3.0", false},
    {VersionRule::Preference, "1.5.0#1.5.1", true},
};

// Control characters other than tab, CR and LF have no place in XML 1.0.
std::string blankControls(std::string text) {
  for (char& c : text) {
    // Where char is signed, letters from 0x80 up are negative; without the cast they would count
    // as below 0x20 and be blanked.
    const auto u = static_cast<unsigned char>(c);
    if ((u < 0x20 && c != '\t' && c != '\r' && c != '\n') || u == 0x7F) c = ' ';
  }
  return text;
}

// The characters XML 1.0 allows. The gaps leave out the surrogates D800 to DFFF and the values
// FFFE and FFFF, which a numeric reference may not name either.
bool xmlChar(unsigned long v) {
  return v == 0x9 || v == 0xA || v == 0xD || (v >= 0x20 && v <= 0xD7FF) || (v >= 0xE000 && v <= 0xFFFD) ||
         (v >= 0x10000 && v <= 0x10FFFF);
}

bool decimalReference(std::string_view r) {
  if (r.size() < 4 || r.substr(0, 2) != "&#" || r.back() != ';') return false;
  // Two characters in front and one behind are dropped, so a reference of six characters leaves
  // three digits.
  const std::string_view digits = r.substr(2, r.size() - 3);
  // The highest code point, 1114111, has seven digits. The limit also keeps the sum below from
  // overflowing; a number padded with zeros beyond seven digits is turned away.
  if (digits.empty() || digits.size() > 7) return false;
  unsigned long v = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + static_cast<unsigned long>(c - '0');
  }
  return xmlChar(v);
}

bool namedReference(std::string_view r) {
  // At least three characters, so the name between the marks has a first letter to look at.
  if (r.size() < 3 || r.front() != '&' || r.back() != ';') return false;
  const std::string_view name = r.substr(1, r.size() - 2);
  const auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
  if (!letter(name.front())) return false;
  return std::all_of(name.begin(), name.end(), [&](char c) { return letter(c) || (c >= '0' && c <= '9'); });
}

// The rows of "UTF8.TXT" (character, decimal reference, entity). A row is
// used only when its character is made of non-ASCII bytes and both its
// replacements are references: anything else could break the markup the
// escapes made or put markup of its own into the document.
platform::Utf8Table readCharacterTable() {
  platform::Utf8Table table;
  // Having no table is no error: the empty one goes back without a log line.
  if (!platform::fileExists("UTF8.TXT")) return table;
  const std::string whole =
      platform::readPlainFile(platform::hostPath("UTF8.TXT")).bytes.value_or(std::string());
  std::size_t skipped = 0;
  for (const std::string& line : config::SPLITTEXT(whole, "\r\n")) {
    const std::vector<std::string> fields = config::SPLITTEXT(line, " ");
    // The count of fields is tested first because the later tests index fields 0 to 2. The test
    // for an empty character is needed as well, since all_of holds for an empty text. Fields after
    // the third are ignored.
    const bool fit = fields.size() >= 3 && !fields[0].empty() &&
                     std::all_of(fields[0].begin(), fields[0].end(),
                                 [](char c) { return static_cast<unsigned char>(c) >= 0x80; }) &&
                     decimalReference(fields[1]) && namedReference(fields[2]);
    if (!fit) {
      ++skipped;
      continue;
    }
    table.push_back({fields[0], fields[1], fields[2], std::string()});
  }
  if (skipped > 0)
    platform::runtimeLog("b2bOptic: " + std::to_string(skipped) +
                         " line(s) of UTF8.TXT not used (not a letter " +
                         "with its decimal reference and entity)");
  return table;
}

// What the declaration may name: an XML encoding name.
bool encodingName(std::string_view name) {
  // The name ends up between quotation marks in the declaration, so a quote or a blank in it would
  // break the first line. "ISO-8859-1" passes; "8859-1" fails because it does not start with a
  // letter.
  if (name.empty()) return false;
  const auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
  if (!letter(name.front())) return false;
  return std::all_of(name.begin(), name.end(), [&](char c) {
    return letter(c) || (c >= '0' && c <= '9') || c == '.' || c == '_' || c == '-';
  });
}

}  // namespace

// Compares whole words between the "#" signs, so "1.5" does not match "1.5.0". Use this rather
// than a substring test where part of a code must not count.
bool oneOfCodes(std::string_view list, std::string_view value) {
  for (const std::string& word : config::SPLITTEXT(list, "#"))
    if (equalsExact(value, word)) return true;
  return false;
}

DocumentSettings DocumentSettings::read(const DocumentCall& call) {
  DocumentSettings s;
  s.cFormat = call.cXmlFormat;
  s.cVersion = call.cXmlVersion;
  s.nPoints = call.nPoints;
  // Without both a section and a settings object, only format, version and point count come from
  // the call; the other members keep the defaults of the struct, some of which differ from the
  // fallbacks below.
  if (call.cSection.empty() || !call.oIni) return s;
  const config::TIniFile& ini = *call.oIni;
  const std::string& sec = call.cSection;
  const auto number = [&](const char* key, const char* otherwise) {
    // The fallback is a text and takes the same conversion as a set value. A value that yields no
    // number becomes 0, not the fallback.
    return config::settingNumber(ini.GetString(sec, key, otherwise)).value_or(0);
  };
  s.lFromSettings = true;
  s.cFormat = ini.GetString(sec, "XMLFORMAT");
  s.cVersion = ini.GetString(sec, "XMLVERSION", "1.5.0");
  s.cCodeMode = ini.GetString(sec, "XMLCODEMODE", "INT");
  s.nPoints = number("XMLPOINTS", "36");
  s.lForm = ini.getLogical(sec, "XMLFORM", true);
  s.lFormConv = ini.getLogical(sec, "XMLFORMCONV", false);
  s.cTracerConv = ini.GetString(sec, "XMLTRACERCONV");
  s.nTracerPoint = number("XMLTRACERPOINT", "360");
  s.lOrdNumb = ini.getLogical(sec, "XMLORDNUMB", false);
  s.lOrdNumbH = ini.getLogical(sec, "XMLORDNUMBH", false);
  s.cUtf8Encoding = ini.GetString(sec, "UTF8ENCODING");
  s.cPseudoTracerType = ini.GetString(sec, "XMLPSEUDOTRACERTYPE");
  s.lNearObjectDistance = ini.getLogical(sec, "XMLNEAROBJECTDISTANCE", false);
  s.cDrillFormat = ini.GetString(sec, "XMLDRILLFORMAT", "C");
  s.cEntryUser = ini.GetString(sec, "XMLENTRYUSER");
  s.lExtProd = ini.getLogical(sec, "EXTPROD", false);
  s.lRemInt = ini.getLogical(sec, "XMLREMINT", true);
  s.lZTilt = ini.getLogical(sec, "XMLZTILT", false);
  s.cSwapCustNumb = ini.GetString(sec, "SWAPCUSTNUMB");
  s.cSupplierId = ini.GetString(sec, "KIWSUPPLIERID", "80-1");
  s.cEncoding = ini.GetString(sec, "XMLENCODING", "UTF-8");
  s.lFrameExt = ini.getLogical(sec, "XMLFRAMEEXT", false);
  return s;
}

DocumentWriter::DocumentWriter(order::Order_Header& o, const DocumentCall& c)
    : order(o), call(c), settings(DocumentSettings::read(c)) {
  // Format and version are set before anything else because formatIs() and versionIs(), used
  // further down in this constructor, compare these members.
  format = settings.cFormat;
  version = settings.cVersion;
  edition = config::edition();
  handleUtf8 = lensIniLogical("CONFIGURATION", "HANDLEUTF8", false);

  entryUser = settings.cEntryUser;
  if (!allTrim(config::lensSettings().text("CUSTOMER", "CHAIN")).empty() &&
      lensIniLogical("ORDER", "USERFROMCHAIN", false)) {
    const config::Settings user = config::userSettings();
    // Once the chain rule applies, the name from the user's settings replaces XMLENTRYUSER even
    // when it is empty; there is no way back to the key of the section.
    entryUser = user ? allTrim(config::textFromSettingsFile(user.text("CUSTOMER", "CHAIN"))) : std::string();
  }

  // The condition covers both tests: cOrdNumb is taken when cOrdNumbX is empty or XMLORDNUMB is
  // on, otherwise cOrdNumbX.
  referenceNumber = order.cOrdNumbX.empty() || settings.lOrdNumb ? order.cOrdNumb : order.cOrdNumbX;
  table = readCharacterTable();
  if (!order.cAberlux.empty() && versionIs(VersionRule::CorrectAberlux))
    order.cAberlux = CORRECTABERLUX(order.cAberlux);

  customerNumber = order.cCustNumb;
  // Only the document carries the padded number: the order stays as it was
  // entered (the price display writes documents while it is open).
  if (formatIs("VARNOLT")) {
    char buf[32];
    // Customer 1234 becomes 0001234; a number with more than seven digits keeps them all.
    std::snprintf(
        buf, sizeof buf, "%07lld",
        static_cast<long long>(platform::roundHalfAway(platform::leadingNumber(order.cCustNumb), 0)));
    customerNumber = buf;
  }

  lensEncoding = util::xmlEncodingOf(settings.cEncoding);
  // What the document's bytes are written in, as against lensEncoding, which keeps what the
  // section asks for. VARNOLT documents have no XML declaration, and XML without one is read as
  // UTF-8. For a bad name declaration() falls back to UTF-8 too; the two places must agree, or the
  // bytes would not match the declared name.
  encoding =
      formatIs("VARNOLT") || !encodingName(settings.cEncoding) ? util::XmlEncoding::Utf8 : lensEncoding;
}

bool DocumentWriter::formatIs(std::string_view word) const { return equalsExact(format, word); }
// A substring test, so a part of a listed word would match as well; the last argument keeps an
// empty format from matching.
bool DocumentWriter::formatIn(std::string_view list) const {
  return containsText(list, format, EmptyNeedle::NotContained);
}

// The comparison with allBut turns the answer round for rows that list exceptions. For
// CatalogVersion, version 1.5.1 is on the list, so true != true gives false, while 1.3.0 gives
// true.
bool DocumentWriter::versionIs(VersionRule rule) const {
  for (const VersionRow& row : kVersionRows)
    if (row.rule == rule)
      return row.allBut != (row.listTest ? containsText(row.versions, version, EmptyNeedle::NotContained)
                                         : oneOfCodes(row.versions, version));
  return false;
}

bool DocumentWriter::lensIniLogical(const char* section, const char* key, bool otherwise) const {
  const config::Settings ini = config::lensSettings();
  return ini.logical(section, key, otherwise);
}

// The indent is raised to 0 before the cast, which would turn a negative one into a huge count.
// Lines end in CR LF on every platform.
void DocumentWriter::line(int indent, std::string_view markup) {
  text.append(static_cast<std::size_t>(std::max(indent, 0)), ' ');
  text += markup;
  text += "\r\n";
}

// Name and content go out as they stand, so the caller escapes the content first, for example with
// value().
void DocumentWriter::element(int indent, std::string_view name, std::string_view content) {
  line(indent, "<" + std::string(name) + ">" + std::string(content) + "</" + std::string(name) + ">");
}

namespace {

// Takes text of the ANSI code page. Only UTF-8 needs a conversion; for another encoding the bytes
// pass as they are, with the control characters blanked in both cases.
std::string inDeclared(std::string ansi, util::XmlEncoding encoding) {
  ansi = blankControls(std::move(ansi));
  return encoding == util::XmlEncoding::Utf8 ? platform::ansiToUtf8(ansi) : ansi;
}

}  // namespace

std::string DocumentWriter::configured(std::string_view t) const {
  // Named entities other than XML's own are undeclared in the document and
  // leave it not well-formed: the same letters go as character references.
  const std::string mode = equalsExact(settings.cUtf8Encoding, "ENTITY") ? "DEZIMAL" : settings.cUtf8Encoding;
  // Markup characters are escaped before the change of encoding, and blanks are trimmed last, so a
  // control character at either end that was blanked goes as well.
  return allTrim(inDeclared(platform::TEXT2XML(t, mode, table), encoding));
}

// The same steps as configured(), but with decimal references whatever UTF8ENCODING says.
std::string DocumentWriter::decimal(std::string_view t) const {
  return allTrim(inDeclared(platform::TEXT2XML(t, "DEZIMAL", table), encoding));
}

std::string DocumentWriter::passThrough(std::string_view t) const {
  std::string out =
      platform::xmlEscaped(platform::CHAR2UTF8(t), {.controls = platform::XmlControls::BlankKeepLines});
  // Text that is not UTF-8 after all is program text: convert it rather
  // than write bytes the declaration does not allow.
  if (!platform::isUtf8(out)) out = platform::oemToUtf8(out);
  return allTrim(out);
}

bool DocumentWriter::utf8PassThrough() const {
  // Looks at the text of the key, not at the member encoding, which can be UTF-8 merely as the
  // fallback for a bad name.
  return equalsExact(settings.cEncoding, "UTF-8") && handleUtf8;
}

// Three ways for text typed by a user. The four formats named here take decimal references and are
// asked first, so HANDLEUTF8 has no effect on them; for the others it decides between passing
// UTF-8 through and the configured mode.
std::string DocumentWriter::freeText(std::string_view t) const {
  if (formatIn("VARNOLT#UWA#QAY#XOK")) return decimal(t);
  return utf8PassThrough() ? passThrough(t) : configured(t);
}

// Trims and escapes. Where blanks at the ends must survive, callers use util::xmlText directly.
std::string DocumentWriter::value(std::string_view t) const { return util::xmlText(allTrim(t), encoding); }

void DocumentWriter::declaration() {
  // This format gets the root element alone, without an XML declaration.
  if (formatIs("VARNOLT")) {
    line(0, "<b2bOptic>");
    return;
  }
  std::string name = settings.cEncoding;
  if (!encodingName(name)) {
    platform::runtimeLog("b2bOptic: \"" + name + "\" is no encoding name; the document is declared UTF-8");
    name = "UTF-8";
  }
  line(0, "<?xml version=\"1.0\" encoding=\"" + name + "\" ?>");
  line(0, "<b2bOptic>");
}

void DocumentWriter::header() {
  const std::string software =
      formatIs("VARNOLT") ? "TRV Trovamo new" : util::versionEntry("ProductName").value_or("Merovant");
  const std::string softwareVersion = util::versionEntry("FileVersion").value_or("1.0");

  // For VARNOLT any remark that is not blank marks the order as a test.
  if (formatIs("VARNOLT") && !allTrim(order.cRemark).empty())
    line(3, R"(<header msgType="ORDER" msgState="NEW" testIndicator="true">)");
  else
    line(3, R"(<header msgType="ORDER" msgState="NEW">)");
  if (versionIs(VersionRule::CultureId)) line(6, "<cultureId />");
  // The first rule that holds gives the number: the test switch with its fixed one, then the host
  // number by edition or XMLORDNUMBH, then the reference number chosen in the constructor.
  if (lensIniLogical("PROGRAM", "TAMSELTEST", false))
    element(6, "customersOrderId", "499957");
  else if (hostNumberAsCustomersOrderId(edition) || settings.lOrdNumbH)
    element(6, "customersOrderId", value(order.cOrdNumbH));
  else
    element(6, "customersOrderId", value(referenceNumber));
  line(6, "<distributorsOrderId />");
  line(6, "<timeStamps>");
  // Editions with the fixed stamp get seven decimals and a zone offset; the others get date and
  // time to the second without a zone.
  const std::string stamp = fixedCreationStamp(edition)
                                ? CREATEXMLDATETIME(platform::today(), platform::currentTimeText())
                                : isoDateTimeNow();
  line(9, "<dateTime step=\"CREATE\">" + value(stamp) + "</dateTime> ");
  line(6, "</timeStamps>");
  line(6, R"(<orderParties role="ORIGINATOR">)");
  element(9, "id", value(customerNumber));
  if (!allTrim(order.cCustExt).empty() && (formatIs("INTERNAL") || !settings.cSwapCustNumb.empty()))
    element(9, "idX", value(order.cCustExt));
  line(6, "</orderParties>");
  if (formatIs("VARNOLT")) {
    line(6, R"(<orderParties role="SUPPLIER">)");
    // Not passed through value(), so blanks around the supplier number are kept.
    element(9, "id", util::xmlText(settings.cSupplierId, encoding));
    line(6, "</orderParties>");
  }
  if (formatIs("INTERNAL") && !allTrim(entryUser).empty()) element(6, "entryUser", value(entryUser));
  line(6, R"(<software typeOf="ORIGINATOR">)");
  element(9, "name", value(software));
  element(9, "version", value(softwareVersion));
  line(6, "</software>");
  line(6, "<productCatalog>");
  element(6, "name", "zu6");
  if (versionIs(VersionRule::CatalogVersion)) line(6, "<version />");
  line(6, "<release />");
  line(6, "</productCatalog>");
  line(6, "<portalOrderId />");
  line(3, "</header>");
}

DocumentWritten write_XML_B2B(order::Order_Header& order, const DocumentCall& call) {
  // Made before the writer and asked only after closing(), so that it spans the construction and
  // every part of the document.
  const platform::FieldCheck check;
  DocumentWriter w(order, call);
  // Each part appends to the same text, so the order of these calls is the order of the elements
  // in the document.
  w.declaration();
  w.header();
  w.item();
  w.pair();
  w.lenses();
  w.frame();
  w.closing();

  DocumentWritten out;
  out.refusal = check.refusal();
  // A refused document is handed to nobody: not to a file, not as text.
  if (check.refused()) {
    out.error = out.refusal;
    platform::runtimeLog("b2bOptic: no document written" +
                         (call.cFile.empty() ? std::string() : " to " + call.cFile) + ": " + out.refusal);
    return out;
  }
  out.text = std::move(w.text);
  // Without a file name the text is the whole result: written stays false and error stays empty,
  // so a caller must not read written alone as a failure.
  if (call.cFile.empty()) return out;
  const std::filesystem::path file = platform::hostPath(call.cFile);
  // The next sender of the outbox, another user, replaces it in turn.
  std::error_code error = platform::writeFileAtomically(file, out.text, platform::NewRights::ToTheFolder);
  // Only this one error leads to the rewrite in place, which gives up the rename and therefore the
  // guarantee that a reader sees a whole document. Any other error is kept and reported below.
  // Clearing it after a good rewrite is what makes written true.
  if (error == std::errc::operation_not_permitted &&
      platform::writePlainFile(file, out.text, platform::Into::Afresh).error == 0) {
    // A drop folder lets only its owner replace another user's document
    // there: it is rewritten in place where this user may write it.
    error.clear();
  }
  out.written = !error;
  if (error) {
    out.error = call.cFile + ": " + error.message();
    platform::runtimeLog("b2bOptic: the document could not be written to " + out.error);
  }
  return out;
}

}  // namespace orv::formats::b2boptic
