// The b2bOpticInfo status document for another system. Peers read its
// indentation and element names as they stand.
#include "config/TIniFile.h"
#include "config/VQ_Language.h"
#include "formats/b2boptic/B2bDateTime.h"
#include "platform/AtomicWrite.h"
#include "platform/CodePage.h"
#include "platform/Paths.h"
#include "platform/Pub.h"
#include "platform/RuntimeLog.h"
#include "platform/Text.h"
#include "production/status/Status_Multi.h"
#include "util/XmlLines.h"

namespace orv::production {

namespace {

constexpr std::string_view kCrLf = "\r\n";

// The document declares UTF-8, so its texts go out escaped and in UTF-8
// (not in ANSI), trimmed.
std::string xmlText(std::string_view oem) {
  // Expects text in the OEM code page, as the events hold it; text from an ANSI source has to be
  // converted before it comes here.
  return platform::allTrim(util::xmlText(oem, util::XmlEncoding::Utf8));
}

std::string line(int indent, std::string_view text) {
  return std::string(static_cast<std::size_t>(indent), ' ') + std::string(text) + std::string(kCrLf);
}

// Writes the value as it is given, without escaping. Callers pass it through xmlText first, except
// for dates from dateOnly, which hold only digits and hyphens.
std::string element(int indent, std::string_view name, std::string_view value) {
  return line(indent, "<" + std::string(name) + ">" + std::string(value) + "</" + std::string(name) + ">");
}

// "Stat_<language>.ini" of the user's language, else the English one.
config::TIniFile statusTextFile() {
  std::string file = "Stat_en.ini";
  if (pub().oLang) {
    // The file of the user's language is taken only if it exists; otherwise the English name set
    // above stays.
    const std::string own = "Stat_" + pub().oLang->cLang + ".ini";
    if (platform::fileExists(own)) file = own;
  }
  return config::TIniFile(file);
}

// Call it with a filled date only, because the parts are cut from fixed places: "20240305" gives
// "2024-03-05".
std::string dateOnly(platform::Date d) {
  const std::string ymd = d.dtos();
  return ymd.substr(0, 4) + "-" + ymd.substr(4, 2) + "-" + ymd.substr(6, 2);
}

}  // namespace

std::string Status_Multi::write_Status_XMLB2B(const std::string& fileName) {
  const config::TIniFile texts = statusTextFile();
  const auto list = events();
  // Leaves before anything is written, so an empty list neither creates nor replaces the file.
  if (list.empty()) return {};
  std::string doc;
  doc.reserve(256 + list.size() * 400);
  doc += line(0, R"(<?xml version="1.0" encoding="UTF-8" ?>)");
  doc += line(0, "<b2bOpticInfo>");
  doc += line(3, "<items>");
  doc += line(6, "<item>");
  std::size_t leftOut = 0;
  for (const auto& e : list) {
    // The time stamp below needs both date and time. Such events are counted and reported once at
    // the end, not one by one.
    if (e->dStatDate.empty() || platform::allTrim(e->cStatTime).empty()) {
      ++leftOut;
      continue;
    }
    // The event's own text comes first, then the one the language file holds under the status
    // code. That one is ANSI and is turned to OEM, since xmlText reads OEM.
    const std::string statText = !platform::allTrim(e->cStatText).empty()
                                     ? e->cStatText
                                     : platform::ansiToOem(texts.GetString("LANG", e->cStatus));
    const std::string stamp = formats::b2boptic::CREATEXMLDATETIME(e->dStatDate, e->cStatTime);
    doc += element(9, "referenceNo", xmlText(e->cReference));
    doc += element(9, "salesOrderId", xmlText(e->cOrdNumbX));
    if (!e->dDelvDate.empty()) doc += element(9, "estimatedDeliveryDate", dateOnly(e->dDelvDate));
    doc += line(9, "<orderStatus>");
    doc += element(12, "statusCode", xmlText(e->cStatus));
    doc += element(12, "statusText", xmlText(statText));
    doc += element(12, "statusDate", xmlText(stamp));
    doc += line(9, "</orderStatus>");
  }
  doc += line(5, "</item>");
  doc += line(2, "</items>");
  doc += line(0, "</b2bOpticInfo>");
  if (leftOut)
    platform::runtimeLog("Status export: " + std::to_string(leftOut) +
                         " event(s) without status date or time left out");
  // A failed write is only logged; the caller still gets the whole document and cannot tell the
  // failure from the return value.
  if (!fileName.empty()) {
    if (const std::error_code ec = platform::writeFileAtomically(fileName, doc))
      platform::runtimeLog("Status export: " + fileName + " not written: " + ec.message());
  }
  return doc;
}

}  // namespace orv::production
