#pragma once
// Colours by the runtime's numbers, through one table:
//  - small numbers are the runtime's palette (-2 white, 0 the default
//    background, 1 blue, 2 red ... 15 pale grey);
//  - other negative numbers are system colours (-17 the menu's shortcut
//    text, -20 a selected menu-bar entry, -53 a menu-bar entry ...);
//  - a packed RGB value (rgbColor) is a colour of the settings; a packed
//    value without the flag bit (RgbColor::packed()) is taken as RGB too
//    when it is above the palette's numbers;
//  - -255 makes a background transparent.
// Colours are applied through palettes, never style sheets.
#include <QColor>

#include "config/TIniFile.h"

class QWidget;

namespace orv::ui {

namespace clr {
constexpr long White = -2;
constexpr long Black = -1;
constexpr long Background = 0;
constexpr long Blue = 1;
constexpr long Red = 2;
constexpr long Pink = 3;
constexpr long Green = 4;
constexpr long Cyan = 5;
constexpr long Yellow = 6;
constexpr long Grey = 7;
constexpr long DarkGrey = 8;
constexpr long DarkBlue = 9;
constexpr long DarkRed = 10;
constexpr long DarkPink = 11;
constexpr long DarkGreen = 12;
constexpr long DarkCyan = 13;
constexpr long Brown = 14;
constexpr long PaleGrey = 15;
constexpr long Transparent = -255;
// System colours.
constexpr long SysMenuShortcut = -17;
constexpr long SysMenuBarSelected = -20;
constexpr long SysMenuBar = -53;
constexpr long SysEntryField = -47;  // the background of entry fields
}  // namespace clr

// The packed form of an RGB colour, as the settings' colour reader gives it:
// red + green * 256 + blue * 65536, with bit 24 set so that it never meets a
// palette number.
constexpr long rgbColor(int r, int g, int b) {
  return 0x1000000L | (long(b & 255) << 16) | (long(g & 255) << 8) | (r & 255);
}
constexpr long rgbColor(const config::RgbColor& c) { return rgbColor(c.red, c.green, c.blue); }
constexpr bool isRgbColor(long n) { return n >= 0x1000000L && n <= 0x1FFFFFFL; }

// The Qt colour of a runtime colour number; transparent for -255 and for
// numbers the table does not know.
QColor toQColor(long colorNumber);

// Background of a control's drawing area; -255 lets the parent show through.
void setBackground(QWidget* control, long colorNumber);
// Text and line colour of a control.
void setForeground(QWidget* control, long colorNumber);

}  // namespace orv::ui
