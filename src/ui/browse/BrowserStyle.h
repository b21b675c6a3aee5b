#pragma once
// The two looks of an array browse from SHELL.INI [BROWSER] STYLE: the
// presentation list of the browse, the template of its columns, and whether
// the block look is in force.
#include "ui/browse/BrowseTypes.h"

class QWidget;

namespace orv::ui::browse {

void GETBROWSERSTYLE(QWidget* host, PresList& browseList, PresList& columnList, bool& block);

}  // namespace orv::ui::browse
