#pragma once
// One supplier's rows of a ZU6 catalogue table: removed before an import
// loads the new ones, and the price tables written back as ZU6 text files.
//
// A partial update of edition QOD for supplier "QO" keeps the rows of
// products the delivery lacks: "SPECIAL" marks them as left over, a later
// "KEEP" keeps only the marked ones. Every other import replaces all of the
// supplier's rows. The tables are open for exclusive use (packing needs it).
#include <string>
#include <vector>

#include "catalogue/Zu6Dictionary.h"
#include "data/dbf/DBF_Table.h"
#include "platform/runtime/Value.h"

namespace orv::catalogue::zu6 {

// Trimmed codes of the delivered files, filled for a "SPECIAL" update only.
struct Zu6DeliveredCodes {
  std::vector<std::string> lensCodes;
  std::vector<std::string> optionCodes;
  std::vector<std::string> colourCodes;
};

// Removes the supplier's rows (the code padded to three characters), then
// appends one row per record: value j into the stored column of field j and
// the code, as passed, into SUPPCODE. Values beyond the field list are not
// stored. False when a row could not be written.
bool FILL_ARRAY_DBF(data::DBF_Table& table, const platform::Array& records, const Zu6Fields& fields,
                    const std::string& supplier, const Zu6DeliveredCodes& codes = {});

// The removal variants: rows whose field equals the value exactly (as
// stored, so an unpadded code finds no padded row) are judged, the table is
// packed afterwards. The alias of the table decides which marks apply.
void DELETERECORDS(data::DBF_Table& table, const std::string& field, const std::string& value);
void DELETERECORDSQOD(data::DBF_Table& table, const std::string& field, const std::string& value);
void DELETERECORDSSPECIAL(data::DBF_Table& table, const std::string& field, const std::string& value,
                          const Zu6DeliveredCodes& codes);

// Writes every row of the table as one fixed-width line of the fields (CR LF
// after each, the file in the ANSI code page). False when the file could
// not be written.
bool FILL_DBF_FILE(data::DBF_Table& table, const std::string& file, const Zu6Fields& fields);

}  // namespace orv::catalogue::zu6
