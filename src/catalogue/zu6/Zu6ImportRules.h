#pragma once
// The first rules after a ZU6 catalogue is loaded into the DBF tables:
// product-group numbering, the order-option, code-substitution, group and
// range-value extension rows, and the lens-type flags of the check mode
// "VAR" and of supplier XUH. They read the catalogue in memory and write to
// the extension and lens-type tables, which the import holds exclusively.
#include <functional>
#include <string>

#include "catalogue/Zu6Set.h"
#include "data/dbf/DBF_Table.h"

namespace orv::catalogue::zu6 {

struct Zu6RuleInput {
  Zu6Set* set = nullptr;  // product groups and extensions are completed in place
  std::string supplier;   // trimmed manufacturer code
  std::string dpt100 = "DPT100";
  std::string dpt125 = "DPT125";
  std::string check;                            // PRODUCT/CHECK
  std::function<void(long textNumber)> status;  // the text followed by " ..."
  // For the supplier blocks:
  bool extension = false;                             // the catalogue delivered its extension records
  bool zuwOrderOptions = false;                       // PRODUCT/ZUW_OO
  bool filterDesc = true;                             // PRODUCT/FILTERDESC
  std::function<void(const std::string& line)> show;  // a status line as given
};

// Lens-type rows are changed only where they belong to the supplier being
// imported: another supplier's lens of the same code keeps its flags.
void applyZu6RulesI(const Zu6RuleInput& in, data::DBF_Table& lenstype, data::DBF_Table& ext);

// The supplier blocks that follow: individual types, design and brand
// letters and value lists, most of them for one supplier only. Also here
// only the imported supplier's lens types change.
void applyZu6SupplierRules(const Zu6RuleInput& in, data::DBF_Table& lenstype, data::DBF_Table& ext);

}  // namespace orv::catalogue::zu6
