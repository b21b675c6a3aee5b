// Golden cases of the ZU6 layouts: each folder of cases/ holds input/ (a set
// of catalogue files, and a MEROVANT.INI when the case needs settings) and
// expected/ (fields.txt, the fields read; a file of the set where writing it
// back differs from the input, else the input's own bytes are expected).
// The set is read as an importer reads it: version and frame layout from the
// settings, the 6.9.1 conversion applied. A case is a whole set with its
// settings, so the folders hold input/ and expected/ rather than the single
// files of the Golden.h walker; the comparison is the kit's (a mismatch leaves
// the actual output under build/golden-actual/).
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <sstream>

#include "catalogue/Zu6Line.h"
#include "catalogue/Zu6Set.h"
#include "config/TIniFile.h"
#include "platform/CodePage.h"
#include "platform/Number.h"
#include "platform/Pub.h"
#include "platform/Text.h"
#include "support/Golden.h"
#include "support/TempDir.h"

namespace orv::catalogue {
using config::TIniFile;

namespace {

namespace fs = std::filesystem;

const fs::path kCases = ORV_CATALOGUE_CASES;

// Printable ASCII as it is; every other byte, quotes and backslashes as \xNN.
std::string shown(std::string_view text) {
  std::string out = "\"";
  for (unsigned char c : text) {
    if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\') {
      out += static_cast<char>(c);
    } else {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02X", c);
      out += buf;
    }
  }
  return out + "\"";
}

std::string dump(const Zu6Set& set, std::string_view version) {
  std::ostringstream out;
  out << "version " << shown(version) << " layout " << (set.layout == Zu6Layout::V610 ? "6.10" : "base")
      << "\n";
  for (const Zu6HeaderEntry& h : set.header)
    if (!platform::trimRight(h.value).empty())
      out << "header " << shown(h.label) << ' ' << platform::trimRight(h.name) << ' '
          << shown(platform::trimRight(h.value)) << "\n";
  for (size_t i = 0; i < set.files.size(); ++i) {
    if (!set.present[i]) continue;
    const Zu6FileEntry& e = set.files[i];
    out << e.fileName << ": " << set.rows[i].size() << " records\n";
    for (size_t r = 0; r < set.rows[i].size(); ++r) {
      const platform::Array& row = *set.rows[i][r].array();
      for (size_t f = 0; f < e.fields.size(); ++f) {
        out << "  " << r + 1 << ' ' << e.fields[f].name << ' ';
        if (row[f].isNumber())
          out << platform::allTrim(platform::numberToText(row[f].number()));
        else
          out << shown(row[f].text());
        out << "\n";
      }
    }
  }
  return out.str();
}

class Zu6Golden : public ::testing::TestWithParam<std::string> {};

TEST_P(Zu6Golden, ReadsTheFieldsAndWritesTheSameBytes) {
  const fs::path dir = kCases / GetParam();
  // A copy: the settings object may touch its file, the source tree stays as it is.
  test::TempDir work;
  fs::copy(dir / "input", work.path(), fs::copy_options::recursive);
  test::ScopedCwd cwd(work.path());
  ScopedPub pubValues;
  pubValues->oLensIni = std::make_shared<TIniFile>("MEROVANT.INI");
  const std::string version = pubValues->oLensIni->GetString("PRODUCT", "VERS", "6.9.3");

  Zu6Set set = readZu6Set(work.path(), version, zu6FrameSettingsFromIni());
  convertZu6From691(set);
  EXPECT_TRUE(test::matchesGolden(dump(set, version), dir / "expected" / "fields.txt"));

  for (size_t i = 0; i < set.files.size(); ++i) {
    if (!set.present[i]) continue;
    const Zu6FileEntry& e = set.files[i];
    fs::path expected = dir / "expected" / e.fileName;
    if (!fs::exists(expected)) {
      for (const auto& f : fs::directory_iterator(dir / "input"))
        if (platform::upper(f.path().filename().string()) == e.fileName) expected = f.path();
    }
    EXPECT_TRUE(test::matchesGolden(platform::oemToAnsi(writeZu6Text(set.rows[i], e.fields)), expected));
  }
}

std::vector<std::string> cases() {
  std::vector<std::string> out;
  for (const auto& entry : fs::directory_iterator(kCases))
    if (entry.is_directory()) out.push_back(entry.path().filename().string());
  std::sort(out.begin(), out.end());
  return out;
}

INSTANTIATE_TEST_SUITE_P(Cases, Zu6Golden, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                           std::string name = info.param;
                           std::replace_if(
                               name.begin(), name.end(),
                               [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
                           return name;
                         });

}  // namespace
}  // namespace orv::catalogue
