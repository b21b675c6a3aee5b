#pragma once
// The layouts an imported order file can have (IMPORTTYPE of the interface
// section), each with its typed reader; the import finds them by name.

namespace orv::transfer {

// Puts each layout's reader and the EDIFACT cutter into the import; the
// program does so at start, before any import runs.
void registerImportFileReaders();

}  // namespace orv::transfer
