// The measuring devices' web services: one SOAP service gives the list of
// measurements, another one measurement. Service, variable and field names
// are settings of the link's section (docs/consulting.md).
#include <memory>

#include "config/TIniFile.h"
#include "platform/NoCase.h"
#include "platform/Pub.h"
#include "platform/Text.h"
#include "transfer/Communication.h"
#include "transfer/ConsultInterface.h"
#include "transfer/SoapAnswer.h"

namespace orv::transfer {

using platform::Value;

namespace {

struct DeviceNames {
  std::string listService, measureService, idVariable, idField, dateField, rightField, leftField, dataField;
};

DeviceNames namesOf(const std::string& link) {
  std::shared_ptr<config::TIniFile> ini = pub().oInterfaceIni;
  if (!ini) ini = std::make_shared<config::TIniFile>("INTERFACE.INI");
  DeviceNames n;
  n.listService = ini->GetString(link, "LISTSERVICE", link + "LIST");
  n.measureService = ini->GetString(link, "MEASURESERVICE", link + "MEASURE");
  n.idVariable = ini->GetString(link, "IDVARIABLE", "ID");
  n.idField = ini->GetString(link, "IDFIELD", "Id");
  n.dateField = ini->GetString(link, "DATEFIELD", "Date");
  n.rightField = ini->GetString(link, "RIGHTFIELD", "Right");
  n.leftField = ini->GetString(link, "LEFTFIELD", "Left");
  n.dataField = ini->GetString(link, "DATAFIELD", "Data");
  return n;
}

std::string textOf(const Value& v) { return v.isText() ? v.text() : std::string(); }

// The fault text of a failed call: the answer's faultstring, else why
// nothing came back.
std::string faultOf(const std::shared_ptr<SoapAnswer>& answer, const Communication& comm,
                    const std::string& service) {
  if (answer && answer->isFault()) {
    const std::string text = textOf(answer->GetVar("faultstring"));
    return text.empty() ? "The web service " + service + " answered with a fault" : text;
  }
  if (!comm.cError.empty()) return comm.cError;
  return "The web service " + service + " did not answer";
}

class SoapDevice final : public MeasuringDevice {
 public:
  explicit SoapDevice(const std::string& link) : link_(link), names_(namesOf(link)) {}

  std::optional<std::vector<Measurement>> list(std::string& fault) override {
    auto comm = Communication::create("SOAP");
    auto variables = std::make_shared<platform::Array>();
    variables->push_back(Value::newArray({Value(std::string("DEVICE")), Value(link_)}));
    auto answer = comm->ExecuteService(names_.listService, variables);
    if (!answer || answer->isFault()) {
      fault = faultOf(answer, *comm, names_.listService);
      return std::nullopt;
    }
    std::vector<Measurement> out;
    collect(Value(std::static_pointer_cast<platform::Object>(answer)), out, 0);
    return out;
  }

  std::optional<std::string> fetch(const Measurement& m, std::string& fault) override {
    auto comm = Communication::create("SOAP");
    auto variables = std::make_shared<platform::Array>();
    variables->push_back(Value::newArray({Value(std::string("DEVICE")), Value(link_)}));
    variables->push_back(Value::newArray({Value(names_.idVariable), Value(m.id)}));
    auto answer = comm->ExecuteService(names_.measureService, variables);
    if (!answer || answer->isFault()) {
      fault = faultOf(answer, *comm, names_.measureService);
      return std::nullopt;
    }
    const Value data = answer->GetVar(names_.dataField);
    if (!data.isText()) {
      fault = "The web service " + names_.measureService + " sent no measurement data";
      return std::nullopt;
    }
    return data.text();
  }

 private:
  // A record with the identifier field is a measurement; other records are
  // looked into (a list may be wrapped in an element of its own).
  void collect(const Value& node, std::vector<Measurement>& out, int depth) {
    auto* answer = dynamic_cast<SoapAnswer*>(node.isObject() ? node.object().get() : nullptr);
    if (!answer || depth > 4) return;
    const Value pairs = answer->GetVar();
    if (!pairs.isArray()) return;
    for (const Value& pair : *pairs.array()) {
      if (!pair.isArray() || pair.array()->size() < 2) continue;
      const Value& child = (*pair.array())[1];
      auto* record = dynamic_cast<SoapAnswer*>(child.isObject() ? child.object().get() : nullptr);
      if (!record) continue;
      const std::string id = platform::allTrim(textOf(record->GetVar(names_.idField)));
      if (id.empty()) {
        collect(child, out, depth + 1);
        continue;
      }
      Measurement m;
      m.id = id;
      m.date = textOf(record->GetVar(names_.dateField));
      m.right = platform::upperAscii(platform::allTrim(textOf(record->GetVar(names_.rightField)))) == "TRUE";
      m.left = platform::upperAscii(platform::allTrim(textOf(record->GetVar(names_.leftField)))) == "TRUE";
      const Value fields = record->GetVar();
      if (fields.isArray())
        for (const Value& f : *fields.array())
          if (f.isArray() && f.array()->size() >= 2)
            m.fields.emplace_back(textOf((*f.array())[0]), textOf((*f.array())[1]));
      out.push_back(std::move(m));
    }
  }

  std::string link_;
  DeviceNames names_;
};

}  // namespace

std::unique_ptr<MeasuringDevice> soapMeasuringDevice(const std::string& link) {
  // The devices whose measurements the customer search can list.
  static const char* const kDevices[] = {"ABERLUX", "KESTIVO", "LUDVANE", "FEROLANE"};
  for (const char* d : kDevices)
    if (platform::upperAscii(link) == d) return std::make_unique<SoapDevice>(link);
  return nullptr;
}

}  // namespace orv::transfer
