#pragma once
// The screen calibration of the digitiser window: how two clicked points
// of the calibration circle become the square shape area (always 80 mm
// across), its pixels per millimetre and the horizontal correction, and how
// that calibration is kept in section SCREEN of the user's settings.
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace orv::config {
class TIniFile;
}

namespace orv::shape::device {

// Pixels in the window's drawing area, lower-left origin.
struct ScreenPoint {
  int x = 0;
  int y = 0;
  friend bool operator==(const ScreenPoint&, const ScreenPoint&) = default;
};

struct ScreenScale {
  ScreenPoint desk;                  // DESKSIZE: width;height
  int side = 0;                      // SHAPESIZE: side;side
  ScreenPoint shapePos;              // SHAPEPOS
  ScreenPoint center;                // CENTER: the origin in the shape area
  double scaleShape = 1;             // SCALESHAPE: pixels per millimetre
  double scaleHori = 1;              // SCALEHORI: LENGTHY / LENGTHX, 6 decimals
  int lengthX = 0;                   // LENGTHX
  int lengthY = 0;                   // LENGTHY
  ScreenPoint posScale1, posScale2;  // the points it was taken from
};

// The calibration from two points on a desktop of the given size; without
// points the default pair of the desktop's middle. tblMode 1 and 2: the
// points are the left and the lowest point of the tableau's circle; any
// other mode: the second point is the area's centre, the first one's y its
// lower edge. Points with equal x or an area without size are refused.
std::optional<ScreenScale> ScaleDialog(const std::optional<std::array<ScreenPoint, 2>>& points,
                                       ScreenPoint desk, int tblMode);

// Whether the points of a finished calibration dialogue are in order: the
// second to the right of the first, and above it in mode 0, below in the
// tableau modes.
bool scalePointsInOrder(ScreenPoint first, ScreenPoint second, int tblMode);

// Writes the eight SCREEN keys in their order; false when the file could
// not be written.
bool writeScreenScale(config::TIniFile& ini, const ScreenScale& scale);

// The stored calibration for this desktop: none when SHAPESIZE is empty,
// DESKSIZE differs, a list holds fewer than two numbers, or a scale value
// is not a positive number.
std::optional<ScreenScale> readScreenScale(const config::TIniFile& ini, ScreenPoint desk);

// Whether DESKSIZE holds anything.
bool hasDeskSize(const config::TIniFile& ini);

// The older calibration file: its SCREEN keys are copied (missing ones as
// empty values) and the file is deleted once they are written. Nothing
// happens without the file; an error text when it could not be taken over
// or not deleted. scaleIni is a program path ("SCALE.INI").
std::optional<std::string> takeOverScaleIni(config::TIniFile& ini, std::string_view scaleIni = "SCALE.INI");

}  // namespace orv::shape::device
