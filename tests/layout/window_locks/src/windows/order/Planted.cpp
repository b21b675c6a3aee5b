#include "tables/DbfTables.h"
void giveBack(orv::data::DBF_Table* head, long record) { head->unlock(record); }
bool take(orv::data::DBF_Table& head) { return head.tryLock(3); }
orv::data::DBF_Table* head(bool a) { return orv::tables::dbfTable(a ? "OrdHeadArch" : "OrdHead"); }
