#pragma once
// The local shape library window over its layout _FORMMANAGER: fifteen
// thumbnails of the table "FRAME" in reference order, the selected shape's
// details, and the bar "FORMMANAGER" (save, load, delete, close, export,
// search). oOrderDlg is the shape page that opened it; a loaded shape goes
// into its order's shape record and the page reloads. The table work is
// ShapeLibrary.h.
#include <QPointer>
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "platform/runtime/Value.h"
#include "ui/VQ_Controlbar.h"
#include "windows/shape/ShapeLibrary.h"
#include "windows/shape/_FORMMANAGER.h"

namespace orv::data {
class DBF_Table;
}
namespace orv::ui {
class ScreenSpace;
namespace drawing {
class Graphic;
}
}  // namespace orv::ui

namespace orv::windows::shape {

class PageOperations;

class FormManager : public _FORMMANAGER {
 public:
  FormManager(QWidget* parent, QWidget* owner, ui::Pos pos, ui::Size size, bool visible = false);
  ~FormManager() override;

  // Builds the bar, the drawings and the first page, makes the window
  // application-modal and shows it.
  FormManager& create();
  // Removes the filter, makes the window modeless, gives the focus back and
  // destroys it.
  void CloseForm();

  void LoadFrame(const std::string& direction);
  void LoadInformation(int position);
  // "PAINT", "LOAD" or "INFO" for thumbnail n; an empty action otherwise.
  std::function<void()> CreateCodeBlock(const std::string& kind, int n);
  void SearchForm();
  void setFilter(const std::string& mode = "MGMT");
  void SaveForm();
  void LoadForm();
  void DeleteForm();
  void ExportForm();

  platform::Value oOrderDlg;
  std::string cFilter;
  ui::VQ_Controlbar* oBar = nullptr;
  data::DBF_Table* oT_Frame = nullptr;  // null: the table is not open
  LibraryPage aFrame;                   // the shown rows and nTop
  int nForm = 0;
  std::string cMode = "MGMT";
  bool lHandleFrame = false;
  bool lStoreFormNo = false;
  platform::Value aTracer;
  std::array<std::unique_ptr<ui::drawing::Graphic>, kLibraryPage> aGraphic;
  std::unique_ptr<ui::drawing::Graphic> oGraphicR, oGraphicL;

 private:
  PageOperations* page() const;
  ui::XG_DesignButton* barButton(int n) const;
  ui::XG_DesignThumbnail* thumbnail(int n) const;
  std::unique_ptr<ui::drawing::Graphic> makeGraphic(QWidget* area, ui::Size size, const char* side);
  std::vector<std::shared_ptr<ui::ScreenSpace>> spaces_;
  QPointer<QWidget> hadFocus_;
};

}  // namespace orv::windows::shape
