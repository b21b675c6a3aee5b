#pragma once
// The file dialog as program logic sees it: a request and the chosen file,
// or nothing when the user cancelled. The GUI installs its dialog here;
// without one every choice counts as cancelled, so logic below the windows
// never opens a dialog itself and tests install a recorder.
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace orv::platform {

struct FileChoiceRequest {
  std::string title;
  std::string folder;     // where the dialog opens; empty: the working folder
  bool save = false;      // a save dialog instead of an open dialog
  std::string fileName;   // the proposed name of a save dialog
  std::string extension;  // the default extension, without "."
  // Description and pattern, in their order ("Zip-Files (*.ZIP)", "*.ZIP").
  std::vector<std::pair<std::string, std::string>> filters;
};

using FileChooser = std::function<std::optional<std::string>(const FileChoiceRequest&)>;

std::optional<std::string> chooseFile(const FileChoiceRequest& request);
// For the rest of the run; nullptr: every choice is cancelled again.
void installFileChooser(FileChooser chooser);

// Installs a chooser for the life of the object, then restores the previous one.
class ScopedFileChooser {
 public:
  explicit ScopedFileChooser(FileChooser chooser);
  ~ScopedFileChooser();
  ScopedFileChooser(const ScopedFileChooser&) = delete;
  ScopedFileChooser& operator=(const ScopedFileChooser&) = delete;

 private:
  FileChooser saved_;
};

}  // namespace orv::platform
