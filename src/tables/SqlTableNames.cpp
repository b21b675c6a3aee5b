#include "tables/SqlTableNames.h"

namespace orv::tables {

std::vector<SqlTableName> SET_SQL_TABLE() {
  // The base-curve table of the registry has no entry here.
  return {{"LENSTYPE", "SALES_LENSTYPE"},
          {"LENSRANGE", "SALES_LENSRANGE"},
          {"LENSPRICE", "SALES_LENSPRICE"},
          {"LENSGEO", "SALES_LENSGEO"},
          {"OPTION", "SALES_OPTION"},
          {"OPTPRICE", "SALES_OPTPRICE"},
          {"COLOR", "SALES_COLOR"},
          {"COMBI", "SALES_COMBINATION"},
          {"HEAD", ""},
          {"INFO", "SALES_INFORMATION"},
          {"EXT", "SALES_EXTENSION"},
          {"TRANS", "SALES_TRANSLATION"},
          {"PRODFRAME", "SALES_FRAME"},
          {"PACKAGE", "SALES_PACKAGE"},
          {"ORDHEAD", ""},
          {"ORDPROP", ""},
          {"ORDCOMP", ""},
          {"ORDSHAPE", ""},
          {"ORDSTATUS", ""},
          {"FRAME", ""},
          {"CUSTOMER", "SALES_CUSTOMER"}};
}

}  // namespace orv::tables
