#include "util/sql/FrameSuppliers.h"

#include "config/TIniFile.h"
#include "data/sql/SQL_Select.h"
#include "platform/Pub.h"
#include "platform/Text.h"
#include "platform/runtime/FunctionRegistry.h"

namespace orv::util::sql {
using data::RecordRow;
using data::SQL_Select;

using config::IniItem;
using config::TIniFile;

namespace {

std::vector<std::pair<std::string, std::string>> itemsOf(const TIniFile* ini) {
  std::vector<std::pair<std::string, std::string>> out;
  if (!ini) return out;
  for (const IniItem& item : ini->getItems("FSUPPLIER", "ITEM", ";", 2))
    out.emplace_back(item.value, item.caption.value_or(""));
  return out;
}

}  // namespace

std::vector<std::pair<std::string, std::string>> LOADFSUPPLIER(
    const std::shared_ptr<TIniFile>& inventoryIni) {
  std::vector<std::pair<std::string, std::string>> list;
  const PubValues& p = pub();
  if (p.oTableIni && p.oTableIni->getLogical("INVENTORY_SUPPLIER", "TABLE", false)) {
    SQL_Select select;
    for (const RecordRow& row :
         select.fetchArray("SELECT Supplier, NameSh1 FROM inventory_supplier WHERE RecType = 'F'"))
      if (row.size() >= 2) list.emplace_back(row[0].text(), platform::allTrim(row[1].text()));
    select.destroy();
  }
  if (list.empty()) list = itemsOf(p.oSalesIni.get());
  if (list.empty()) list = itemsOf(inventoryIni.get());
  return list;
}

void registerFrameSupplierFunctions(platform::FunctionRegistry& r) {
  r.bind("LOADFSUPPLIER", [] { return LOADFSUPPLIER(); });
}

}  // namespace orv::util::sql
