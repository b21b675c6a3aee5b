// A planted decision of its own.
bool sql() { return config::storageMode("MEROVANT") == config::StorageMode::Sql; }
