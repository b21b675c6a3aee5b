#pragma once
// The frame search panel of the choose window (SALESFRAME): a search text
// and the list of the SQL frame catalogue's frames, or in frame-item mode
// of its frame items, that the text finds. Picking one hands its number to
// the shape page (cFrameNumb) and ends the page's search loop (lExit).
#include <QLabel>
#include <QPointer>
#include <string>
#include <vector>

#include "ui/GeneratedLayout.h"
#include "ui/Geometry.h"
#include "ui/controls/XG_DesignLineFrame.h"
#include "ui/controls/XG_DesignSLE.h"

#define ORV_SALESFRAME_CONTROLS(X) \
  X(QLabel, cSearch)               \
  X(ui::XG_DesignSLE, SearchText)  \
  X(ui::XG_DesignLineFrame, Browser)

namespace orv::platform {
class ClassInfo;
}
namespace orv::ui {
class VQ_Controlbar;
namespace browse {
class XG_ArrBrowse;
}
}  // namespace orv::ui

namespace orv::windows::shape {

class Form;

class SALESFRAME : public QWidget {
  Q_OBJECT
 public:
  SALESFRAME(QWidget* parent = nullptr, QWidget* owner = nullptr, ui::Pos pos = {0, 0},
             ui::Size size = {1000, 677});
  // The list, the bar "FRAMESEARCH" (01 take, 02 close) and the first page
  // of the catalogue.
  SALESFRAME& create();

  static ui::LayoutTable controlTable();
  // Fills the list by the search text; false without a catalogue connection.
  bool Search();
  // The marked row's number into the page, which ends its loop.
  void Take();

  bool lFramItem = false;
  QPointer<Form> oSalesFrameMain;
  ui::browse::XG_ArrBrowse* oBrow = nullptr;
  ui::VQ_Controlbar* oControl = nullptr;
  // The number of each listed row.
  std::vector<std::string> aNumber;

  ORV_SALESFRAME_CONTROLS(ORV_LAYOUT_MEMBER)

 private:
  ui::BuiltLayout layout_;
};

const platform::ClassInfo& salesFrameClass();

}  // namespace orv::windows::shape
