#pragma once
// Stored orders found by one of their numbers: the host number ("H"), the
// external number ("X"), the order number ("E"), a side's number ("S"), or
// on installations of type KVB the tray code ("T").
#include <string>

#include "data/RecordValue.h"
#include "data/sql/SqlBound.h"

namespace orv::data {
class SQL_Select;
}

namespace orv::tables {

// The query of a number kind; empty for a kind that runs none. The columns
// are OrdNumb, Status, OrdNumbH, ProcFlag, OrdType, OrdCat.
data::SqlBound orderLookupStatement(const std::string& cNumber, const std::string& cKind, bool lArchive,
                                    const std::string& cType, const std::string& cBranch);

// The matching header rows (type and branch from section CONFIGURATION of
// "MEROVANT.INI"), read by the select object; no match gives no rows.
data::RecordRows SQL_CHECKORDER(data::SQL_Select& oSelect, const std::string& cNumber,
                                const std::string& cKind = "H", bool lArchive = false);

}  // namespace orv::tables
