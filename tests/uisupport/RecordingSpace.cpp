/*
 * Turns each drawing call into one line of text appended to calls_, so a test can compare a whole
 * drawing as a list of strings. The setters for attributes, colour and font, and the opening,
 * closing and destroying of segments, also go on to PresentationSpace, which holds the state that
 * later calls rely on. Calls that would only put marks on the page end at their text line. Points
 * and fractional numbers go through the shared helpers below, so their spelling is the same in
 * every line.
 */
#include "uisupport/RecordingSpace.h"

#include "support/CallByName.h"

namespace orv::test {
namespace {

std::string shownArray(const ui::AttrArray& a) { return shown(platform::Value::newArray(a)); }
std::string quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }
// Goes through platform::Value because std::to_string would write 5 as "5.000000", while the
// expected lines hold "5".
std::string number(double n) { return shown(platform::Value(n)); }
// Default parameters add nothing, so a plain circle keeps the short line. Otherwise p and q are
// written around two fixed zeros: p = 2.5 and q = 1 give " {2.5,0,0,1}".
std::string params(ui::ArcParams k) {
  if (k == ui::ArcParams{}) return {};
  return " {" + number(k.p) + ",0,0," + number(k.q) + "}";
}

}  // namespace

std::string shownPoint(ui::PagePoint p) { return "{" + number(p.x) + ", " + number(p.y) + "}"; }

// Records the array before the base merges it, so the line shows what the caller passed, NIL
// entries included, and not the resulting state. The other three attribute setters work the same
// way.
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

ui::AttrArray RecordingSpace::setMarkerAttrs(const ui::AttrArray& given) {
  calls_.push_back("markerAttrs " + shownArray(given));
  return PresentationSpace::setMarkerAttrs(given);
}

void RecordingSpace::setColor(long colorNumber) {
  calls_.push_back("color " + std::to_string(colorNumber));
  PresentationSpace::setColor(colorNumber);
}

// A null font is written as "font default" and still reaches the base. Height comes before width,
// and a code page of 0 or less is left out: height 28, width 12 and bold give "font Arial 28/12
// bold".
std::shared_ptr<ui::PrintFont> RecordingSpace::setFont(const std::shared_ptr<ui::PrintFont>& font) {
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
  return PresentationSpace::setFont(font);
}

// Needs no real font metrics, so results are the same on every machine. With height 28 and width
// 12, "ab" is 24 wide, 22.4 above the baseline and 5.6 below; with width 0 each character counts
// 14, so it is 28 wide. The length is counted in bytes, one per character of program text.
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

// Only the size and the two corners are recorded; a picture with other pixels but the same size
// gives the same line.
void RecordingSpace::image(const QImage& picture, ui::PagePoint lowerLeft, ui::PagePoint upperRight) {
  calls_.push_back("image " + std::to_string(picture.width()) + "x" + std::to_string(picture.height()) + " " +
                   shownPoint(lowerLeft) + " " + shownPoint(upperRight));
}

void RecordingSpace::beginPath() { calls_.push_back("beginPath"); }
void RecordingSpace::endPath(bool closeFigure) {
  calls_.push_back(closeFigure ? "endPath close" : "endPath open");
}
void RecordingSpace::paintPath(int mode) { calls_.push_back("paintPath " + std::to_string(mode)); }
void RecordingSpace::clipPath() { calls_.push_back("clipPath"); }
void RecordingSpace::clipOff() { calls_.push_back("clipOff"); }
void RecordingSpace::moveTo(ui::PagePoint to) { calls_.push_back("moveTo " + shownPoint(to)); }
void RecordingSpace::lineTo(ui::PagePoint to) { calls_.push_back("lineTo " + shownPoint(to)); }

void RecordingSpace::arc(ui::PagePoint centre, double radius, double startDegrees, double sweepDegrees,
                         ui::ArcParams k) {
  calls_.push_back("arc " + shownPoint(centre) + " " + number(radius) + " " + number(startDegrees) + " " +
                   number(sweepDegrees) + params(k));
}

void RecordingSpace::circle(ui::PagePoint centre, double radius, int mode, ui::ArcParams k) {
  calls_.push_back("circle " + shownPoint(centre) + " " + number(radius) + " " + std::to_string(mode) +
                   params(k));
}

void RecordingSpace::marker(ui::PagePoint at) { calls_.push_back("marker " + shownPoint(at)); }

int RecordingSpace::openSegment() {
  // The base goes first here, unlike in the other segment calls, because the line needs the id
  // that it hands out.
  const int id = PresentationSpace::openSegment();
  calls_.push_back("openSegment " + std::to_string(id));
  return id;
}

void RecordingSpace::closeSegment() {
  calls_.push_back("closeSegment");
  PresentationSpace::closeSegment();
}

// The line is written even when the base then reports failure, so an attempt with an unknown id
// shows up too.
bool RecordingSpace::destroySegment(int id) {
  calls_.push_back("destroySegment " + std::to_string(id));
  return PresentationSpace::destroySegment(id);
}

bool RecordingSpace::drawSegment(int id) {
  calls_.push_back("drawSegment " + std::to_string(id));
  // The segment's content is not replayed into calls_; the result only tells whether the id is
  // kept.
  return hasSegment(id);
}

}  // namespace orv::test
