// The newer calculation library for one lens, and the calculation web
// service on worker threads.
#include <QApplication>
#include <QLabel>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

#include "config/CipherKey.h"
#include "config/Edition.h"
#include "config/IniObject.h"
#include "config/Settings.h"
#include "config/TIniFile.h"
#include "formats/vca/VCA_Header.h"
#include "formats/vca/VCA_Side.h"
#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "platform/AtomicWrite.h"
#include "platform/Base64.h"
#include "platform/Number.h"
#include "platform/Paths.h"
#include "platform/PlainFile.h"
#include "platform/RuntimeLog.h"
#include "platform/Text.h"
#include "platform/VQ_Crypt.h"
#include "production/record/Production_Header.h"
#include "production/record/Production_Side.h"
#include "shape/geometry/Cribs.h"
#include "shape/geometry/PolarShape.h"
#include "shape/tracer/VQ_TracerConvert.h"
#include "transfer/Communication.h"
#include "transfer/SoapAnswer.h"
#include "ui/Settings.h"
#include "ui/dialogs/StatusDlg.h"
#include "util/FileNameTemplate.h"
#include "windows/calculation/CalcAnswer.h"
#include "windows/calculation/CalcLibraries.h"
#include "windows/calculation/Calculation.h"

namespace orv::windows::calculation {

namespace fs = std::filesystem;
using platform::Array;
using platform::Value;

namespace {

std::string upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

std::string varText(const transfer::SoapAnswer& a, std::string_view name) {
  const Value v = a.GetVar(name);
  return v.isText() ? v.text() : std::string();
}

// A design file's name from a template of LDS.INI and order values; empty
// when a value would lead out of the folder.
std::string designFile(const std::string& folder, const std::string& tmpl,
                       const util::FileNameValues& values) {
  if (tmpl.empty()) return {};
  for (const std::string* v : {&values.ordNumbH, &values.ordNumbS})
    if (!v->empty() && (!platform::isPlainFileName(*v) || v->find(':') != std::string::npos)) {
      platform::runtimeLog("Calculation: design file refused for the order value \"" + *v + "\"");
      return {};
    }
  std::string name = util::VQ_CREATEFILENAME(folder, tmpl, values);
  std::string rest = name.substr(std::min(name.size(), folder.size()));
  while (!rest.empty() && (rest[0] == '/' || rest[0] == '\\')) rest.erase(0, 1);
  if (name.compare(0, folder.size(), folder) != 0 || !platform::staysInside(rest)) {
    platform::runtimeLog("Calculation: design file outside the free-form folder refused");
    return {};
  }
  return name;
}

bool readWhole(const std::string& name, std::string& out) {
  platform::PlainRead read = platform::readPlainFile(platform::hostPath(name));
  if (!read.bytes) return false;
  out = std::move(*read.bytes);
  return true;
}

// One worker's call: its own server object and variables; the result is
// read only after done.
struct ServiceJob {
  std::shared_ptr<transfer::Communication> server;
  std::shared_ptr<transfer::SoapAnswer> answer;
  std::atomic<bool> done{false};
};

void start(const std::shared_ptr<ServiceJob>& job) {
  // Detached: a cancelled or closed window leaves the job to end alone.
  std::thread([job] {
    try {
      job->answer = job->server->ExecuteService("CALCULATION");
    } catch (const std::exception& e) {
      platform::runtimeLog(std::string("Calculation: service: ") + e.what());
    }
    job->done = true;
  }).detach();
}

}  // namespace

LibraryAnswer Calculation::calcQT(order::Order_Header& copy, production::Production_Header& production,
                                  formats::vca::VCA_Header& vca) {
  for (const char* label : {"RNGD", "RNGH"})
    for (formats::vca::VCA_Side* side : {vca.oSideR.get(), vca.oSideL.get()}) {
      if (!side) continue;
      auto& v = side->labels[label];
      if (v && !v->empty() && platform::leadingNumber(*v) == 0) v.reset();
    }
  NewerLibraryRequest r;
  r.request = vca.GenerateVCA();
  r.customer = copy.cCustNumb;
  r.supplier = copy.cSupplier;
  r.product = config::lensSettings().text("CALCULATION", "QTPRODUCT");
  r.key = config::lensSettings().text("CALCULATION", "QTKEY");
  LibraryAnswer a = runNewerLibrary(cCalcQTName, r);
  if (!a.calculated) return a;
  vca.AnalyseVCA(a.answer);
  production.SetVCA(vca, false);

  // The crib contour of each side the record covers, in table form.
  for (const char* letter : {"R", "L"}) {
    const bool isRight = letter[0] == 'R';
    if (vca.cSide != "B" && vca.cSide != letter) continue;
    formats::vca::VCA_Side* side = isRight ? vca.oSideR.get() : vca.oSideL.get();
    production::Production_Side* target = isRight ? production.oSideR.get() : production.oSideL.get();
    if (!side || !target) continue;
    shape::tracer::VQ_TracerConvert converter;
    const auto table = [&converter] {
      Array r, l;
      const Array t = converter.Convert("TBL", "0", 360, r, l);
      return !t.empty() && t[0].isText() ? t[0].text() : std::string();
    };
    const std::string cribType =
        side->labels.has("VQ_CRIBTYPE") ? side->labels["VQ_CRIBTYPE"].value_or("") : "";
    if (side->lCrib && vca.oCribConvert) {
      Array r, l;
      vca.oCribConvert->Convert("ARR", "0", 360, r, l);
      converter.SetTracerString(Value::newArray(isRight ? r : l), "ARRNAT");
      target->cCribShape = table();
    } else if (!cribType.empty()) {
      const double crib = platform::leadingNumber(side->labels["CRIB"].value_or("")) / 2;
      const double second =
          cribType == "R" ? 0 : platform::leadingNumber(side->labels["ELLH"].value_or("")) / 2;
      shape::geometry::PolarShape points;
      shape::geometry::GENERATECRIBSHAPE(cribType, crib, second, 0, 72, points);
      Array list;
      shape::geometry::writeShape(list, points);
      converter.SetTracerString(Value::newArray(std::move(list)), "ARRNAT", std::string("R"));
      target->cCribShape = table();
    } else {
      target->cCribShape.clear();
    }
  }

  // Errors and warnings of the answer's status lines by their side letter.
  production::Production_Side* right = production.oSideR.get();
  production::Production_Side* left = production.oSideL.get();
  for (formats::vca::VCA_Side* side : {vca.oSideR.get(), vca.oSideL.get()}) {
    if (!side) continue;
    for (const std::vector<std::string>& e : side->getXStatus()) {
      if (e.size() < 4) continue;
      const std::string& letter = e[0];
      const std::string& kind = e[3];
      const double number = platform::leadingNumber(e[1]);
      const bool r = letter == "R" || letter == "B", l = letter == "L" || letter == "B";
      if (kind == "E" && r && right->nErrorNumb >= 0) right->nErrorNumb = number;
      if (kind == "W" && r && right->nErrorNumb == 0) right->nErrorNumb = number;
      if (kind == "E" && l && left->nErrorNumb >= 0) left->nErrorNumb = number;
      if (kind == "W" && l && left->nErrorNumb == 0) left->nErrorNumb = number;
    }
  }

  if (right->cCalcType.empty() && left->cCalcType.empty()) return a;
  const config::TIniFile lds("LDS.INI");
  const config::TIniFile marduvin("MARDUVIN.INI");
  std::string folder = marduvin.GetString("PATH", "FREEFORM");
  // The names go below the folder, also when its setting lacks the separator.
  if (!folder.empty() && folder.back() != '\\' && folder.back() != '/') folder += '\\';
  const std::string key = config::cipherKeyText();
  const std::pair<production::Production_Side*, const order::Order_Side*> sides[] = {
      {right, copy.oSideR.get()}, {left, copy.oSideL.get()}};
  for (int i = 0; i < 2; ++i) {
    auto [prod, orderSide] = sides[i];
    util::FileNameValues values;
    values.ordNumbH = platform::allTrim(copy.cOrdNumbH);
    values.side = i == 0 ? "R" : "L";
    values.ordNumbS = orderSide ? orderSide->cOrdnumbS : std::string();
    for (auto [templateKey, field] : {std::pair{"LDS_INPUT", &production::Production_Side::cLDS_In},
                                      std::pair{"LDS_OUTPUT", &production::Production_Side::cLDS_Out}}) {
      const std::string name = designFile(folder, lds.GetString(prod->cCalcType, templateKey), values);
      std::string content;
      if (!name.empty() && readWhole(name, content)) prod->*field = platform::VQ_CRYPT(content, key);
    }
  }
  return a;
}

std::optional<Array> Calculation::calculateByService(const std::string& original,
                                                     const std::string& comparison,
                                                     const QPointer<ui::StatusDlg>& status) {
  const bool compare = !comparison.empty();
  const auto write = [](const char* name, std::string_view text) {
    if (const std::error_code ec = platform::writeFileAtomically(name, text))
      platform::runtimeLog(std::string("Calculation: ") + name + ": " + ec.message());
  };
  write("calc_request1.vca", original);
  if (compare) write("calc_request2.vca", comparison);

  const config::Settings ini = config::lensSettings();
  std::string customer = config::settingWord(ini.text("CUSTOMER", "NUMBER"));
  std::string password = ini.text("CUSTOMER", "PASSWORD", "", config::Read::Deciphered);
  if ((ini.text("MEROVANT", "MODE") == "CUSTOMER" && customer.empty()) || password.empty()) {
    customer = ini.text("CALCULATION", "FALLBACKCUSTOMER");
    password = ini.text("CALCULATION", "FALLBACKPASSWORD", "", config::Read::Deciphered);
  }
  const int step = std::max(1, static_cast<int>(ini.number("CALCULATION", "CANCELWAIT", 5)));
  const std::string partner = config::edition(ini).type();
  const auto job = [&](const std::string& request) {
    auto j = std::make_shared<ServiceJob>();
    j->server = transfer::Communication::create("SOAP");
    j->server->SetSOAPVar(Value("VCA"));
    const auto set = [&](size_t index, const std::string& value) {
      Array& vars = *j->server->aSOAPVar;
      if (index < vars.size() && vars[index].isArray() && vars[index].array()->size() >= 2)
        (*vars[index].array())[1] = Value(value);
    };
    if (j->server->aSOAPVar) {
      set(0, customer);
      set(1, password);
      set(4, partner);
      set(6, platform::base64Encode(request));
    }
    return j;
  };
  // A status window closed while waiting counts as a cancel.
  const auto cancelled = [&status] { return !status || status->lTerminated.cancelled(); };
  // Waits in steps, the window's events handled so the cancel button works.
  const auto waitFor = [&](const std::function<bool()>& over) {
    while (!over() && !cancelled()) {
      QApplication::processEvents(QEventLoop::AllEvents, step * 10);
      std::this_thread::sleep_for(std::chrono::milliseconds(step * 10));
    }
  };
  if (status) status->SetStatus(ui::langText(82) + "...");
  std::shared_ptr<ServiceJob> jobs[2] = {job(original), nullptr};
  start(jobs[0]);
  if (compare) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    waitFor([&] { return std::chrono::steady_clock::now() >= until; });
    if (!cancelled()) {
      jobs[1] = job(comparison);
      start(jobs[1]);
    }
  }
  std::shared_ptr<transfer::SoapAnswer> answers[2];
  for (int i = 0; i < (compare ? 2 : 1); ++i) {
    if (!jobs[i]) break;
    waitFor([&] { return jobs[i]->done.load(); });
    if (!cancelled()) answers[i] = jobs[i]->answer;
  }

  std::string error;
  if (cancelled()) {
    error = ui::langText(8051) + ": " + ui::langText(10323);
  } else {
    for (const auto& a : answers) {
      if (!a || upper(a->Action).find("FAULT") == std::string::npos) continue;
      error = ui::langText(8051);
      // The code lies in detail, e:faultdetails, errorcode.
      const auto inner = [](const Value& v, std::string_view name) {
        const auto* o = v.isObject() ? dynamic_cast<const transfer::SoapAnswer*>(v.object().get()) : nullptr;
        return o ? o->GetVar(name) : Value();
      };
      const Value code = inner(inner(Value(a), "detail"), "e:faultdetails");
      const Value number = inner(code, "errorcode");
      if (number.isText() && !number.text().empty()) error += " " + number.text();
      error += ": " + varText(*a, "faultstring");
      break;
    }
  }
  if (!error.empty()) {
    if (status) {
      status->CancelThread();
      // Server text: never read as rich text.
      if (status->cStatus) status->cStatus->setTextFormat(Qt::PlainText);
      status->SetError(error);
    }
    while (status && !status->closed()) {
      QApplication::processEvents(QEventLoop::AllEvents, 50);
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return std::nullopt;
  }

  if (status) status->SetStatus(ui::langText(11051) == "L_11051" ? ui::langText(10268) : ui::langText(11051));
  Array records;
  std::error_code ec;
  const bool viewer = fs::is_regular_file(platform::hostPath("Vistreme.ini"), ec);
  for (int i = 0; i < (compare ? 2 : 1); ++i) {
    const auto& a = answers[i];
    if (!a || upper(a->Action).find("RESPONSE") == std::string::npos) {
      // The comparison record keeps its place.
      records.push_back(Value(EvaluateVCACalc({}, i == 0 ? "ORG" : "CMP")));
      continue;
    }
    const std::string text = platform::base64DecodeLenient(varText(*a, "CalcResult"));
    write(i == 0 ? "calc_response1.vca" : "calc_response2.vca", text);
    records.push_back(Value(EvaluateVCACalc(text, i == 0 ? "ORG" : "CMP")));
    if (!viewer) continue;
    if (i == 0) l3D = true;
    const config::TIniFile vistreme("Vistreme.ini");
    const std::string file = platform::allTrim(vistreme.GetString(i == 0 ? "GLASS1" : "GLASS2", "filename"));
    if (file.empty()) continue;
    // The viewer's file lies in the working folder.
    if (!platform::staysInside(file)) {
      platform::runtimeLog("Calculation: 3D file outside the working folder refused: " + file);
      continue;
    }
    platform::removeName(platform::hostPath(file));
    const std::string data = platform::base64DecodeLenient(varText(*a, "L3D"));
    if (!data.empty()) write(file.c_str(), data);
  }
  return records;
}

}  // namespace orv::windows::calculation
