// The one place that may read the key.
const char* key = "DATAACCESS";
StorageMode storageFor() { return storageMode("MEROVANT"); }
