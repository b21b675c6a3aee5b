#pragma once
// Fitting a sheet table to its texts: the table engine takes its widths and
// heights from the parameters only, so a block whose captions come from the
// language files is measured here with the printer's fonts first.
#include "print/SheetParts.h"
#include "ui/PresentationSpace.h"

namespace orv::print::sheet {

// Widens each column of the table to its widest text, measured with the
// fonts the table engine will draw in. A left-aligned text may run on over
// the empty cells that follow it in its row. Where the table would then be
// wider than room, the widest columns narrow and a text wider than its
// column breaks onto more lines: at a blank, after a hyphen, else between
// syllables with a hyphen added; its row grows to hold the lines. The
// entries are appended to the table's formats and the broken texts replace
// its cells. The space's font is left as it was. Returns by how much the
// table got taller.
double fitTable(SheetTable& table, ui::PresentationSpace& space, double room);

}  // namespace orv::print::sheet
