#pragma once
// A bitmap for a presentation space: loaded from a picture file or from the
// program's resources by number, measured in pixels, drawn into a rectangle.
#include <QImage>
#include <string_view>

#include "ui/PresentationSpace.h"

namespace orv::ui {

class PrintBitmap {
 public:
  // A program path (hostPath). False when the file is missing or no picture;
  // the bitmap is then empty.
  bool loadFile(std::string_view fileName);
  // False when the program has no bitmap of that number.
  bool load(int resourceNumber);

  bool isEmpty() const { return image_.isNull(); }
  int xSize() const { return image_.width(); }
  int ySize() const { return image_.height(); }
  const QImage& image() const { return image_; }

  // Scaled into the rectangle of the two corners. False for an empty bitmap.
  bool draw(PresentationSpace& space, PagePoint lowerLeft, PagePoint upperRight) const;

 private:
  QImage image_;
};

}  // namespace orv::ui
