/*
 * Writes b2bOptic files for the orders imported in this run, provided the interface settings have
 * EXPORT on and EXPORTMODE set to IMPORT. The numbers come from two lists merged without
 * duplicates; each order is loaded, gets a file name built from its cleaned values, and its
 * written file is handed to the archive. A failed write or archive copy is logged and the loop
 * goes on, so the answer true does not mean that every file was written.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "app/startup/LifecycleFunctions.h"
#include "config/TIniFile.h"
#include "formats/b2boptic/B2bDocument.h"
#include "order/OrderStorage.h"
#include "order/Order_Header.h"
#include "platform/ImportedOrders.h"
#include "platform/Pub.h"
#include "platform/RuntimeLog.h"
#include "platform/Text.h"
#include "util/FileArchive.h"
#include "util/FileNameTemplate.h"

namespace orv::app::lifecycle {

namespace {

// A value of the order as part of a file name: whatever could leave the
// folder or hide the file becomes "_".
std::string nameValue(std::string_view raw) {
  std::string v = platform::allTrim(raw);
  for (char& c : v) {
    const bool control = static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
    if (c == '/' || c == '\\' || c == ':' || control) c = '_';
  }
  // Each replacement removes two dots and adds none, so the loop ends: "a...b" becomes "a_.b".
  for (size_t p; (p = v.find("..")) != std::string::npos;) v.replace(p, 2, "_");
  // Comes after the trimming and the ".." replacement, so it judges the name's final first
  // character: ".x" becomes "_x".
  if (!v.empty() && v[0] == '.') v[0] = '_';
  return v;
}

void replaceAll(std::string& s, char from, char to) { std::replace(s.begin(), s.end(), from, to); }

}  // namespace

std::vector<std::string> importedThisRun() {
  std::vector<std::string> numbers;
  auto add = [&numbers](const std::string& n) {
    // The linear search keeps the order of first appearance, which a sorted set would lose: 7, 3,
    // 7 gives 7, 3.
    if (std::find(numbers.begin(), numbers.end(), n) == numbers.end()) numbers.push_back(n);
  };
  for (const std::string& n : platform::importedOrdersOfRun()) add(n);
  if (pub().aPubImport.isArray())
    for (const platform::Value& v : *pub().aPubImport.array())
      if (v.isText()) add(v.text());
  return numbers;
}

platform::Value EXPORTORDERS() {
  const auto& ini = pub().oInterfaceIni;
  if (!ini) return {};
  // This setting holds the name of another section, and all the export settings below are read
  // from that one.
  const std::string section = ini->GetString("INTERFACE", "ORDERING");
  const bool on = ini->getLogical(section, "EXPORT", false);
  const std::string type = ini->GetString(section, "EXPORTTYPE", "XML");
  const std::string file = ini->GetString(section, "EXPORTFILE", "#REFERENCE#.XML");
  const std::string folder = ini->GetString(section, "EXPORTPATH");
  const std::string archive = ini->GetString(section, "ARCHIVE");
  auto order = order::Order_Header::create();
  if (!on) return {};
  if (ini->GetString(section, "EXPORTMODE") != "IMPORT") return {};

  const bool xml = type == "XML" || type == "XMLB2B";
  for (const std::string& number : importedThisRun()) {
    // One header object serves all orders, so it is emptied before each load to keep values of the
    // previous order out.
    order->clear();
    // Deleted since the import; the import stored it where the orders are kept.
    if (orv::order::orderStorage().load(*order, orv::order::OrderKey::of(number)) != 0) continue;
    util::FileNameValues values;
    values.ordNumb = nameValue(order->cOrdNumb);
    values.reference = nameValue(order->cReference);
    std::string path = util::VQ_CREATEFILENAME(folder, file, values);
    replaceAll(path, ' ', '_');
    replaceAll(path, '>', '_');
    if (!xml) continue;

    formats::b2boptic::DocumentCall call;
    call.cFile = path;
    call.oIni = ini;
    call.cSection = section;
    const formats::b2boptic::DocumentWritten written = formats::b2boptic::write_XML_B2B(*order, call);
    if (!written.written) {
      // A file of an earlier run under the same name must not reach the archive.
      platform::runtimeLog("Export of imported order " + platform::allTrim(order->cOrdNumb) + " to " + path +
                           " failed: " + written.error);
      continue;
    }
    util::ArchiveOptions keep;
    keep.folder = archive;
    keep.keep = false;
    keep.deleteFile = false;
    const util::ArchivedCopy copy = util::archiveFile("EXP", path, keep);
    if (!copy.problem.empty())
      platform::runtimeLog("Export of imported order " + platform::allTrim(order->cOrdNumb) +
                           ": the copy of " + path + " was not archived: " + copy.problem);
  }
  return platform::Value(true);
}

}  // namespace orv::app::lifecycle
