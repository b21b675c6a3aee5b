#include "transfer/ConsultInterface.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <pugixml.hpp>
#include <set>
#include <sstream>
#include <string_view>
#include <system_error>
#include <thread>

#include "config/LanguageText.h"
#include "config/Settings.h"
#include "config/SplitText.h"
#include "config/TIniFile.h"
#include "formats/b2boptic/B2bImport.h"
#include "formats/fral/FralOrder.h"
#include "formats/vca/VCA_Header.h"
#include "individual/Individual_Header.h"
#include "individual/Individual_Side.h"
#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "platform/AtomicWrite.h"
#include "platform/Clock.h"
#include "platform/FieldCheck.h"
#include "platform/FileChoice.h"
#include "platform/MessageSink.h"
#include "platform/NoCase.h"
#include "platform/Number.h"
#include "platform/Paths.h"
#include "platform/PlainFile.h"
#include "platform/ProgramLauncher.h"
#include "platform/Pub.h"
#include "platform/RuntimeLog.h"
#include "platform/StatusWindow.h"
#include "platform/Text.h"
#include "platform/runtime/CallArgs.h"
#include "platform/runtime/ClassRegistry.h"
#include "shape/records/Form_Header.h"
#include "util/VcaTags.h"

namespace orv::transfer {

using order::Order_Header;
using platform::CallArgs;
using platform::Value;
namespace fs = std::filesystem;

ConsultHooks& consultHooks() {
  static ConsultHooks hooks;
  return hooks;
}

namespace {

// "The order cannot be handed to the consulting program: #REASON#"
constexpr long kTextNotHandedOn = 98501;

std::shared_ptr<config::TIniFile> interfaceIni() {
  if (pub().oInterfaceIni) return pub().oInterfaceIni;
  return std::make_shared<config::TIniFile>("INTERFACE.INI");
}

// A folder and a plain file name from the settings; "" when the name would
// leave the folder.
std::string inFolder(const std::string& folder, const std::string& name) {
  if (name.empty() || !platform::isPlainFileName(name)) return {};
  if (folder.empty()) return name;
  const char last = folder.back();
  return folder + (last == '\\' || last == '/' ? "" : "\\") + name;
}

// The file's date and time as a comparable text; "" when it is not there.
std::string fileStamp(const std::string& file) {
  std::error_code ec;
  const fs::path host = platform::hostPath(file);
  if (!fs::is_regular_file(host, ec)) return {};
  const auto t = fs::last_write_time(host, ec);
  if (ec) return {};
  return std::to_string(t.time_since_epoch().count()) + "/" + std::to_string(fs::file_size(host, ec));
}

// Only a plain file with one name: the answer's folder may be one other
// users write, and what a link placed there points at is never read.
std::optional<std::string> readText(const std::string& file, std::string& error) {
  const platform::PlainRead read = platform::readPlainFile(platform::hostPath(file));
  if (!read.bytes) {
    error = config::readRefusalText(file, read.found);
    if (error.empty())
      error = read.found.what == platform::AtName::Nothing ? "it cannot be opened" : "it cannot be read";
  }
  return read.bytes;
}

double numberOf(const Value& v) {
  if (v.isNumber()) return v.number();
  if (v.isText()) return platform::leadingNumber(v.text());
  return 0;
}

std::string textOf(const Value& v) {
  if (v.isText()) return v.text();
  if (v.isNumber()) return platform::allTrim(platform::numberToText(v.number()));
  return {};
}

bool given(const Value& v) { return v.isNumber() || (v.isText() && !platform::allTrim(v.text()).empty()); }

// The answer's lines without the labels the link ignores.
std::string withoutLabels(const std::string& text, const std::string& ignore) {
  std::set<std::string> labels;
  for (const std::string& l : config::SPLITTEXT(ignore, ","))
    if (!platform::allTrim(l).empty()) labels.insert(platform::upperAscii(platform::allTrim(l)));
  if (labels.empty()) return text;
  std::string out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    const std::size_t eq = line.find('=');
    const std::string label = platform::upperAscii(platform::allTrim(line.substr(0, eq)));
    if (eq != std::string::npos && labels.count(label)) continue;
    out += line + "\n";
  }
  return out;
}

// The prescription and wearer values of a read VCA record into the order.
void vcaIntoOrder(const Value& vca, Order_Header& o) {
  auto header = [&](std::string_view name) { return platform::getMember(vca, name).value; };
  o.cConsumerName = textOf(header("CLIENT"));
  o.cConsumerForeName = textOf(header("VQ_FNCLIENT"));
  o.cConsumerStreet = textOf(header("VQ_ADDRESS"));
  o.cConsumerZIPCode = textOf(header("VQ_ZIPCODE"));
  o.cConsumerCity = textOf(header("VQ_CITY"));
  if (!o.cConsumerName.empty()) o.cReference = o.cConsumerName;
  for (const bool right : {true, false}) {
    const Value side = header(right ? "oSideR" : "oSideL");
    if (!side.isObject()) continue;
    auto member = [&](std::string_view name) { return platform::getMember(side, name).value; };
    order::Order_Side& s = right ? *o.oSideR : *o.oSideL;
    const Value sphere = member("SPH");
    if (!given(sphere)) continue;
    s.lOrder = true;
    s.nSphere = numberOf(sphere);
    s.nCylinder = numberOf(member("CYL"));
    const Value axis = member("AX");
    s.cAxis = given(axis) ? platform::allTrim(platform::numberToText(numberOf(axis))) : std::string();
    s.nAddition = numberOf(member("ADD"));
    // The side keeps them for the lens page, which writes its fields back
    // into the shape: in the shape alone they would be overwritten there.
    const Value height = member("OCHT");
    const Value pd = member("IPD");
    if (given(height)) s.nDH = numberOf(height);
    if (given(pd)) s.nPD = numberOf(pd);
    if (o.oForm) {
      auto& form = right ? o.oForm->oSideR : o.oForm->oSideL;
      if (form && given(height)) form->nHeight = numberOf(height);
      if (form && given(pd)) form->nPD = numberOf(pd);
    }
  }
}

// A program still running once the wait for its answer is over is ended, so
// that a late answer is not taken by the next call for its own.
void endProgram(int processId, const std::atomic<bool>& ended) {
  const auto launcher = platform::currentLauncher();
  for (const bool force : {false, true}) {
    if (ended.load()) return;
    launcher->stop(processId, force);
    for (int i = 0; i < 20 && !ended.load(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}

bool blank(std::string_view t) {
  return std::all_of(t.begin(), t.end(),
                     [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });
}

// Where the root element of an XML text ends (just after its last '>'), or
// npos: the prolog's declaration, comments and document type are stepped
// over, quoted attribute values may hold '>'. Text before the root (but a
// byte order mark and white space) is no XML, and npos too.
std::size_t rootEnd(std::string_view t) {
  int depth = 0;
  std::size_t from = t.starts_with("\xEF\xBB\xBF") ? 3 : 0;
  for (std::size_t i = t.find('<', from); i != std::string_view::npos; i = t.find('<', i)) {
    if (depth == 0 && !blank(t.substr(from, i - from))) return std::string_view::npos;
    const std::string_view at = t.substr(i);
    std::size_t end = std::string_view::npos;
    if (at.starts_with("<!--")) {
      end = t.find("-->", i + 4);
      if (end != std::string_view::npos) end += 3;
    } else if (at.starts_with("<![CDATA[")) {
      end = t.find("]]>", i + 9);
      if (end != std::string_view::npos) end += 3;
    } else if (at.starts_with("<?")) {
      end = t.find("?>", i + 2);
      if (end != std::string_view::npos) end += 2;
    } else if (at.starts_with("<!")) {
      // A document type's internal subset may hold '>' between its brackets.
      int brackets = 0;
      for (std::size_t j = i + 2; j < t.size() && end == std::string_view::npos; ++j) {
        if (t[j] == '[') ++brackets;
        if (t[j] == ']') --brackets;
        if (t[j] == '>' && brackets <= 0) end = j + 1;
      }
    } else {
      char quote = 0;
      for (std::size_t j = i + 1; j < t.size() && end == std::string_view::npos; ++j) {
        if (quote) {
          if (t[j] == quote) quote = 0;
        } else if (t[j] == '"' || t[j] == '\'') {
          quote = t[j];
        } else if (t[j] == '>') {
          end = j + 1;
        }
      }
      if (end == std::string_view::npos) return end;
      if (at.starts_with("</")) {
        if (--depth <= 0) return end;
      } else if (t[end - 2] == '/') {
        if (depth == 0) return end;
      } else {
        ++depth;
      }
    }
    if (end == std::string_view::npos) return end;
    i = from = end;
  }
  return std::string_view::npos;
}

// A document of exactly one root element with nothing before it but its
// prolog and nothing after its end but white space: a second element, text
// or a NUL byte behind it is an answer still being written (or no answer),
// text before it no answer, whatever the parser makes of either (it stops
// at a NUL and drops text outside the root).
bool wellFormedXml(const std::string& text) {
  pugi::xml_document doc;
  if (!doc.load_buffer(text.data(), text.size(), pugi::parse_default | pugi::parse_comments | pugi::parse_pi))
    return false;
  int elements = 0;
  for (const pugi::xml_node n : doc.children()) elements += n.type() == pugi::node_element;
  if (elements != 1) return false;
  const std::size_t end = rootEnd(text);
  if (end == std::string::npos) return false;
  return blank(std::string_view(text).substr(end));
}

// An INI layout holds at least one section line.
bool hasSection(const std::string& text) {
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    const std::string t = platform::allTrim(line);
    if (t.size() > 2 && t.front() == '[' && t.find(']') != std::string::npos) return true;
  }
  return false;
}

// Whether an answer read while its program still runs is whole by its
// format's own mark: a VCA record closed by its CRC line (the CRC of what
// stands before it), an XML document whose root element is closed. A FRAL
// file has no end mark: it counts only once its program has ended.
bool answerWhole(const std::string& type, std::string_view text) {
  if (type == "XMLB2B" || type == "XML") return wellFormedXml(std::string(text));
  if (type != "VCA") return false;
  while (!text.empty() && (text.back() == '\r' || text.back() == '\n')) text.remove_suffix(1);
  const std::size_t start =
      text.find_last_of("\r\n") == std::string_view::npos ? 0 : text.find_last_of("\r\n") + 1;
  const std::string_view last = text.substr(start);
  if (last.substr(0, 4) != "CRC=" || last.size() == 4 ||
      last.find_first_not_of("0123456789", 4) != std::string_view::npos)
    return false;
  std::string_view record = text.substr(0, start);
  if (!record.empty() && record.front() == '\x1c') record.remove_prefix(1);
  return !record.empty() && last.substr(4) == std::to_string(util::crc16Ccitt(record));
}

// Moves a read answer into "ARCHIVE" beside it, under a name with the time.
void archiveAnswer(const std::string& file) {
  const fs::path host = platform::hostPath(file);
  const fs::path folder = host.parent_path() / "ARCHIVE";
  platform::makeFolders(folder);
  const fs::path target = folder / (host.stem().string() + "_" + platform::todayDtos() +
                                    platform::currentTimeStamp() + host.extension().string());
  if (const int err = platform::renameName(host, target); err != 0) {
    // Out of the way in any case: the next wait must not take it for a new answer.
    platform::runtimeLog("consulting: " + file + " could not be archived: " + std::strerror(err));
    platform::removeName(host);
  }
}

bool individualEmpty(const Value& v) {
  if (v.isLogical()) return !v.logical();
  if (v.isNumber()) return v.number() == 0;
  if (v.isText()) return platform::allTrim(v.text()).empty();
  return true;
}

bool isParameter(const platform::MemberInfo& m) {
  static const std::set<std::string> kNotParameters = {"OINDIVIDUAL", "CRL", "CSTRING", "AINDIVIDUAL",
                                                       "LINDREC"};
  return m.get && m.set && !kNotParameters.count(platform::upperAscii(m.name));
}

void mergeIndividual(individual::Individual_Side& into, const individual::Individual_Side& from,
                     bool overwrite) {
  for (const platform::MemberInfo& m : from.classInfo().members()) {
    if (!isParameter(m)) continue;
    const Value value = m.get(from);
    if (individualEmpty(value)) continue;
    if (overwrite || individualEmpty(m.get(into))) m.set(into, value);
  }
}

}  // namespace

ConsultInterface::ConsultInterface(int mode) { init(mode); }

void ConsultInterface::init(int mode) {
  *this = ConsultInterface(Blank{});
  oOrder = Order_Header::create();
  oOrder->clear();
  const auto ini = interfaceIni();
  cInterface = ini->GetString("INTERFACE", mode == 2 ? "CONSULTING2" : "CONSULTING");
  lExport = ini->getLogical("INTERFACE", "CONSULTEXP", false);
  if (cInterface.empty()) return;
  const std::string& s = cInterface;
  cExportFile = ini->GetString(s, "EXPORTFILE");
  cExportPath = ini->GetString(s, "EXPORTPATH");
  cExportType = platform::upperAscii(ini->GetString(s, "EXPORTTYPE"));
  cImportFile = ini->GetString(s, "IMPORTFILE");
  cImportPath = ini->GetString(s, "IMPORTPATH");
  cImportType = platform::upperAscii(ini->GetString(s, "IMPORTTYPE"));
  cInsertType = platform::upperAscii(ini->GetString(s, "INSERTTYPE", "OVERWRITE"));
  lFileDlg = ini->getLogical(s, "FILEDIALOG", false);
  cTransfer = platform::upperAscii(ini->GetString(s, "TRANSFER", "FILE"));
  cCmdLine = ini->GetString(s, "CMDLINE");
  cIgnoreTags = ini->GetString(s, "IGNORETAGS");
  const double wait = config::Settings(ini.get()).number(s, "WAITTIME", 600);
  nWaitTime = wait > 0 ? wait : 600;
}

std::shared_ptr<ConsultInterface> ConsultInterface::create(int mode) {
  return std::make_shared<ConsultInterface>(mode);
}

std::string ConsultInterface::importFile() const { return inFolder(cImportPath, cImportFile); }
std::string ConsultInterface::exportFile() const { return inFolder(cExportPath, cExportFile); }

bool ConsultInterface::ExportConsumer() {
  auto& hook = consultHooks().consumer;
  if (!hook) return false;
  return hook(*oOrder);
}

bool ConsultInterface::getRefraction(const RefractionPage& page) {
  for (const bool right : {true, false}) {
    const RefractionSide& p = right ? page.right : page.left;
    if (!p.ordered) continue;
    order::Order_Side& s = right ? *oOrder->oSideR : *oOrder->oSideL;
    s.lOrder = true;
    auto filled = [](const std::string& t) { return !platform::allTrim(t).empty(); };
    if (filled(p.sphere)) s.nSphere = platform::leadingNumber(p.sphere);
    if (filled(p.cylinder)) {
      s.nCylinder = platform::leadingNumber(p.cylinder);
      s.cAxis = platform::allTrim(p.axis);
    }
    if (filled(p.addition)) s.nAddition = platform::leadingNumber(p.addition);
    if (filled(p.prism1)) {
      s.nPrism1 = platform::leadingNumber(p.prism1);
      s.cBase1 = platform::allTrim(p.base1);
    }
    if (filled(p.prism2)) {
      s.nPrism2 = platform::leadingNumber(p.prism2);
      s.cBase2 = platform::allTrim(p.base2);
    }
  }
  return true;
}

bool ConsultInterface::exportOrder() {
  const std::string file = exportFile();
  if (!cExportFile.empty() && file.empty()) {
    platform::showMessage("Export file is not a plain file name: " + cExportFile);
    return false;
  }
  if (!file.empty()) {
    platform::removeName(platform::hostPath(file));
    if (cExportType == "VCA") {
      // A value the record cannot hold keeps the consulting program from starting on a wrong order.
      const platform::FieldCheck check;
      const auto record = formats::vca::VCA_Header::create();
      record->setOrder(*oOrder);
      const Value vca(std::static_pointer_cast<platform::Object>(record));
      platform::setMember(vca, "CLIENT", Value(oOrder->cConsumerName));
      platform::setMember(vca, "VQ_FNCLIENT", Value(oOrder->cConsumerForeName));
      platform::setMember(vca, "VQ_ADDRESS", Value(oOrder->cConsumerStreet));
      platform::setMember(vca, "VQ_ZIPCODE", Value(oOrder->cConsumerZIPCode));
      platform::setMember(vca, "VQ_CITY", Value(oOrder->cConsumerCity));
      const std::string text = record->GenerateVCA(nullptr, "KORVIDAN");
      if (check.refused()) {
        platform::runtimeLog("Consulting: no export file written: " + check.refusal());
        platform::showMessage(
            config::text(kTextNotHandedOn, {config::LangParam::Named{"REASON", check.refusal()}}));
        return false;
      }
      // The consulting program never sees half a record.
      if (const std::error_code wc = platform::writeFileAtomically(platform::hostPath(file), text)) {
        platform::showMessage("Export file could not be written: " + file + " (" + wc.message() + ")");
        return false;
      }
    }
  }
  cImportStamp = fileStamp(importFile());
  return true;
}

bool ConsultInterface::startConsult() {
  const std::vector<std::string> words = platform::splitCommandWords(cCmdLine);
  if (words.empty()) return true;
  const std::string answer = importFile();
  auto ended = std::make_shared<std::atomic<bool>>(false);
  platform::LaunchOptions options;
  options.onEnd = [ended](int) { ended->store(true); };
  const platform::LaunchResult run = platform::currentLauncher()->run(
      words.front(), std::vector<std::string>(words.begin() + 1, words.end()), options);
  if (run.status == platform::LaunchStatus::NotInstalled) {
    platform::showMessage(cCmdLine + " not found");
    return false;
  }
  if (!run.ok()) {
    platform::showMessage(run.error);
    return false;
  }
  nProcessId = run.processId;
  if (answer.empty()) return true;

  enum class End { Answer, Cancelled, NoAnswer, TimedOut };
  End end = End::Cancelled;
  const std::string before = cImportStamp;
  auto arrived = [&] {
    const std::string now = fileStamp(answer);
    return !now.empty() && now != before;
  };
  // A program that goes on running may still be writing its answer: the
  // file counts once the program has ended, or once it is whole by its
  // format's own mark; it is read anew only when its stamp changes.
  std::string seen, seenText;
  bool seenWhole = false, incomplete = false, byMark = false;
  auto whole = [&] {
    const std::string now = fileStamp(answer);
    if (now.empty() || now == before) return false;
    incomplete = true;
    if (now != seen) {
      std::string error;
      const std::optional<std::string> text = readText(answer, error);
      seen = now;
      seenWhole = text && answerWhole(cImportType, *text) && fileStamp(answer) == now;
      seenText = seenWhole ? *text : std::string();
    }
    return seenWhole;
  };
  const auto limit =
      std::chrono::steady_clock::now() + std::chrono::milliseconds(static_cast<long>(nWaitTime * 1000));
  auto task = [&](const std::function<bool()>& cancelled) {
    for (;;) {
      if (whole()) {
        end = End::Answer;
        byMark = !ended->load();
        return true;
      }
      if (cancelled()) {
        end = End::Cancelled;
        return false;
      }
      if (ended->load()) {
        // One more look: the file may have come just before the end.
        end = arrived() ? End::Answer : End::NoAnswer;
        return end == End::Answer;
      }
      if (std::chrono::steady_clock::now() >= limit) {
        end = End::TimedOut;
        return false;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
  };
  const std::string title = "Waiting for " + words.front();
  if (auto& wait = consultHooks().wait) {
    wait(title, task);
  } else {
    auto window = platform::openStatusWindow({.cancellable = true});
    window->setTitle(title);
    window->setStatus(title);
    window->startLight();
    task([&] { return window->cancelled(); });
    window->close();
  }
  // Also after a whole answer: what it would write later is no answer.
  if (end != End::NoAnswer) endProgram(run.processId, *ended);
  if (end == End::Answer && byMark && fileStamp(answer) != seen) {
    // It wrote again while it was asked to end: the answer is the one that counted.
    platform::runtimeLog("consulting: " + words.front() + " wrote " + answer + " again after its answer");
    if (const std::error_code wc = platform::writeFileAtomically(platform::hostPath(answer), seenText)) {
      platform::showMessage("Import file " + answer + " could not be written: " + wc.message());
      return false;
    }
  }
  const std::string seconds = platform::allTrim(platform::numberToText(nWaitTime));
  if (end == End::NoAnswer)
    platform::showMessage(words.front() + " ended without writing " + answer);
  else if (end == End::TimedOut && incomplete)
    platform::showMessage("The answer of " + words.front() + " in " + answer + " was not complete within " +
                          seconds + " seconds");
  else if (end == End::TimedOut)
    platform::showMessage("No answer from " + words.front() + " within " + seconds + " seconds");
  return end == End::Answer;
}

bool ConsultInterface::selectImportFile() {
  platform::FileChoiceRequest request;
  request.folder = cImportPath;
  const std::string pattern = cImportFile.empty() ? "*.*" : cImportFile;
  request.filters = {{pattern, pattern}};
  const std::optional<std::string> chosen = platform::chooseFile(request);
  if (!chosen) return false;
  cSelectedFile = *chosen;
  return true;
}

bool ConsultInterface::importOrder() {
  const std::string file = cSelectedFile.empty() ? importFile() : cSelectedFile;
  if (file.empty() || !platform::fileExists(file)) {
    platform::showMessage("Import file is missing: " + (file.empty() ? cImportFile : file));
    return false;
  }
  std::string error;
  if (!readAnswer(file, error)) {
    // Kept where it is, so the answer is not lost.
    platform::showMessage("Import file " + file + " could not be read: " + error);
    return false;
  }
  archiveAnswer(file);
  return true;
}

bool ConsultInterface::readAnswer(const std::string& file, std::string& error) {
  const std::optional<std::string> text = readText(file, error);
  if (!text) return false;
  auto answer = Order_Header::create();
  answer->clear();
  if (cImportType == "VCA") {
    const auto record = formats::vca::VCA_Header::create();
    if (record->AnalyseVCA(withoutLabels(*text, cIgnoreTags)).empty()) {
      error = "it holds no VCA record";
      return false;
    }
    vcaIntoOrder(Value(std::static_pointer_cast<platform::Object>(record)), *answer);
  } else if (cImportType == "FRAL") {
    if (!hasSection(*text)) {
      error = "it holds no FRAL order";
      return false;
    }
    // The reader's answer is why it refused the order.
    if (std::string refusal = formats::fral::readFralOrder(*answer, file); !refusal.empty()) {
      error = std::move(refusal);
      return false;
    }
  } else if (cImportType == "XMLB2B" || cImportType == "XML") {
    if (!wellFormedXml(*text)) {
      error = "it holds no well-formed XML document";
      return false;
    }
    if (std::string refusal = formats::b2boptic::read_XML_B2B(*answer, *text); !refusal.empty()) {
      error = std::move(refusal);
      return false;
    }
  } else {
    error = "the import type \"" + cImportType + "\" is not known";
    return false;
  }
  oOrder = answer;
  return true;
}

void ConsultInterface::getAberlux(const Measurement& m, const std::string& data) {
  oOrder->cAberlux = data;
  oOrder->cConsumerRef = m.id + "#" + m.date + "#" + (m.right ? "T" : "F") + "#" + (m.left ? "T" : "F") + "#";
}

bool ConsultInterface::call_WebService() {
  auto fresh = Order_Header::create();
  fresh->clear();
  fresh->oSideR->lOrder = true;
  fresh->oSideL->lOrder = true;
  auto& make = consultHooks().device;
  std::unique_ptr<MeasuringDevice> device = make ? make(cInterface) : soapMeasuringDevice(cInterface);
  if (!device) {
    platform::showMessage("No measuring device is known for " + cInterface);
    return false;
  }
  std::string fault;
  const std::optional<std::vector<Measurement>> list = device->list(fault);
  if (!list) {
    platform::showMessage(fault);
    return false;
  }
  std::optional<std::string> chosen;
  if (auto& choose = consultHooks().chooseMeasurement) chosen = choose(cInterface, *list);
  if (!chosen) return false;
  const Measurement* found = nullptr;
  for (const Measurement& m : *list)
    if (m.id == *chosen) found = &m;
  if (!found) {
    platform::showMessage("Measurement " + *chosen + " is not in the list");
    return false;
  }
  const std::optional<std::string> data = device->fetch(*found, fault);
  if (!data) {
    platform::showMessage(fault);
    return false;
  }
  oOrder = fresh;
  getAberlux(*found, *data);
  return true;
}

void ConsultInterface::setOrderData(Order_Header& current, bool overwrite) {
  if (oOrder->oIndividual && current.oIndividual) {
    individual::Individual_Header& into = *current.oIndividual;
    const individual::Individual_Header& from = *oOrder->oIndividual;
    if (into.oSideR && from.oSideR) mergeIndividual(*into.oSideR, *from.oSideR, overwrite);
    if (into.oSideL && from.oSideL) mergeIndividual(*into.oSideL, *from.oSideL, overwrite);
    if (into.cType.empty()) into.cType = from.cType;
  } else if (!current.oIndividual) {
    current.oIndividual = oOrder->oIndividual;
  }
  const bool currentShape = current.oForm && current.oForm->lForm;
  const bool answerShape = oOrder->oForm && oOrder->oForm->lForm;
  if (!currentShape || (answerShape && overwrite)) current.oForm = oOrder->oForm;
  if (!current.cAberlux.empty() && oOrder->cAberlux.empty()) {
    oOrder->cAberlux = current.cAberlux;
    oOrder->cConsumerName = current.cConsumerName;
    oOrder->cConsumerForeName = current.cConsumerForeName;
    oOrder->cConsumerRef = current.cConsumerRef;
  }
  oOrder->oIndividual = current.oIndividual;
  oOrder->oForm = current.oForm;
  // The sides follow their header's records.
  if (oOrder->oIndividual) {
    oOrder->oSideR->oIndividSide = oOrder->oIndividual->oSideR;
    oOrder->oSideL->oIndividSide = oOrder->oIndividual->oSideL;
  }
  if (oOrder->oForm) {
    oOrder->oSideR->oFormSide = oOrder->oForm->oSideR;
    oOrder->oSideL->oFormSide = oOrder->oForm->oSideL;
  }
}

namespace {

std::string argText(const CallArgs& a, std::size_t i) { return a[i].isText() ? a[i].text() : std::string(); }

RefractionPage pageOf(const Value& page) {
  RefractionPage p;
  auto text = [&](const std::string& name) { return textOf(platform::getMember(page, name).value); };
  for (const bool right : {true, false}) {
    RefractionSide& s = right ? p.right : p.left;
    const std::string e = right ? "R" : "L";
    const Value ordered = platform::getMember(page, right ? "lRight" : "lLeft").value;
    s.ordered = ordered.isLogical() && ordered.logical();
    s.sphere = text("Sphere" + e);
    s.cylinder = text("Cylinder" + e);
    s.axis = text("Axis" + e);
    s.addition = text("Addition" + e);
    s.prism1 = text("Prism1" + e);
    s.base1 = text("Base1" + e);
    s.prism2 = text("Prism2" + e);
    s.base2 = text("Base2" + e);
  }
  return p;
}

}  // namespace

const platform::ClassInfo& ConsultInterface::staticClassInfo() {
  using C = ConsultInterface;
  using Fn = std::function<Value(C&, CallArgs&)>;
  static const platform::ClassInfo info =
      platform::ClassBuilder<C>("ConsultInterface")
          .factory([] { return std::make_shared<C>(1); })
          .property(
              "oOrder",
              [](const C& c) { return Value(std::static_pointer_cast<platform::Object>(c.oOrder)); },
              [](C& c, const Value& v) {
                if (auto o = std::dynamic_pointer_cast<Order_Header>(v.object())) c.oOrder = o;
              })
          .member("oOrderDlg", &C::oOrderDlg)
          .member("cInterface", &C::cInterface)
          .member("lExport", &C::lExport)
          .member("cExportFile", &C::cExportFile)
          .member("cExportPath", &C::cExportPath)
          .member("cExportType", &C::cExportType)
          .member("cImportFile", &C::cImportFile)
          .member("cImportPath", &C::cImportPath)
          .member("cImportType", &C::cImportType)
          .member("cInsertType", &C::cInsertType)
          .member("lFileDlg", &C::lFileDlg)
          .member("cTransfer", &C::cTransfer)
          .member("cCmdLine", &C::cCmdLine)
          .member("cIgnoreTags", &C::cIgnoreTags)
          .member("nWaitTime", &C::nWaitTime)
          .member("nProcessId", &C::nProcessId)
          .method("new", Fn([](C& c, CallArgs& a) {
                    c.init(a[0].isNumber() ? static_cast<int>(a[0].number()) : 1);
                    return Value(c.shared_from_this());
                  }),
                  {{"nMode", Value(1.0)}})
          .method("ExportConsumer", Fn([](C& c, CallArgs&) { return Value(c.ExportConsumer()); }))
          .method("getRefraction", Fn([](C& c, CallArgs& a) { return Value(c.getRefraction(pageOf(a[0]))); }),
                  {{"oLensDlg", Value()}})
          .method("exportOrder", Fn([](C& c, CallArgs&) { return Value(c.exportOrder()); }))
          .method("startConsult", Fn([](C& c, CallArgs&) { return Value(c.startConsult()); }))
          .method("selectImportFile", Fn([](C& c, CallArgs&) { return Value(c.selectImportFile()); }))
          .method("importOrder", Fn([](C& c, CallArgs&) { return Value(c.importOrder()); }))
          .method("call_WebService", Fn([](C& c, CallArgs&) { return Value(c.call_WebService()); }))
          .method("setOrderData", Fn([](C& c, CallArgs& a) {
                    auto current = std::dynamic_pointer_cast<Order_Header>(a[0].object());
                    if (current) c.setOrderData(*current, !a[1].isLogical() || a[1].logical());
                    return Value();
                  }),
                  {{"oOrder", Value()}, {"lOverwrite", Value(true)}})
          .method("getAberlux", Fn([](C& c, CallArgs& a) {
                    Measurement m;
                    m.id = argText(a, 0);
                    m.date = argText(a, 1);
                    m.right = platform::upperAscii(platform::allTrim(argText(a, 2))) == "TRUE";
                    m.left = platform::upperAscii(platform::allTrim(argText(a, 3))) == "TRUE";
                    c.getAberlux(m, argText(a, 4));
                    return Value();
                  }),
                  {{"cId", Value()},
                   {"cDate", Value()},
                   {"cRight", Value()},
                   {"cLeft", Value()},
                   {"cData", Value()}})
          .build();
  return info;
}

void registerConsultInterface() { platform::registerClass<ConsultInterface>(); }

}  // namespace orv::transfer
