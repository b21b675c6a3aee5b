#include "ui/Fonts.h"

#include <QString>
#include <QStringList>
#include <QWidget>
#include <cmath>
#include <string>

#include "platform/NoCase.h"
#include "platform/Number.h"
#include "platform/Pub.h"
#include "platform/Text.h"
#include "ui/Settings.h"
#include "ui/Text.h"

namespace orv::ui {
namespace {

struct FaceMap {
  const char* face;
  const char* installed;
};

// Metric-compatible free faces for the faces the settings name.
constexpr FaceMap kFaces[] = {
    {"arial", "Liberation Sans"},
    {"helvetica", "Liberation Sans"},
    {"ms sans serif", "Liberation Sans"},
    {"arial narrow", "Liberation Sans Narrow"},
    {"times new roman", "Liberation Serif"},
    {"times", "Liberation Serif"},
    {"courier new", "Liberation Mono"},
    {"courier", "Liberation Mono"},
};

std::string gPubFace = "Arial";

int pointsToPixels(double points) { return static_cast<int>(std::lround(points * kLayoutDpi / 72.0)); }

}  // namespace

QString fontFamily(std::string_view face) {
  const QString wanted = toQString(face).trimmed();
  const QString lower = wanted.toLower();
  for (const auto& f : kFaces) {
    if (lower == QLatin1String(f.face)) return QString::fromLatin1(f.installed);
  }
  return wanted;
}

CompoundName parseCompoundName(std::string_view compoundName) {
  CompoundName parts;
  const QString name = toQString(compoundName).trimmed();
  const int dot = name.indexOf('.');
  bool ok = false;
  const double points = dot > 0 ? name.left(dot).toDouble(&ok) : 0.0;
  if (ok && points > 0) parts.points = points;
  QStringList words = (dot >= 0 ? name.mid(dot + 1) : name).split(' ', Qt::SkipEmptyParts);
  // Style words follow the face in any order: "Arial Fett Kursiv".
  while (!words.isEmpty()) {
    const QString w = words.last().toLower();
    if (w == "fett" || w == "bold") {
      parts.bold = true;
    } else if (w == "kursiv" || w == "italic") {
      parts.italic = true;
    } else if (w == "unterstrichen" || w == "underline") {
      parts.underline = true;
    } else {
      break;
    }
    words.removeLast();
  }
  parts.face = words.isEmpty() ? QStringLiteral("Arial") : words.join(' ');
  return parts;
}

QFont fontFromCompoundName(std::string_view compoundName) {
  const CompoundName parts = parseCompoundName(compoundName);
  QFont font(fontFamily(fromQString(parts.face)));
  font.setPixelSize(pointsToPixels(parts.points));
  font.setBold(parts.bold);
  font.setItalic(parts.italic);
  font.setUnderline(parts.underline);
  font.setStyleStrategy(QFont::PreferMatch);
  return font;
}

QFont fontFromAttributes(std::string_view family, int cellHeight, bool bold, bool underline) {
  QFont font(fontFamily(family));
  // The cell height holds ascent and descent; Arial's em is about 1/1.15 of it.
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(cellHeight / 1.15))));
  font.setBold(bold);
  font.setUnderline(underline);
  return font;
}

void CREATEFONTS() {
  pub().nPubCodePage = static_cast<int>(platform::leadingNumber(shellString("CONFIGURATION", "CODEPAGE")));
  if (pub().nPubCodePage > 0) setPubFontFace(shellString("CONFIGURATION", "FONT"));
}

void setPubFontFace(std::string_view face) { gPubFace = face.empty() ? "Arial" : std::string(face); }

QFont pubFont(PubFont which) {
  if (pub().nPubCodePage > 0) {
    switch (which) {
      case PubFont::Arial8:
        return fontFromAttributes(gPubFace, 14, false);
      case PubFont::Arial8Fett:
        return fontFromAttributes(gPubFace, 14, true);
      case PubFont::Arial9Fett:
        return fontFromAttributes(gPubFace, 15, true);
      case PubFont::Arial12Fett:
        return fontFromAttributes(gPubFace, 20, true);
      case PubFont::Arial9FettKurs: {
        QFont f = fontFromAttributes(gPubFace, 15, true);
        f.setItalic(true);
        return f;
      }
      case PubFont::Arial10Fett:
        return fontFromAttributes(gPubFace, 16, true);
      case PubFont::Arial16FettKurs: {
        QFont f = fontFromAttributes(gPubFace, 26, true);
        f.setItalic(true);
        return f;
      }
    }
  }
  switch (which) {
    case PubFont::Arial8:
      return fontFromCompoundName("8.Arial");
    case PubFont::Arial8Fett:
      return fontFromCompoundName("8.Arial Fett");
    case PubFont::Arial9Fett:
      return fontFromCompoundName("9.Arial Fett");
    case PubFont::Arial12Fett:
      return fontFromCompoundName("12.Arial Fett");
    case PubFont::Arial9FettKurs:
      return fontFromCompoundName("9.Arial Fett Kursiv");
    case PubFont::Arial10Fett:
      return fontFromCompoundName("10.Arial Fett");
    case PubFont::Arial16FettKurs:
      return fontFromCompoundName("16.Arial Fett Kursiv");
  }
  return fontFromCompoundName("8.Arial");
}

bool SETPUBFONT(QWidget* control, std::string_view compoundName) {
  static constexpr struct {
    std::string_view name;
    PubFont font;
  } kNames[] = {{"8.Arial", PubFont::Arial8},
                {"8.Arial Fett", PubFont::Arial8Fett},
                {"9.Arial Fett", PubFont::Arial9Fett},
                {"12.Arial Fett", PubFont::Arial12Fett}};
  const std::string wanted = platform::allTrim(compoundName);
  for (const auto& n : kNames) {
    if (!platform::equalsNoCase(wanted, n.name)) continue;
    if (control) control->setFont(pubFont(n.font));
    return true;
  }
  return false;
}

}  // namespace orv::ui
