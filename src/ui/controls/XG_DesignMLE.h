#pragma once
// A multi-line field and a tree view in the designed frame: each lies in a
// static at the caller's place whose one-pixel rim is the frame line; the
// control's own border is switched off (the field) or cut away by an inner
// panel (the tree view).
#include <QLabel>
#include <QPlainTextEdit>
#include <QTreeWidget>
#include <optional>

#include "ui/Geometry.h"

namespace orv::ui {

// The frame line's settings and the rim both controls share.
struct DesignRim {
  bool lFrame = true;
  std::optional<long> nFrameCol;
  long nColBG = 0;
  // The rim static at the caller's place, coloured as the settings say.
  QLabel* make(QWidget* parent, ui::Pos pos, ui::Size size);
};

class XG_DesignMLE : public QPlainTextEdit {
  Q_OBJECT
 public:
  XG_DesignMLE(QWidget* parent, ui::Pos pos, ui::Size size, bool visible = true);
  XG_DesignMLE& hide();
  XG_DesignMLE& show();

  QLabel* oStatic = nullptr;
  DesignRim rim;
};

class XG_DesignTreeView : public QTreeWidget {
  Q_OBJECT
 public:
  XG_DesignTreeView(QWidget* parent, ui::Pos pos, ui::Size size, bool visible = true);
  XG_DesignTreeView& hide();
  XG_DesignTreeView& show();

  QLabel* oStatic = nullptr;
  QLabel* oStatic2 = nullptr;
  DesignRim rim;
};

}  // namespace orv::ui
