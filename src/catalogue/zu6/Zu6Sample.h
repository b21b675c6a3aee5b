#pragma once
// The sample catalogue of a made-up supplier, built into the program so that
// a new installation has lens types to order from.
#include <memory>
#include <string>
#include <vector>

#include "config/DefaultSettings.h"

namespace orv::config {
class TIniFile;
}
namespace orv::data {
class SQL_Connection;
}

namespace orv::catalogue::zu6::sample {

using EmbeddedFile = config::defaults::EmbeddedFile;

// The catalogue's ZU6 files as they stand in the sources.
const std::vector<EmbeddedFile>& files();

// The supplier code the sample's head names.
inline constexpr const char* kSupplier = "LUM";

// Imports the sample into the ZU6 tables, which the caller has closed, even
// when pub().aPubSupp does not list the sample's supplier (the list is left as
// it was). False, logged, when the import did not finish.
bool importSampleCatalogue();

// The same into the zu6_ SQL tables on the connection (the program's when
// none), in the import's transactions and without its messages.
bool importSampleCatalogueSql(std::shared_ptr<data::SQL_Connection> conn = nullptr);

// Whether the zu6_ SQL tables on the connection hold any lens type.
bool sqlCatalogueHasLensTypes(const std::shared_ptr<data::SQL_Connection>& conn);

}  // namespace orv::catalogue::zu6::sample
