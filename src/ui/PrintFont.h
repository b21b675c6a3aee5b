#pragma once
// A font for a presentation space: the face, the em height and the average
// character width in the space's page units (0.1 mm on paper), the style
// flags and the code page its texts are written in. Settings reach it by
// name (familyName, height, width, bold, italic, underline, codePage).
#include <QFont>
#include <memory>
#include <string>
#include <string_view>

#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/Object.h"

namespace orv::ui {

// Page units per point: a point is 1/72 inch, a page unit 0.1 mm.
constexpr double kUnitsPerPoint = 254.0 / 72.0;

class PrintFont : public platform::Object {
  ORV_OBJECT(PrintFont)
 public:
  std::string familyName = "Arial";
  double height = 8 * kUnitsPerPoint;
  double width = 0;  // 0: the face's own proportions
  bool bold = false;
  bool italic = false;
  bool underline = false;
  int codePage = 0;  // 0 or a code page the program does not know: the active OEM code page

  // From "8.Arial", "12.Arial Fett" ...: the size in points becomes the em
  // height in page units.
  static std::shared_ptr<PrintFont> fromCompoundName(std::string_view compoundName);
  static std::shared_ptr<PrintFont> fromAttributes(std::string_view face, double height, double width,
                                                   bool bold, bool italic, int codePage);

  // Program text (bytes in the font's code page) as Unicode.
  QString toUnicode(std::string_view text) const;

  // The Qt font at `scale` pixels per page unit. The width becomes a
  // horizontal stretch of the face, so the average character width matches.
  QFont qfont(double scale) const;

  bool sameAs(const PrintFont& other) const;
};

}  // namespace orv::ui
