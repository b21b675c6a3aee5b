#pragma once
// Layout of the price information page: its 85 controls, made from the table
// in _INFOPRICE.cpp and bound to the members below by name.
#include <QLabel>

#include "ui/controls/XG_DesignComboBox.h"
#include "windows/information/layouts/InformationPage.h"

// The members in creation order: type and name.
#define ORV_INFOPRICE_CONTROLS(X)         \
  X(QLabel, PROD1R)                       \
  X(QLabel, PROD2R)                       \
  X(QLabel, PROD3R)                       \
  X(QLabel, PROD4R)                       \
  X(QLabel, PROD5R)                       \
  X(QLabel, PRICE1R1)                     \
  X(QLabel, PRICE2R1)                     \
  X(QLabel, PRICE3R1)                     \
  X(QLabel, PRICE4R1)                     \
  X(QLabel, PRICE5R1)                     \
  X(QLabel, PRICE1R2)                     \
  X(QLabel, PRICE2R2)                     \
  X(QLabel, PRICE3R2)                     \
  X(QLabel, PRICE4R2)                     \
  X(QLabel, PRICE5R2)                     \
  X(QLabel, PROD1L)                       \
  X(QLabel, PROD2L)                       \
  X(QLabel, PROD3L)                       \
  X(QLabel, PROD4L)                       \
  X(QLabel, PROD5L)                       \
  X(QLabel, PRICE1L1)                     \
  X(QLabel, PRICE2L1)                     \
  X(QLabel, PRICE3L1)                     \
  X(QLabel, PRICE4L1)                     \
  X(QLabel, PRICE5L1)                     \
  X(QLabel, PRICE1L2)                     \
  X(QLabel, PRICE2L2)                     \
  X(QLabel, PRICE3L2)                     \
  X(QLabel, PRICE4L2)                     \
  X(QLabel, PRICE5L2)                     \
  X(QLabel, PRODUKTRECHTS)                \
  X(QLabel, LEVEL11)                      \
  X(QLabel, LEVEL21)                      \
  X(QLabel, PRODUKTLINKS)                 \
  X(QLabel, LEVEL12)                      \
  X(QLabel, LEVEL22)                      \
  X(QLabel, PROD6R)                       \
  X(QLabel, PRICE6R1)                     \
  X(QLabel, PRICE6R2)                     \
  X(QLabel, PROD6L)                       \
  X(QLabel, PRICE6L1)                     \
  X(QLabel, PRICE6L2)                     \
  X(QLabel, PROD7R)                       \
  X(QLabel, PROD8R)                       \
  X(QLabel, PROD9R)                       \
  X(QLabel, PROD10R)                      \
  X(QLabel, PROD11R)                      \
  X(QLabel, PRICE7R1)                     \
  X(QLabel, PRICE8R1)                     \
  X(QLabel, PRICE9R1)                     \
  X(QLabel, PRICE10R1)                    \
  X(QLabel, PRICE11R1)                    \
  X(QLabel, PRICE7R2)                     \
  X(QLabel, PRICE8R2)                     \
  X(QLabel, PRICE9R2)                     \
  X(QLabel, PRICE10R2)                    \
  X(QLabel, PRICE11R2)                    \
  X(QLabel, PROD7L)                       \
  X(QLabel, PROD8L)                       \
  X(QLabel, PROD9L)                       \
  X(QLabel, PROD10L)                      \
  X(QLabel, PROD11L)                      \
  X(QLabel, PRICE7L1)                     \
  X(QLabel, PRICE8L1)                     \
  X(QLabel, PRICE9L1)                     \
  X(QLabel, PRICE10L1)                    \
  X(QLabel, PRICE11L1)                    \
  X(QLabel, PRICE7L2)                     \
  X(QLabel, PRICE8L2)                     \
  X(QLabel, PRICE9L2)                     \
  X(QLabel, PRICE10L2)                    \
  X(QLabel, PRICE11L2)                    \
  X(QLabel, PROD12R)                      \
  X(QLabel, PRICE12R1)                    \
  X(QLabel, PRICE12R2)                    \
  X(QLabel, PROD12L)                      \
  X(QLabel, PRICE12L1)                    \
  X(QLabel, PRICE12L2)                    \
  X(QLabel, SUMME)                        \
  X(QLabel, SUM2)                         \
  X(QLabel, SUM1)                         \
  X(ui::XG_DesignComboBox, CBPRICESWITCH) \
  X(QLabel, CPREIS)                       \
  X(QLabel, PRICEFRAME)                   \
  X(QLabel, PRODFRAME)

namespace orv::windows::information {

class _INFOPRICE : public InformationPage {
 public:
  // Without a position {415, 222}, without a size 765 x 430; hidden.
  explicit _INFOPRICE(QWidget* parent = nullptr, ui::Pos pos = {415, 222}, ui::Size size = {765, 430},
                      bool visible = false);

  // The control table, in creation order.
  static ui::LayoutTable controlTable();

  ORV_INFOPRICE_CONTROLS(ORV_LAYOUT_MEMBER)
};

}  // namespace orv::windows::information
