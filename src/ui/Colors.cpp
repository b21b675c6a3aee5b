#include "ui/Colors.h"

#include <QApplication>
#include <QPalette>
#include <QWidget>

namespace orv::ui {
namespace {

struct PaletteColor {
  long number;
  QRgb rgb;
};

// The runtime's fixed palette.
constexpr PaletteColor kPalette[] = {
    {clr::White, qRgb(255, 255, 255)},    {clr::Black, qRgb(0, 0, 0)},
    {clr::Blue, qRgb(0, 0, 255)},         {clr::Red, qRgb(255, 0, 0)},
    {clr::Pink, qRgb(255, 0, 255)},       {clr::Green, qRgb(0, 255, 0)},
    {clr::Cyan, qRgb(0, 255, 255)},       {clr::Yellow, qRgb(255, 255, 0)},
    {clr::Grey, qRgb(192, 192, 192)},     {clr::DarkGrey, qRgb(128, 128, 128)},
    {clr::DarkBlue, qRgb(0, 0, 128)},     {clr::DarkRed, qRgb(128, 0, 0)},
    {clr::DarkPink, qRgb(128, 0, 128)},   {clr::DarkGreen, qRgb(0, 128, 0)},
    {clr::DarkCyan, qRgb(0, 128, 128)},   {clr::Brown, qRgb(128, 128, 0)},
    {clr::PaleGrey, qRgb(224, 224, 224)},
};

struct SystemColor {
  long number;
  QPalette::ColorGroup group;
  QPalette::ColorRole role;
};

// System colours follow the application's palette.
constexpr SystemColor kSystem[] = {
    {clr::Background, QPalette::Active, QPalette::Window},
    {clr::SysMenuShortcut, QPalette::Disabled, QPalette::WindowText},
    {clr::SysMenuBarSelected, QPalette::Active, QPalette::Highlight},
    {clr::SysMenuBar, QPalette::Active, QPalette::Window},
    {clr::SysEntryField, QPalette::Active, QPalette::Base},
    {-32, QPalette::Active, QPalette::Highlight},        // highlight background (the browse cursor)
    {-33, QPalette::Active, QPalette::HighlightedText},  // highlight text
};

}  // namespace

QColor toQColor(long n) {
  // Packed RGB, with or without the flag bit (beyond the palette's numbers).
  if (isRgbColor(n) || (n > clr::PaleGrey && n <= 0xFFFFFFL)) {
    return QColor(int(n & 255), int((n >> 8) & 255), int((n >> 16) & 255));
  }
  for (const auto& c : kSystem) {
    if (c.number == n) return QApplication::palette().color(c.group, c.role);
  }
  for (const auto& c : kPalette) {
    if (c.number == n) return QColor(c.rgb);
  }
  return QColor(Qt::transparent);
}

void setBackground(QWidget* control, long colorNumber) {
  if (!control) return;
  QPalette pal = control->palette();
  if (colorNumber == clr::Transparent) {
    control->setAutoFillBackground(false);
    pal.setColor(QPalette::Window, Qt::transparent);
  } else {
    const QColor c = toQColor(colorNumber);
    pal.setColor(QPalette::Window, c);
    pal.setColor(QPalette::Base, c);
    pal.setColor(QPalette::Button, c);
    control->setAutoFillBackground(true);
  }
  control->setPalette(pal);
}

void setForeground(QWidget* control, long colorNumber) {
  if (!control) return;
  QPalette pal = control->palette();
  const QColor c = toQColor(colorNumber);
  for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    pal.setColor(group, QPalette::WindowText, c);
    pal.setColor(group, QPalette::Text, c);
    pal.setColor(group, QPalette::ButtonText, c);
  }
  control->setPalette(pal);
}

}  // namespace orv::ui
