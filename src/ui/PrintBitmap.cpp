/*
 * Holds one picture in memory, loaded from a file or a numbered resource, for drawing through a
 * presentation space; each load replaces the earlier picture, so a failed load leaves the bitmap
 * empty.
 */
#include "ui/PrintBitmap.h"

#include <QString>
#include <optional>
#include <string>

#include "platform/Paths.h"
#include "platform/PlainFile.h"
#include "ui/Resources.h"

namespace orv::ui {

bool PrintBitmap::loadFile(std::string_view fileName) {
  image_ = QImage();
  if (fileName.empty()) return false;
  const std::optional<std::string> bytes = platform::readPlainFile(platform::hostPath(fileName)).bytes;
  // Unreadable files and undecodable bytes both give false; QImage recognises the format from the
  // data.
  return bytes &&
         image_.loadFromData(reinterpret_cast<const uchar*>(bytes->data()), static_cast<int>(bytes->size()));
}

bool PrintBitmap::load(int resourceNumber) {
  image_ = hasBitmap(resourceNumber) ? bitmap(resourceNumber).toImage() : QImage();
  return !image_.isNull();
}

bool PrintBitmap::draw(PresentationSpace& space, PagePoint lowerLeft, PagePoint upperRight) const {
  if (image_.isNull()) return false;
  space.image(image_, lowerLeft, upperRight);
  return true;
}

}  // namespace orv::ui
