#pragma once
// The configured ZUW information page and the designed state each order's
// page starts from.
#include <string>
#include <vector>

#include "ui/Geometry.h"

class QWidget;

namespace orv::windows::information {

class InformationPage;
class _INFOINDZUW;

// A page's labels as designed: place, size, caption and visibility,
// recorded when the page is made, so that each order starts from them and
// the arrangement of the order before never shows through.
struct PageDesign {
  struct Item {
    QWidget* control;
    ui::Pos pos;
    ui::Size size;
    std::string caption;
    bool shown;
  };
  std::vector<Item> items;
};
PageDesign designOf(const InformationPage& page);
void restore(const PageDesign& design);

// The code lists of a configured ZUW type, keys and texts by position.
struct ZuwCodes {
  std::vector<std::string> aCorrKey, aCorrText, aDesignKey, aDesignText, aDomEyeKey, aDomEyeText;
};
// The configured arrangement ([type] SHIFTFIELDS YES): the rows of [type]
// PARAMETER placed in two columns of eight with their configured captions,
// the headings only over a right and left pair, the rows the list does not
// name hidden. type: the individual record's type.
ZuwCodes shiftFieldsZUW(_INFOINDZUW& page, const std::string& type);
}  // namespace orv::windows::information
