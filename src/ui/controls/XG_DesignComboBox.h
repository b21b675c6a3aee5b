#pragma once
// The designed selection list: a drop-down list (no free text) whose entry
// part is covered by the frame line, a text field and the program's arrow.
// Every entry has a key beside its text (aKey, aItem); callers fill the list
// from an array or from the ITEM keys of a settings section and read and set
// the selection by key.
#include <QComboBox>
#include <QLabel>
#include <QStringList>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/Value.h"
#include "ui/Geometry.h"

namespace orv::config {
class TIniFile;
}

namespace orv::ui {

class XG_DesignComboBox : public QComboBox {
  Q_OBJECT
 public:
  // size: the whole box with its opened list; the entry part is its top.
  XG_DesignComboBox(QWidget* parent, ui::Pos pos, ui::Size size, bool visible = true);

  int addItem(const std::string& text);
  XG_DesignComboBox& Fill(const std::vector<platform::Value>& keys, const std::vector<std::string>& texts,
                          const platform::Value& key = {});
  // Elements {key, text} or single values that are key and text at once;
  // sort "A" or "D" sorts the caller's array in place by key.
  XG_DesignComboBox& FillArray(const platform::Value& array, bool emptyEntry = false,
                               const platform::Value& key = {}, const std::string& sort = "");
  XG_DesignComboBox& FillIni(const config::TIniFile& ini, const std::string& section, bool emptyEntry = false,
                             const std::string& sort = "");
  // Brings the list in line with the array, changing only what differs.
  void UpdateArray(const platform::Value& array, bool emptyEntry = false, const platform::Value& key = {});
  platform::Value getKey() const;
  XG_DesignComboBox& setKey(const platform::Value& key, bool* found = nullptr);
  XG_DesignComboBox& setData(int position);
  XG_DesignComboBox& disable();
  XG_DesignComboBox& enable();
  XG_DesignComboBox& setColorBG(long colour);
  XG_DesignComboBox& resizeEntry(ui::Size size);
  void clear();

  std::vector<platform::Value> aKey;
  std::vector<std::string> aItem;
  QLabel* oStat = nullptr;
  QLabel* oStat2 = nullptr;
  QLabel* oStat3 = nullptr;
  QLabel* oArrow = nullptr;
  int nComboEn = 105;
  int nComboDis = 106;
  long nColBG = 0;
  bool lFrame = true;
  std::optional<long> nFrameCol;

 private:
  // Whether the list holds exactly these entries with these keys.
  bool shows(const std::vector<platform::Value>& keys, const std::vector<std::string>& texts) const;
  QStringList filled_;  // the entries as the last Fill put them in
  void layoutParts();
  void openList(bool focus);
  void showSelected();
};

// The box's itemSelected slot: runs when the user chooses an entry (one
// action per box, a later one replacing an earlier one).
void onItemSelected(XG_DesignComboBox* box, std::function<void()> action);

}  // namespace orv::ui
