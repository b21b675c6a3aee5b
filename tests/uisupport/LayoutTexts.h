#pragma once
// The text numbers of layout tables that a shipped language file lacks or
// leaves empty, as "LANG_de.INI 27": what a window would show as "L_27".
#include <cstdio>
#include <string>
#include <vector>

#include "config/DefaultSettings.h"
#include "ui/LayoutTable.h"

namespace orv::test {

inline std::vector<std::string> missingTexts(const std::vector<ui::LayoutTable>& tables) {
  std::vector<std::string> out;
  std::vector<int> numbers;
  for (const ui::LayoutTable& t : tables)
    for (const ui::ControlRow& r : t)
      for (int n : r.caption.numbers()) numbers.push_back(n);
  for (const char* file : {"LANG_de.INI", "LANG_en.INI"}) {
    std::string text;
    for (const auto& f : config::defaults::files())
      if (f.name == file) text = std::string(f.bytes);
    if (text.empty()) out.push_back(std::string(file) + " is not shipped");
    for (int n : numbers) {
      char key[16];
      std::snprintf(key, sizeof key, "\n%07d=", n);
      const size_t at = text.find(key);
      if (at == std::string::npos || text.compare(at + 9, 1, "\r") == 0)
        out.push_back(std::string(file) + " " + std::to_string(n));
    }
  }
  return out;
}

}  // namespace orv::test
