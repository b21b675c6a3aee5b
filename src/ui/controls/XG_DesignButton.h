#pragma once
// The picture button: shows one of up to four bitmaps of the program's
// resources (normal, mouse over, disabled, disabled in the "on" state), with
// an optional caption centred below it in the parent, and runs one action on
// a left click (also on a posted click). No pressed look, no keyboard focus.
#include <QLabel>
#include <functional>
#include <optional>
#include <string>

#include "ui/Geometry.h"

namespace orv::ui {

class XG_DesignButton : public QLabel {
  Q_OBJECT
 public:
  XG_DesignButton(QWidget* parent, ui::Pos pos, ui::Size size, bool visible = true);

  XG_DesignButton& setGraphic(int normal, int focus, int disable, std::string_view text = {},
                              std::optional<int> on = std::nullopt, int textWidth = 0);
  XG_DesignButton& changeGraphic(int normal, int focus, int disable);
  XG_DesignButton& setCodeBlock(std::function<void()> block);
  XG_DesignButton& disable(bool on = false);
  XG_DesignButton& enable(bool on = false);
  XG_DesignButton& hide();
  XG_DesignButton& show();
  XG_DesignButton& setPos(ui::Pos pos);

  // The bitmap number shown now.
  int shownBitmap() const { return nShown_; }

  int nNormal = 0;
  int nFocus = 0;
  int nDisable = 0;
  std::optional<int> nOn;
  long nTextColor = 0;
  std::string cText;
  bool lText = false;
  QLabel* oText = nullptr;
  std::function<void()> bBlock;
  bool lDisable = false;
  bool lOn = false;

 private:
  void showBitmap(int number);
  void installHover();
  void placeCaption();
  int nShown_ = 0;
};

}  // namespace orv::ui
