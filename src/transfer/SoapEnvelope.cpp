#include "transfer/SoapEnvelope.h"

#include <pugixml.hpp>
#include <sstream>

#include "platform/Base64.h"
#include "platform/CodePage.h"
#include "platform/NoCase.h"
#include "platform/Number.h"
#include "platform/Paths.h"
#include "platform/PlainFile.h"
#include "platform/UniqueFileName.h"
#include "platform/XmlEscape.h"
#include "util/XmlTree.h"

namespace orv::transfer {

using platform::Value;

namespace {

bool isXmlName(std::string_view name) {
  if (name.empty()) return false;
  auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; };
  if (!letter(name[0])) return false;
  for (char c : name)
    if (!letter(c) && !(c >= '0' && c <= '9') && c != '-' && c != '.') return false;
  return true;
}

// Bytes that XML 1.0 cannot carry or that a reader changes (CR becomes LF).
bool needsBase64(std::string_view text) {
  for (unsigned char c : text)
    if (c < 0x20 && c != '\t' && c != '\n') return true;
  return false;
}

// Element text escapes & < >; an attribute in double quotes also '"'.
void appendEscaped(std::string& out, std::string_view text, bool attribute = false) {
  bool ascii = true;
  for (unsigned char c : text)
    if (c >= 0x80) {
      ascii = false;
      break;
    }
  std::string converted;
  if (!ascii) {
    converted = platform::oemToUtf8(text);
    text = converted;
  }
  platform::appendXmlEscaped(out, text, {.quote = attribute, .apostrophe = false});
}

void appendVariable(std::string& out, const std::string& name, const Value& value) {
  out += '<';
  out += name;
  if (value.isNil()) {
    out += " xsi:nil=\"true\"/>\n";
    return;
  }
  if (value.isText() && needsBase64(value.text())) {
    out += " xsi:type=\"xsd:base64Binary\">";
    out += platform::base64Encode(value.text());
  } else if (value.isNumber()) {
    out += " xsi:type=\"xsd:double\">";
    const std::string number = platform::numberToText(value.number());
    out += number.substr(number.find_first_not_of(' '));
  } else if (value.isLogical()) {
    out += " xsi:type=\"xsd:boolean\">";
    out += value.logical() ? "true" : "false";
  } else if (value.isDate()) {
    out += " xsi:type=\"xsd:string\">";
    out += value.date().dtos();
  } else {
    out += " xsi:type=\"xsd:string\">";
    appendEscaped(out, value.text());
  }
  out += "</";
  out += name;
  out += ">\n";
}

std::string lower(std::string_view s) {
  std::string out(s);
  for (auto& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

std::string trim(std::string_view s) {
  const std::size_t b = s.find_first_not_of(" \t\r\n");
  if (b == std::string_view::npos) return {};
  return std::string(s.substr(b, s.find_last_not_of(" \t\r\n") - b + 1));
}

// A parameter of a header value ("multipart/related; boundary=\"x\"").
std::string headerParameter(std::string_view header, std::string_view name) {
  std::size_t at = header.find(';');
  while (at != std::string_view::npos) {
    const std::size_t next = header.find(';', at + 1);
    std::string_view piece = header.substr(at + 1, next == std::string_view::npos ? next : next - at - 1);
    const std::size_t eq = piece.find('=');
    if (eq != std::string_view::npos && platform::equalsNoCase(trim(piece.substr(0, eq)), name)) {
      std::string value = trim(piece.substr(eq + 1));
      if (value.size() >= 2 && value.front() == '"') {
        // A quoted value may hold ";": take it up to its closing quote.
        const std::size_t open = header.find('"', at + 1 + eq);
        const std::size_t close = header.find('"', open + 1);
        if (close == std::string_view::npos) return {};
        return std::string(header.substr(open + 1, close - open - 1));
      }
      return value;
    }
    at = next;
  }
  return {};
}

std::string withoutAngles(std::string s) {
  s = trim(s);
  if (s.size() >= 2 && s.front() == '<' && s.back() == '>') s = s.substr(1, s.size() - 2);
  return s;
}

struct Part {
  std::string contentId, contentType, encoding, disposition, location;
  std::string_view data;
};

bool splitMultipart(std::string_view body, const std::string& boundary, std::vector<Part>& parts,
                    std::string& error) {
  const std::string delimiter = "--" + boundary;
  std::size_t at = body.rfind(delimiter, 0) == 0 ? 0 : body.find("\r\n" + delimiter);
  if (at == std::string_view::npos) {
    error = "multipart answer without its boundary";
    return false;
  }
  if (at != 0) at += 2;
  for (;;) {
    at += delimiter.size();
    if (body.substr(at, 2) == "--") return true;
    const std::size_t lineEnd = body.find("\r\n", at);
    if (lineEnd == std::string_view::npos) break;
    const std::size_t start = lineEnd + 2;
    const std::size_t end = body.find("\r\n" + delimiter, start);
    if (end == std::string_view::npos) break;
    std::string_view part = body.substr(start, end - start);
    Part p;
    std::size_t headerEnd = 0;
    if (part.substr(0, 2) == "\r\n") {
      headerEnd = 2;
    } else {
      const std::size_t blank = part.find("\r\n\r\n");
      if (blank == std::string_view::npos) {
        error = "multipart answer with a part without headers";
        return false;
      }
      std::string_view headers = part.substr(0, blank);
      headerEnd = blank + 4;
      std::size_t line = 0;
      while (line <= headers.size()) {
        std::size_t next = headers.find("\r\n", line);
        if (next == std::string_view::npos) next = headers.size();
        std::string_view h = headers.substr(line, next - line);
        const std::size_t colon = h.find(':');
        if (colon != std::string_view::npos) {
          const std::string name = lower(trim(h.substr(0, colon)));
          std::string value = trim(h.substr(colon + 1));
          if (name == "content-id") p.contentId = withoutAngles(value);
          if (name == "content-type") p.contentType = value;
          if (name == "content-transfer-encoding") p.encoding = lower(value);
          if (name == "content-disposition") p.disposition = value;
          if (name == "content-location") p.location = value;
        }
        line = next + 2;
      }
    }
    p.data = part.substr(headerEnd);
    parts.push_back(p);
    at = end + 2;
  }
  error = "multipart answer broken: a part has no closing boundary";
  return false;
}

bool decodePart(const Part& p, std::string& out) {
  if (p.encoding == "base64") {
    std::string compact;
    compact.reserve(p.data.size());
    for (char c : p.data)
      if (c != '\r' && c != '\n' && c != ' ' && c != '\t') compact += c;
    auto decoded = platform::base64Decode(compact);
    if (!decoded) return false;
    out = std::move(*decoded);
    return true;
  }
  out.assign(p.data);
  return true;
}

std::string serverFileName(const Part& p) {
  std::string name = headerParameter(p.disposition, "filename");
  if (name.empty()) name = p.location;
  if (name.empty()) name = p.contentId;
  return name;
}

}  // namespace

bool isPasswordVariable(std::string_view name) {
  const std::string upper = platform::upperAscii(name);
  return upper.find("PWD") != std::string::npos || upper.find("PASS") != std::string::npos;
}

std::string maskPasswords(std::string_view xml) {
  pugi::xml_document doc;
  if (!doc.load_buffer(xml.data(), xml.size(), pugi::parse_default | pugi::parse_declaration))
    return std::string(xml);
  struct Masker : pugi::xml_tree_walker {
    bool for_each(pugi::xml_node& node) override {
      if (node.type() == pugi::node_element && isPasswordVariable(localName(node.name())) &&
          !node.text().empty())
        node.text().set("********");
      return true;
    }
  } masker;
  doc.traverse(masker);
  std::ostringstream out;
  doc.save(out, "", pugi::format_raw);
  return out.str();
}

std::string soapRequest(std::string_view method, std::string_view nameSpace, const SoapVariables& variables,
                        std::string& error) {
  if (!isXmlName(method)) {
    error = "Method name not allowed: " + std::string(method);
    return {};
  }
  std::size_t size = 600 + method.size() * 2 + nameSpace.size();
  for (const auto& [name, value] : variables) {
    if (!isXmlName(name)) {
      error = "Variable name not allowed: " + name;
      return {};
    }
    size += 2 * name.size() + 60 + (value.isText() ? value.text().size() * 4 / 3 + 4 : 24);
  }
  std::string out;
  out.reserve(size);
  out +=
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\""
      " xmlns:SOAP-ENC=\"http://schemas.xmlsoap.org/soap/encoding/\""
      " xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\""
      " xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\""
      " SOAP-ENV:encodingStyle=\"http://schemas.xmlsoap.org/soap/encoding/\">\n"
      "<SOAP-ENV:Body>\n<m:";
  out += method;
  out += " xmlns:m=\"";
  appendEscaped(out, nameSpace, true);
  out += "\">\n";
  for (const auto& [name, value] : variables) appendVariable(out, name, value);
  out += "</m:";
  out += method;
  out += ">\n</SOAP-ENV:Body>\n</SOAP-ENV:Envelope>\n";
  return out;
}

SoapReading readSoapAnswer(std::string_view contentType, std::string_view body, std::size_t maxBytes,
                           std::string_view attachmentFolder) {
  SoapReading r;
  if (body.size() > maxBytes) {
    r.error = "answer larger than " + std::to_string(maxBytes) + " bytes";
    return r;
  }
  auto payload = std::make_shared<SoapPayload>();
  std::string xml;
  if (lower(contentType).rfind("multipart/related", 0) == 0) {
    const std::string boundary = headerParameter(contentType, "boundary");
    if (boundary.empty()) {
      r.error = "multipart answer without a boundary";
      return r;
    }
    std::vector<Part> parts;
    if (!splitMultipart(body, boundary, parts, r.error)) return r;
    if (parts.empty()) {
      r.error = "multipart answer without parts";
      return r;
    }
    const std::string start = withoutAngles(headerParameter(contentType, "start"));
    std::size_t root = 0;
    if (!start.empty())
      for (std::size_t i = 0; i < parts.size(); ++i)
        if (parts[i].contentId == start) root = i;
    if (!decodePart(parts[root], xml)) {
      r.error = "multipart answer with a broken Base64 envelope";
      return r;
    }
    for (std::size_t i = 0; i < parts.size(); ++i) {
      if (i == root) continue;
      std::string data;
      if (!decodePart(parts[i], data)) {
        r.error = "multipart answer with a broken Base64 attachment";
        payload->removeFiles();
        return r;
      }
      const std::string path = platform::uniqueFileName(attachmentFolder, "SOAPATT", ".TMP");
      bool written = false;
      if (!path.empty()) {
        // Made afresh a moment ago; what another user put at its name since is not written through.
        written = platform::writePlainFile(platform::hostPath(path), data, platform::Into::Whole).error == 0;
      }
      if (!path.empty())
        payload->List->push_back(
            Value::newArray({Value(serverFileName(parts[i])), Value(path), Value(SoapPayload::kFile)}));
      if (!written) {
        r.error = "attachment could not be saved in " + std::string(attachmentFolder);
        payload->removeFiles();
        return r;
      }
    }
  } else {
    xml.assign(body);
  }
  r.xml = xml;
  const util::XmlTree tree = util::readXmlTree(xml, maxBytes);
  if (!tree.ok) {
    r.error = "answer is not SOAP: " + tree.error;
    payload->removeFiles();
    return r;
  }
  const Value& envelope = tree.nodes.front();
  const platform::Array* top = nullptr;
  if (localName((*envelope.array())[0].text()) == "Envelope" && (*envelope.array())[2].isArray())
    top = (*envelope.array())[2].array().get();
  const Value* bodyNode = nullptr;
  if (top)
    for (const Value& child : *top)
      if (localName((*child.array())[0].text()) == "Body") bodyNode = &child;
  if (!bodyNode) {
    r.error = "answer is not a SOAP envelope";
    payload->removeFiles();
    return r;
  }
  const Value& content = (*bodyNode->array())[2];
  if (!content.isArray() || content.array()->empty()) {
    r.error = "SOAP answer with an empty body";
    payload->removeFiles();
    return r;
  }
  r.answer = std::make_shared<SoapAnswer>(content.array()->front(), payload);
  return r;
}

}  // namespace orv::transfer
