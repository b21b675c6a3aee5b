#include "platform/FileChoice.h"

#include <mutex>

namespace orv::platform {

namespace {

std::mutex& chooserMutex() {
  static std::mutex m;
  return m;
}

FileChooser& chooser() {
  static FileChooser c;
  return c;
}

FileChooser current() {
  std::lock_guard lock(chooserMutex());
  return chooser();
}

}  // namespace

std::optional<std::string> chooseFile(const FileChoiceRequest& request) {
  const FileChooser c = current();
  if (!c) return std::nullopt;
  std::optional<std::string> chosen = c(request);
  if (chosen && chosen->empty()) return std::nullopt;
  return chosen;
}

void installFileChooser(FileChooser c) {
  std::lock_guard lock(chooserMutex());
  chooser() = std::move(c);
}

ScopedFileChooser::ScopedFileChooser(FileChooser c) : saved_(current()) { installFileChooser(std::move(c)); }

ScopedFileChooser::~ScopedFileChooser() { installFileChooser(std::move(saved_)); }

}  // namespace orv::platform
