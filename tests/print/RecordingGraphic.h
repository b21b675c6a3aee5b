/*
 * Replaces the sheet drawing with one that appends a line of text per drawing request to a shared
 * list, so a test can compare the sequence. RecordedDrawing installs a factory for its lifetime,
 * and the drawings made by it write into its calls. create() must come first, because it derives
 * the conversion factor and lens centres that SetShape moves and that GetConv and GetCenter
 * return.
 */
#pragma once
// A sheet drawing that writes down what the sheet asks of it; conversion
// factor and lens centres as the drawing object computes them.
#include <memory>
#include <string>
#include <vector>

#include "platform/Text.h"
#include "platform/runtime/Value.h"
#include "print/SheetGraphic.h"
#include "util/ValueDump.h"

namespace orv::test {

struct RecordingGraphic : print::SheetGraphic {
  // Not owned: the list must outlive the drawing, so a drawing may not be used after its
  // RecordedDrawing is gone.
  std::vector<std::string>* calls;
  explicit RecordingGraphic(std::vector<std::string>* c) : calls(c) {}
  double conv = 0;
  ui::PagePoint centerR, centerL;
  void create() override {
    // With a width of 1600, a side other than "B" and scale 1, conv is 20 units per unit of
    // distance; side "B" takes the height instead.
    conv = (cSide == "B" ? aSize.y : aSize.x) / 80 * nScale;
    const ui::PagePoint c = aCenter.value_or(ui::PagePoint{aSize.x / 2, aSize.y / 2});
    // The right lens lies left of the centre and the left lens right of it, a quarter of the width
    // each: 400 and 1200 for a width of 1600 centred at 800.
    centerR = {c.x - aSize.x / 4, c.y};
    centerL = {c.x + aSize.x / 4, c.y};
    calls->push_back("create " + num(aSize.x) + "x" + num(aSize.y) + " at " + num(c.x) + "," + num(c.y) +
                     " scale " + num(nScale) + " colours " + num(nColorFG) + num(nColorDrill) +
                     num(nColorCompare));
  }
  void SetShape(const platform::Value& outlines, const std::string& side, double distance) override {
    const auto size = [&](size_t i) { return outlines.array()->at(i).array()->size(); };
    calls->push_back("shape " + side + " " + std::to_string(size(0)) + "/" + std::to_string(size(1)) + " " +
                     num(distance));
    // A positive distance spreads the centres evenly about their midpoint: with conv 10, midpoint
    // 800 and distance 64 they land at 480 and 1120. Zero or less keeps the positions from
    // create().
    if (distance > 0) {
      const double mid = (centerR.x + centerL.x) / 2;
      centerR.x = mid - distance * conv / 2;
      centerL.x = mid + distance * conv / 2;
    }
  }
  void DrawShape(const std::string& mode) override { calls->push_back("outline " + mode); }
  platform::Value PrepareDetail(const platform::Value&, const platform::Value&,
                                const std::string& side) override {
    calls->push_back("prepare " + side);
    return platform::Value::newArray({platform::Value(side)});
  }
  void DrawDetail(const platform::Value& details, const std::string& mode, bool centric) override {
    std::string text = "details " + mode + (centric ? " centric" : "");
    // An array entry is read at the zero-based places 18, 23 and 27, so it needs at least 28
    // elements; an entry that is no array is written as "-".
    for (const platform::Value& d : *details.array())
      text += d.isArray() ? " " + num(d.array()->at(18).number()) + ":" + d.array()->at(23).text() + ":" +
                                (d.array()->at(27).logical() ? "T" : "F")
                          : " -";
    calls->push_back(text);
  }
  void DrawEdgeMarker(const std::string& side, const platform::Value& markers,
                      const std::string& mode) override {
    calls->push_back("marker " + side + " " + util::dumpText(markers) + " " + mode);
  }
  double GetConv() const override { return conv; }
  // Any side other than "L" gets the right centre.
  ui::PagePoint GetCenter(const std::string& side) const override { return side == "L" ? centerL : centerR; }
  void DrawDrillHole(const platform::Value& c, int number, const std::string& mode) override {
    std::string text = "hole " + std::to_string(number);
    for (const platform::Value& v : *c.array()) text += " " + num(v.number());
    calls->push_back(text + " " + mode);
  }
  static std::string num(double v) { return platform::allTrim(util::dumpText(platform::Value(v))); }
};

// The recording drawing installed for a scope.
class RecordedDrawing {
 public:
  // The factory captures this, which is why copying is deleted. calls is declared before saved_,
  // so the list exists when the factory is installed.
  RecordedDrawing()
      : saved_(print::setSheetGraphicFactory([this] { return std::make_unique<RecordingGraphic>(&calls); })) {
  }
  ~RecordedDrawing() { print::setSheetGraphicFactory(saved_); }
  RecordedDrawing(const RecordedDrawing&) = delete;
  RecordedDrawing& operator=(const RecordedDrawing&) = delete;
  std::vector<std::string> calls;

 private:
  print::SheetGraphicFactory saved_;
};

}  // namespace orv::test
