/*
 * Turns a small line-based text into settings files and an order in memory, then lets the b2bOptic
 * writers produce one side's lens element or a whole document from it. SetUp() prepares the
 * working folder, the order and a fixed clock; run() works through the text from top to bottom and
 * writes only after the last line, so a call or document line may stand before or after the lines
 * that fill the order. Settings and members stay as one run() left them until reset() takes them
 * back.
 */
#include "LensFixture.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "config/TIniFile.h"
#include "individual/Individual_Header.h"
#include "order/Order_Side.h"
#include "platform/Number.h"
#include "platform/runtime/Object.h"
#include "shape/records/Form_Header.h"
#include "shape/records/Form_Side.h"

namespace orv::test {
using platform::Array;
using platform::Value;

namespace {

// Replaces each \xNN by the byte with that hex value, so the four characters \xC8 become the
// single byte 0xC8.
std::string unescaped(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // i + 3 is the index of the second hex digit: an escape cut short at the end of the text, such
    // as \xC, is copied as it stands.
    if (text.compare(i, 2, "\\x") == 0 && i + 3 < text.size()) {
      out += static_cast<char>(std::stoi(text.substr(i + 2, 2), nullptr, 16));
      i += 3;
    } else {
      out += text[i];
    }
  }
  return out;
}

Value list(const std::string& text);

// The type of the value the member holds now decides the conversion, not the look of the text: "1"
// becomes a number in a number member and stays text in a text member.
Value typed(const Value& current, const std::string& text) {
  if (current.isArray()) return list(text);
  if (current.isLogical()) return Value(text == "T");
  if (current.isDate()) return Value(platform::Date::fromDtos(text));
  if (current.isNumber()) return Value(platform::leadingNumber(text));
  return Value(unescaped(text));
}

// The blank put before both the line and the key makes a key match only at the start of a word. A
// value ends at the next blank and so cannot hold one.
std::string word(const std::string& line, const std::string& key, const std::string& otherwise) {
  const std::size_t at = (" " + line).find(" " + key + "=");
  if (at == std::string::npos) return otherwise;
  // The added blank shifts the line by one, so the position of the blank found is the key's own
  // position in the line: for "side=L" at is 0 and the value starts at 0 + 4 + 1 = 5.
  const std::size_t from = at + key.size() + 1;
  return line.substr(from, line.find(' ', from) - from);
}

// "50.5;38" gives two numbers; an empty text gives an empty list, and a semicolon at the end adds
// no element.
Value list(const std::string& text) {
  Array out;
  std::stringstream in(text);
  for (std::string p; std::getline(in, p, ';');) out.push_back(Value(platform::leadingNumber(p)));
  return Value::newArray(std::move(out));
}

}  // namespace

void LensFixture::SetUp() {
  SampleDbfCatalogue::SetUp();
  setting("MEROVANT", "DATAACCESS", "DBASE");
  setting("CONFIGURATION", "DATAACCESS", "DBASE");
  dir_.write("INTERFACE.INI", "");
  dir_.write("ORDER.INI", "");
  order_ = order::Order_Header::create();
  order_->init();
  order_->clear();
  order_->cSupplier = "LUM";
  order_->oLensIni = std::make_shared<config::TIniFile>("ORDER.INI");
  dir_.write("USER.INI", "");
  pubValues->oUserIni = std::make_shared<config::TIniFile>("USER.INI");
  clock_ = std::make_unique<platform::ScopedClock>(platform::Date::fromYmd(2026, 3, 14), 9, 26, 53);
}

// Puts back only what the text could change; the order object and the clock stay the same ones.
void LensFixture::reset() {
  for (const auto& [section, key] : lensKeys_) setting(section.c_str(), key.c_str(), "");
  lensKeys_.clear();
  for (const char* file : {"INTERFACE.INI", "ORDER.INI", "USER.INI"}) dir_.write(file, "");
  std::filesystem::remove("UTF8.TXT");
  order_->clear();
  order_->cSupplier = "LUM";
  call_ = {};
  side_ = "R";
  encoding_ = "UTF-8";
  document_ = false;
  documentCall_ = {};
  written_ = {};
}

std::string LensFixture::run(const std::string& fixture) {
  auto iface = std::make_shared<config::TIniFile>("INTERFACE.INI");
  std::stringstream in(fixture);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    const std::size_t blank = line.find(' ');
    const std::string what = line.substr(0, blank),
                      rest = blank == std::string::npos ? "" : line.substr(blank + 1);
    // A second call line starts from the defaults again, while a document line without version or
    // format keeps what an earlier document line gave.
    if (what == "call") {
      call_.cXmlVersion = word(rest, "version", "1.5.0");
      call_.cXmlFormat = word(rest, "format", "");
      call_.lReadProduct = word(rest, "read", "T") == "T";
      call_.cCodeMode = word(rest, "mode", "INT");
      call_.cSection = word(rest, "section", "");
      side_ = word(rest, "side", "R");
      continue;
    }
    if (what == "document") {
      document_ = true;
      documentCall_.cXmlVersion = word(rest, "version", documentCall_.cXmlVersion);
      documentCall_.cXmlFormat = word(rest, "format", documentCall_.cXmlFormat);
      documentCall_.nPoints = platform::leadingNumber(word(rest, "points", "36"));
      documentCall_.lReadProduct = word(rest, "read", "T") == "T";
      documentCall_.cSection = word(rest, "section", "");
      documentCall_.cFile = word(rest, "file", "");
      continue;
    }
    if (what == "append") {
      const std::size_t space = rest.find(' ');
      // Binary mode keeps CR LF as written, and the temporary stream closes at the end of the
      // statement, so the file is complete before the next line is read.
      std::ofstream(rest.substr(0, space), std::ios::binary | std::ios::app)
          << unescaped(rest.substr(space + 1)) << "\r\n";
      continue;
    }
    std::stringstream words(rest);
    if (what == "ini") {
      std::string file, section, pair;
      words >> file >> section;
      std::getline(words >> std::ws, pair);
      const std::size_t eq = pair.find('=');
      const std::string key = pair.substr(0, eq), value = pair.substr(eq + 1);
      if (file == "IFACE") {
        iface->SetString(section, key, value);
        if (key == "XMLENCODING") encoding_ = value;
      } else if (file == "LENS") {
        setting(section.c_str(), key.c_str(), value.c_str());
        lensKeys_.emplace_back(section, key);
      } else if (file == "USER") {
        pubValues->oUserIni->SetString(section, key, value);
      } else {
        order_->oLensIni->SetString(section, key, value);
      }
      continue;
    }
    if (what == "code" || what == "drill") {
      std::string letter, a, b, c;
      words >> letter >> a >> b >> c;
      const auto& s = letter == "R" ? order_->oSideR : order_->oSideL;
      if (what == "drill") {
        auto& holes = s->oFormSide->aDrillhole;
        if (!holes) holes = std::make_shared<Array>();
        holes->push_back(list(a));
        continue;
      }
      Array& codes = *s->aCode;
      const Value entry = Value::newArray({Value(unescaped(a)), Value(b), Value(unescaped(c))});
      // The lens itself overwrites the first slot. Another component takes the first nil slot
      // behind it, so the order of the code lines is the order in the array.
      if (b == "01") {
        codes[0] = entry;
        continue;
      }
      for (std::size_t i = 1; i < codes.size(); ++i)
        if (codes[i].isNil()) {
          codes[i] = entry;
          break;
        }
      continue;
    }
    // Only the first '=' splits, so a value may hold further ones.
    const std::size_t eq = rest.find('=');
    if (eq == std::string::npos) throw std::runtime_error("no '=' in: " + line);
    const std::string name = rest.substr(0, eq), value = rest.substr(eq + 1);
    std::shared_ptr<platform::Object> target;
    if (what == "O") target = order_;
    if (what == "R") target = order_->oSideR;
    if (what == "L") target = order_->oSideL;
    if (what == "F") target = order_->oForm;
    if (what == "FR") target = order_->oSideR->oFormSide;
    if (what == "FL") target = order_->oSideL->oFormSide;
    if (what == "I") target = order_->oIndividual;
    if (what == "IR") target = order_->oSideR->oIndividSide;
    if (what == "IL") target = order_->oSideL->oIndividSide;
    if (!target) throw std::runtime_error("unknown line: " + line);
    const Value object(target);
    // Reading the member first tells typed() which type to build, and a name the object does not
    // know fails here, before anything is set.
    const platform::EvalResult current = platform::getMember(object, name);
    if (!current.ok()) throw std::runtime_error(current.error);
    const platform::EvalResult set = platform::setMember(object, name, typed(current.value, value));
    if (!set.ok()) throw std::runtime_error(set.error);
  }
  if (document_) {
    if (!documentCall_.cSection.empty()) documentCall_.oIni = iface;
    written_ = formats::b2boptic::write_XML_B2B(*order_, documentCall_);
    return written_.text;
  }
  if (!call_.cSection.empty()) call_.oIni = iface;
  order::Order_Side& side = side_ == "L" ? *order_->oSideL : *order_->oSideR;
  return formats::b2boptic::write_XML_B2B(side, call_);
}

std::string wrappedDocument(const std::string& element, const std::string& encoding) {
  return "<?xml version=\"1.0\" encoding=\"" + encoding + "\"?>\r\n<b2bOptic>\r\n" + element +
         "</b2bOptic>\r\n";
}

}  // namespace orv::test
