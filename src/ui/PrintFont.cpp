/*
 * Turns the settings of a print font into what Qt needs: text as Unicode and a QFont for a given
 * scale. Sizes stay in page units until qfont multiplies them by its pixels per unit, so one font
 * object serves any resolution. The fields are public and can change between calls, so nothing
 * derived from them is cached.
 */
#include "ui/PrintFont.h"

#include <QFontMetricsF>
#include <algorithm>
#include <cmath>

#include "platform/CodePage.h"
#include "ui/Fonts.h"
#include "ui/Text.h"

namespace orv::ui {

// Built on first use and shared afterwards.
const platform::ClassInfo& PrintFont::staticClassInfo() {
  static const platform::ClassInfo info = platform::ClassBuilder<PrintFont>("PrintFont")
                                              .member("familyName", &PrintFont::familyName)
                                              .member("height", &PrintFont::height)
                                              .member("width", &PrintFont::width)
                                              .member("bold", &PrintFont::bold)
                                              .member("italic", &PrintFont::italic)
                                              .member("underline", &PrintFont::underline)
                                              .member("codePage", &PrintFont::codePage)
                                              .build();
  return info;
}

std::shared_ptr<PrintFont> PrintFont::fromCompoundName(std::string_view compoundName) {
  const CompoundName parts = parseCompoundName(compoundName);
  auto font = std::make_shared<PrintFont>();
  font->familyName = fromQString(parts.face);
  // 12 points become 12 * 254 / 72 = 42.33 page units, or 4.233 mm. Width and code page keep their
  // defaults of 0.
  font->height = parts.points * kUnitsPerPoint;
  font->bold = parts.bold;
  font->italic = parts.italic;
  font->underline = parts.underline;
  return font;
}

std::shared_ptr<PrintFont> PrintFont::fromAttributes(std::string_view face, double height, double width,
                                                     bool bold, bool italic, int codePage) {
  auto font = std::make_shared<PrintFont>();
  font->familyName = std::string(face);
  font->height = height;
  font->width = width;
  font->bold = bold;
  font->italic = italic;
  font->codePage = codePage;
  return font;
}

QString PrintFont::toUnicode(std::string_view text) const {
  // A known code page is converted by way of UTF-8, which QString reads directly.
  if (codePage <= 0 || !platform::isKnownCodePage(codePage)) return toQString(text);
  const std::string utf8 = platform::convertCodePage(text, codePage, platform::kUtf8);
  return QString::fromUtf8(utf8.data(), static_cast<int>(utf8.size()));
}

QFont PrintFont::qfont(double scale) const {
  QFont font(fontFamily(familyName));
  // Qt takes whole pixels above 0, so the height is rounded and held to at least 1: 42.33 units at
  // scale 0.5 give 21.
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(height * scale))));
  font.setBold(bold);
  font.setItalic(italic);
  font.setUnderline(underline);
  font.setStyleStrategy(QFont::PreferMatch);
  font.setKerning(false);
  if (width > 0) {
    // Measured after size, bold and italic are set, since these change the average width. Stretch
    // is a percentage: width 20 at scale 0.5 wants 10 pixels, so a natural width of 8 gives 125.
    const double natural = QFontMetricsF(font).averageCharWidth();
    if (natural > 0)
      font.setStretch(std::clamp(static_cast<int>(std::lround(width * scale / natural * 100)), 1, 4000));
  }
  return font;
}

// Compares the doubles exactly, so heights that differ only by rounding count as different fonts.
bool PrintFont::sameAs(const PrintFont& o) const {
  return familyName == o.familyName && height == o.height && width == o.width && bold == o.bold &&
         italic == o.italic && underline == o.underline && codePage == o.codePage;
}

}  // namespace orv::ui
