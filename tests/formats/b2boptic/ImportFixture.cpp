/*
 * Feeds document texts to the import and reads the resulting order by field name. SetUp provides
 * the interface settings, a cleared order and a hook that gathers log lines. Each import first
 * applies the settings found in the comments ahead of the root element, then clears the order and
 * reads the document into it. The interface name and the settings stay in force for later imports
 * of the same test.
 */
#include "ImportFixture.h"

#include <iomanip>
#include <sstream>
#include <stdexcept>

#include "config/TIniFile.h"
#include "formats/b2boptic/B2bImport.h"
#include "individual/Individual_Header.h"
#include "order/Order_Side.h"
#include "platform/runtime/Object.h"
#include "shape/records/Form_Header.h"
#include "shape/records/Form_Side.h"
#include "util/ValueDump.h"

namespace orv::test {
using platform::Value;

namespace {

std::shared_ptr<order::Order_Header> clearedOrder() {
  auto o = order::Order_Header::create();
  o->init();
  o->clear();
  return o;
}

// The parts of an order by their names in the change lines.
std::vector<std::pair<std::string, std::shared_ptr<platform::Object>>> parts(const order::Order_Header& o) {
  // shared_from_this needs an order that a shared_ptr already owns, which is why orders here come
  // from create().
  return {{"O", std::const_pointer_cast<order::Order_Header>(
                    std::static_pointer_cast<const order::Order_Header>(o.shared_from_this()))},
          {"R", o.oSideR},
          {"L", o.oSideL},
          {"I", o.oIndividual},
          {"IR", o.oSideR ? o.oSideR->oIndividSide : nullptr},
          {"IL", o.oSideL ? o.oSideL->oIndividSide : nullptr},
          {"F", o.oForm},
          {"FR", o.oSideR ? o.oSideR->oFormSide : nullptr},
          {"FL", o.oSideL ? o.oSideL->oFormSide : nullptr}};
}

// Twelve significant digits hide binary rounding, so a sum stored as 0.30000000000000004 reads
// 0.3.
std::string plain(const Value& v) {
  if (v.isText()) return v.text();
  if (v.isDate()) return v.date().empty() ? std::string() : v.date().dtos();
  if (v.isLogical()) return v.logical() ? "T" : "F";
  if (v.isNumber()) {
    std::ostringstream n;
    n << std::setprecision(12) << v.number();
    return n.str();
  }
  if (v.isArray()) return util::GETARRAYSTRING(v);
  return util::dumpText(v);
}

// The quotes keep the text 5 apart from the number 5, so a member that changed only its type is
// still listed.
std::string shown(const Value& v) { return v.isText() ? "\"" + v.text() + "\"" : plain(v); }

}  // namespace

void ImportFixture::SetUp() {
  LensFixture::SetUp();
  pubValues->oInterfaceIni = std::make_shared<config::TIniFile>("INTERFACE.INI");
  setting("MEROVANT", "DATAACCESS", "");
  setting("CONFIGURATION", "DATAACCESS", "");
  imported_ = clearedOrder();
  previousLog_ = platform::setRuntimeLogHook([this](std::string_view line) { logged_.emplace_back(line); });
}

// The hook captures this fixture, so the earlier one must be back before the object is gone; later
// log lines would otherwise go to a destroyed list.
void ImportFixture::TearDown() {
  platform::setRuntimeLogHook(previousLog_);
  LensFixture::TearDown();
}

void ImportFixture::settings(const std::string& text) {
  std::stringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (const std::size_t open = line.find("<!--"); open != std::string::npos) {
      const std::size_t close = line.find("-->");
      line = line.substr(open + 4, close == std::string::npos ? std::string::npos : close - open - 4);
    }
    std::stringstream words(line);
    std::string what;
    words >> what;
    if (what == "interface") {
      words >> interface_;
      continue;
    }
    if (what != "ini") continue;
    // The pair is read as one word, so a value ends at the first blank. It is split at the first
    // '=': A=B=C gives the key A and the value B=C.
    std::string file, section, pair;
    words >> file >> section >> pair;
    const std::size_t eq = pair.find('=');
    if (eq == std::string::npos) throw std::runtime_error("no '=' in: " + line);
    const std::string key = pair.substr(0, eq), value = pair.substr(eq + 1);
    if (file == "LENS") {
      setting(section.c_str(), key.c_str(), value.c_str());
      lensKeys_.emplace_back(section, key);
    } else if (file == "IFACE") {
      pubValues->oInterfaceIni->SetString(section, key, value);
    } else {
      throw std::runtime_error("unknown settings file in: " + line);
    }
  }
}

// Settings have to be in place before the document is read. Without a root element the whole text
// is searched for them.
std::string ImportFixture::import(const std::string& cXML, const std::string& cOrderXML) {
  // Only the comments before the root element carry settings.
  settings(cXML.substr(0, cXML.find("<b2bOptic")));
  imported_->clear();
  return formats::b2boptic::read_XML_B2B(*imported_, cXML, cOrderXML, interface_);
}

std::string ImportFixture::changes() const {
  const auto cleared = clearedOrder();
  const auto before = parts(*cleared);
  const auto after = parts(*imported_);
  std::string out;
  for (std::size_t p = 0; p < after.size(); ++p) {
    if (!after[p].second || !before[p].second) continue;
    for (const platform::MemberInfo& m : after[p].second->classInfo().members()) {
      const Value now = m.get(*after[p].second), then = m.get(*before[p].second);
      // Nested objects are passed over here, since those of interest are listed as parts under
      // their own names.
      if (now.isObject() || then.isObject()) continue;
      const std::string a = shown(now), b = shown(then);
      if (a != b) out += after[p].first + "." + m.name + " = " + a + "\n";
    }
  }
  const std::string memo = imported_->oMemoAdress ? imported_->oMemoAdress->getText() : std::string();
  if (!memo.empty()) out += "memo = \"" + memo + "\"\n";
  return out;
}

// "FR.aBox" is split at the dot into the part FR and its member aBox. A part that is null throws
// like an unknown name, so a test cannot mistake it for an empty value.
std::string ImportFixture::fieldOf(const order::Order_Header& order, const std::string& name) {
  const std::size_t dot = name.find('.');
  if (name == "memo") return order.oMemoAdress ? order.oMemoAdress->getText() : std::string();
  for (const auto& [part, object] : parts(order))
    if (part == name.substr(0, dot) && object) {
      const platform::EvalResult r = platform::getMember(Value(object), name.substr(dot + 1));
      if (!r.ok()) throw std::runtime_error(r.error);
      return plain(r.value);
    }
  throw std::runtime_error("unknown field " + name);
}

// The three fragments go in as markup without escaping, so a caller can also pass damaged content
// on purpose.
std::string b2bDocument(const std::string& header, const std::string& item, const std::string& pair) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<b2bOptic>\r\n<header msgType=\"ORDER\">" + header +
         "</header>\r\n<items><item>" + item + "<pair>" + pair + "</pair></item></items>\r\n</b2bOptic>\r\n";
}

}  // namespace orv::test
