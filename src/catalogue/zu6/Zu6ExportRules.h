#pragma once
// The sales rows a ZU6 export selected, turned into the records of its files:
// product-list texts, range diameters and forms, colour groups, lens
// geometry, extension records for individual lenses and filters, prices.
#include <functional>
#include <string>

#include "catalogue/zu6/Zu6ExportFiles.h"

namespace orv::catalogue::zu6 {

// Rows as the export selects them. Lens types: the sales_lenstype columns
// SuppCode to Res5, then Special (real or empty); options and ranges: every
// column of their table; in list mode lens types and options are followed
// by the fourteen product-list columns (the list's Descr second to last).
// Combinations: supplier, lens code, delivery, three option codes, colour.
struct Zu6ExportRows {
  data::RecordRows lensTypes, ranges, combinations, options, geometry, lensPrices, optionPrices;
};

struct Zu6ExportSwitches {
  bool listMode = false;
  bool colourGroups = true;
  bool prices = false;
  bool combiInPlace = false;  // convert the combination rows where they stand
  bool special = false;       // the lens types carry a Special memo
};

struct Zu6ExportRecords {
  Zu6CellRows lensTypes, ranges, prices, geometry, options, colours, combinations, optionPrices, extensions;
};

// The layout (field list) of a record kind in the base dictionary.
const Zu6Fields& zu6ExportLayout(Zu6Record record);

// Converts the rows (the combination rows in place when asked) and applies
// the rules in their order; each phase shows its text through status.
Zu6ExportRecords buildZu6ExportRecords(Zu6ExportRows& rows, const Zu6ExportSwitches& switches,
                                       const std::function<void(const std::string&)>& status = {});

}  // namespace orv::catalogue::zu6
