#include "uisupport/RecordingSpace.h"

#include "support/CallByName.h"

namespace orv::test {
namespace {

std::string shownArray(const ui::AttrArray& a) { return shown(platform::Value::newArray(a)); }
std::string quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }
std::string number(double n) { return shown(platform::Value(n)); }

}  // namespace

std::string shownPoint(ui::PagePoint p) { return "{" + number(p.x) + ", " + number(p.y) + "}"; }

ui::AttrArray RecordingSpace::setStringAttrs(const ui::AttrArray& given) {
  calls_.push_back("stringAttrs " + shownArray(given));
  return PresentationSpace::setStringAttrs(given);
}

ui::AttrArray RecordingSpace::setLineAttrs(const ui::AttrArray& given) {
  calls_.push_back("lineAttrs " + shownArray(given));
  return PresentationSpace::setLineAttrs(given);
}

ui::AttrArray RecordingSpace::setAreaAttrs(const ui::AttrArray& given) {
  calls_.push_back("areaAttrs " + shownArray(given));
  return PresentationSpace::setAreaAttrs(given);
}

void RecordingSpace::setColor(long colorNumber) {
  calls_.push_back("color " + std::to_string(colorNumber));
  PresentationSpace::setColor(colorNumber);
}

std::shared_ptr<ui::PrintFont> RecordingSpace::setFont(std::shared_ptr<ui::PrintFont> font) {
  std::string line = "font";
  if (font) {
    line += " " + font->familyName + " " + number(font->height) + "/" + number(font->width);
    if (font->bold) line += " bold";
    if (font->italic) line += " italic";
    if (font->codePage > 0) line += " cp" + std::to_string(font->codePage);
  } else {
    line += " default";
  }
  calls_.push_back(line);
  return PresentationSpace::setFont(std::move(font));
}

std::array<ui::PagePoint, 4> RecordingSpace::textBox(std::string_view text) {
  calls_.push_back("textBox " + quoted(text));
  const ui::PrintFont& f = currentFont();
  const double perChar = f.width > 0 ? f.width : f.height / 2;
  return turnedBox(perChar * static_cast<double>(text.size()), f.height * 0.8, f.height * 0.2);
}

void RecordingSpace::stringAt(ui::PagePoint start, std::string_view text) {
  calls_.push_back("string " + shownPoint(start) + " " + quoted(text));
}

void RecordingSpace::line(ui::PagePoint from, ui::PagePoint to) {
  calls_.push_back("line " + shownPoint(from) + " " + shownPoint(to));
}

void RecordingSpace::box(ui::PagePoint from, ui::PagePoint to, int mode) {
  calls_.push_back("box " + shownPoint(from) + " " + shownPoint(to) + " " + std::to_string(mode));
}

void RecordingSpace::image(const QImage& picture, ui::PagePoint lowerLeft, ui::PagePoint upperRight) {
  calls_.push_back("image " + std::to_string(picture.width()) + "x" + std::to_string(picture.height()) + " " +
                   shownPoint(lowerLeft) + " " + shownPoint(upperRight));
}

int RecordingSpace::openSegment() {
  const int id = PresentationSpace::openSegment();
  calls_.push_back("openSegment " + std::to_string(id));
  return id;
}

void RecordingSpace::closeSegment() {
  calls_.push_back("closeSegment");
  PresentationSpace::closeSegment();
}

bool RecordingSpace::destroySegment(int id) {
  calls_.push_back("destroySegment " + std::to_string(id));
  return PresentationSpace::destroySegment(id);
}

}  // namespace orv::test
