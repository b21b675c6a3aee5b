#pragma once
// Small window helpers the generated layouts and dialogs share: shifting a
// control, the busy and hand pointers, centring a window, the file dialog.
#include <QStringList>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ui/Geometry.h"

class QFileDialog;
class QWidget;

namespace orv::ui {

// Moves a control by an offset in layout units; its size stays.
void SHIFTFIELD(QWidget* element, Pos offset);

// Wait pointer over every control at every depth; without wait the hand over
// enabled designed buttons, thumbnails and text buttons (recognised by class
// name, their lDisable property and their "oText" part) and the standard
// pointer elsewhere. The window itself keeps its pointer.
void CHANGEPOINTER(QWidget* window, bool wait);

// Where a window of the given outer size is centred over its parent (the
// desktop without one, or when the parent is smaller in either direction),
// in desktop coordinates, or relative to the parent without addParentPosition.
Pos VQ_CENTERWINDOW(Size size, const QWidget* parent = nullptr, bool addParentPosition = true);
// The arithmetic of it: halves round away from zero.
Pos centredPosition(Size window, Size parent, Pos parentPosition, bool addParentPosition);

struct FileDialogRequest {
  std::string title = "Get file";
  std::string folder;             // empty: the current folder
  std::string mode = "OPEN";      // "OPEN", anything else: save as
  std::string extension = "TXT";  // the default extension, used in lower case
  std::string fileName;           // proposed name (save as)
  bool multiple = false;
  // Description and pattern in their order; none: all files.
  std::vector<std::pair<std::string, std::string>> filters;
};

// The dialog as VQ_GETFILE shows it (for tests: not shown).
QFileDialog* makeFileDialog(const FileDialogRequest& request, QWidget* parent = nullptr);
// The chosen paths in program text; empty when the user cancels. Only open
// with multiple selection gives more than one.
std::vector<std::string> VQ_GETFILE(const FileDialogRequest& request = {});

}  // namespace orv::ui
