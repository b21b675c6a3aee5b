#pragma once
// The German and English language files as a first start writes them, for
// the save's boxes in the words the user reads.
#include <gtest/gtest.h>

#include <filesystem>

#include "config/DefaultSettings.h"

namespace orv::order::flow::test {

inline void writeShippedLanguages(const std::filesystem::path& folder) {
  namespace fs = std::filesystem;
  const fs::path shipped = folder / "shipped";
  ASSERT_TRUE(config::writeDefaultSettings(shipped));
  for (const char* name : {"LANG_de.INI", "LANG_en.INI"})
    fs::copy_file(shipped / name, folder / name, fs::copy_options::overwrite_existing);
  fs::remove_all(shipped);
}

}  // namespace orv::order::flow::test
