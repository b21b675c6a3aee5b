#pragma once
// A progress bar on the designed line frame: a pink bar over the background
// whose length is a share of the width, and optionally a blue text over its
// middle.
#include <optional>
#include <string>

#include "ui/controls/XG_DesignLineFrame.h"

namespace orv::ui {

class XG_DesignPercentView : public XG_DesignLineFrame {
  Q_OBJECT
 public:
  XG_DesignPercentView(QWidget* parent, ui::Pos pos, ui::Size size, bool visible = true);

  // No text given: none is drawn (an earlier one goes).
  XG_DesignPercentView& setPercent(double percent, std::optional<std::string> text = std::nullopt);
  // value / max as a percentage, without text; a maximum of 0 shows 0 %.
  XG_DesignPercentView& setValue(double value, double max);

  double nPercent = 0;
  std::optional<std::string> cText;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  bool drawing_ = false;  // nothing is drawn before the first percentage
};

}  // namespace orv::ui
