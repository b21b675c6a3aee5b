#include "ui/PrintBitmap.h"

#include <QString>
#include <filesystem>

#include "platform/Paths.h"
#include "ui/Resources.h"

namespace orv::ui {

bool PrintBitmap::loadFile(std::string_view fileName) {
  image_ = QImage();
  if (fileName.empty()) return false;
  const std::filesystem::path file = platform::hostPath(fileName);
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return false;
  return image_.load(QString::fromStdString(file.string()));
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
