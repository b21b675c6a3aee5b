#include "formats/exchange/AberluxImport.h"

#include <memory>

#include "config/LanguageText.h"
#include "config/Settings.h"
#include "config/TIniFile.h"
#include "platform/AtomicWrite.h"
#include "platform/MessageSink.h"
#include "platform/Number.h"
#include "platform/Paths.h"
#include "platform/PlainFile.h"
#include "platform/Pub.h"
#include "platform/XmlEscape.h"
#include "platform/runtime/FunctionRegistry.h"
#include "platform/runtime/Object.h"

namespace orv::formats::exchange {

using platform::Value;

namespace {

constexpr std::string_view kAction = "GetMeasurementList";
// The device's answer action begins so ("GetMeasurementsListResponse").
constexpr std::string_view kAnswerAction = "GetMeasurementsList";
constexpr std::string_view kDefaultUrl = "http://localhost:8037/aberlux/devep";
constexpr std::string_view kDefaultNameSpace = "urn:aberlux:devep";
constexpr std::string_view kPublicUser = "AberluxPublicUser";

std::string readRequestText() {
  std::string text = platform::readPlainFile(platform::hostPath("test.xml")).bytes.value_or(std::string());
  // The body goes inside the envelope: a byte-order mark or an XML
  // declaration of its own cannot stand there.
  if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
  if (text.rfind("<?xml", 0) == 0) {
    const std::size_t end = text.find("?>");
    text.erase(0, end == std::string::npos ? text.size() : end + 2);
  }
  return text;
}

// The answer's variables with every structured value as its own pairs.
Value plainValues(const Value& answer, int depth = 0) {
  Value pairs = platform::callMethod(answer, "GetVar").value;
  if (!pairs.isArray() || depth > 50) return pairs;
  platform::Array out;
  for (const Value& pair : *pairs.array()) {
    if (!pair.isArray() || pair.array()->size() < 2) continue;
    const Value& value = (*pair.array())[1];
    out.push_back(
        Value::newArray({(*pair.array())[0], value.isObject() ? plainValues(value, depth + 1) : value}));
  }
  return Value::newArray(std::move(out));
}

// The values in the runtime's array form ("{{Id, 1}, {Sphere, -1.25}}"),
// nested as deep as the answer is: the records of a measurement list lie
// deeper than the runtime's own conversion shows.
std::string valuesText(const Value& value, int depth = 0) {
  if (!value.isArray()) return value.isNil() ? std::string("NIL") : value.text();
  std::string out = "{";
  if (depth < 50)
    for (std::size_t i = 0; i < value.array()->size(); ++i) {
      if (i) out += ", ";
      out += valuesText((*value.array())[i], depth + 1);
    }
  return out + "}";
}

std::string oneRecordALine(std::string text) {
  for (std::size_t at = text.find("},"); at != std::string::npos; at = text.find("},", at + 4))
    text.insert(at + 2, "\r\n");
  return text;
}

}  // namespace

double IMPORTABERLUX() {
  std::shared_ptr<config::TIniFile> ini = pub().oInterfaceIni;
  if (!ini) ini = std::make_shared<config::TIniFile>("INTERFACE.INI");
  const std::string url = ini->GetString(kAberluxSection, "URL", kDefaultUrl);
  const std::string nameSpace = ini->GetString(kAberluxSection, "NAMESPACE", kDefaultNameSpace);
  const std::string user = ini->GetString(kAberluxSection, "USER", kPublicUser);
  const std::string password = ini->GetString(kAberluxSection, "PASSWORD", "", true);
  const double connectTimeout = config::Settings(ini).number(kAberluxSection, "CONNECTTIMEOUT", 10);
  const double timeout = config::Settings(ini).number(kAberluxSection, "TIMEOUT", 60);
  const std::string action(kAction);

  const std::string request =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
      "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\""
      " xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\""
      " xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" xmlns:axm=\"axm\">\r\n"
      "<soap:Body>\r\n<" +
      action + " xmlns=\"" + platform::xmlEscaped(nameSpace, {.greater = false, .apostrophe = false}) +
      "\">" + readRequestText() + "</" + action + ">\r\n</soap:Body>\r\n</soap:Envelope>\r\n";
  const bool slash = !nameSpace.empty() && (nameSpace.back() == '/' || nameSpace.back() == '#');
  const std::string soapAction = nameSpace + (slash ? "" : "/") + action;

  const platform::EvalResult r =
      platform::functions().call("SOAPPOST", {Value(url), Value(soapAction), Value(request), Value(user),
                                              Value(password), Value(connectTimeout), Value(timeout)});
  platform::writeFileAtomically(platform::hostPath("req_" + action + ".xml"), request);

  const platform::Array* result = r.ok() && r.value.isArray() ? r.value.array().get() : nullptr;
  if (!result || result->size() < 3 || !(*result)[0].isObject()) {
    const std::string why = !r.ok() ? r.error : result && result->size() >= 3 ? (*result)[2].text() : "";
    platform::showMessage(action + "\r\nThe measuring device gave no answer: " + why);
    return 0;
  }
  const Value& answer = (*result)[0];
  const std::string answerAction = platform::getMember(answer, "Action").value.text();
  // Another service on the device's address answers with its own action:
  // that is no measurement list and is not saved as one.
  if (!answerAction.starts_with(kAnswerAction)) {
    platform::showMessage(action + "\r\n" +
                          config::text(98753, {answerAction.empty() ? std::string("\"\"") : answerAction}));
    return 0;
  }
  platform::showMessage(action + "\r\n" + answerAction + "\r\n\r\n" +
                        oneRecordALine(valuesText(plainValues(answer))));
  platform::writeFileAtomically(platform::hostPath("resp_" + action + ".xml"), (*result)[1].text());
  return 0;
}

void registerAberluxFunctions(platform::FunctionRegistry& registry) {
  registry.bind("IMPORTABERLUX", &IMPORTABERLUX);
}

}  // namespace orv::formats::exchange
