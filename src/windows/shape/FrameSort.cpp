// The list's sort by a column heading (the database sorts in paging mode,
// otherwise the shown rows are sorted in memory with their parallel lists)
// and the model search of the shown rows.
#include <algorithm>

#include "platform/Text.h"
#include "ui/Text.h"
#include "ui/browse/XG_ArrBrowse.h"
#include "util/Arrays.h"
#include "windows/shape/Frame.h"

namespace orv::windows::shape {

namespace {

template <class List>
void reorder(List& list, const std::vector<double>& from) {
  // A list that is not parallel to the rows is left alone rather than mixed.
  if (list.size() != from.size()) return;
  const List before = list;
  for (std::size_t i = 0; i < from.size(); ++i) list[i] = before[static_cast<std::size_t>(from[i]) - 1];
}

}  // namespace

std::string sortClause(std::string_view entry, std::string_view direction) {
  const std::string word = direction == "D" ? "desc" : "asc";
  std::string clause = " order by " + std::string(entry) + " " + word;
  for (std::size_t at = clause.find("#TYPE#"); at != std::string::npos; at = clause.find("#TYPE#", at))
    clause.replace(at, 6, word);
  return clause;
}

void Frame::setSort(int column) {
  if (aFrameB.size() < 2) {
    if (oBrow) oBrow->refreshAll();
    return;
  }
  if (column >= 1 && column <= 6) {
    if (column == nSort) {
      cSort = cSort == "D" ? "A" : "D";
    } else {
      nSort = column;
      cSort = "A";
    }
  }
  if (lPaging) {
    cStmtSort = sortClause(aSortArr[static_cast<std::size_t>(nSort - 1)], cSort);
    fillBrowserNew("SORT");
    return;
  }
  const bool down = cSort == "D";
  std::vector<util::SortKey> keys;
  if (nSort == 1)
    keys = {{1, down}, {2, down}};
  else if (nSort == 2)
    keys = {{2, down}, {1, down}};
  else
    keys = {{static_cast<std::size_t>(nSort), down}, {1, down}, {2, down}};
  platform::Array table;
  table.reserve(aFrameB.size());
  for (const ui::browse::Row& row : aFrameB) table.push_back(platform::Value::newArray(row));
  std::vector<double> from;
  if (!util::ASORTALL(table, keys, &from) || from.size() != aFrameB.size()) return;
  for (std::size_t i = 0; i < table.size(); ++i) aFrameB[i] = *table[i].array();
  reorder(aMatB, from);
  reorder(aRecNoB, from);
  reorder(aSuppB, from);
  reorder(aKeyB, from);
  ui::setCaption(ModelNumber, "");
  if (!oBrow) return;
  // The marked frame stays marked where it went, so the one drawn is the one taken.
  const int marked = oBrow->nPointer;
  oBrow->aData = aFrameB;
  const auto at = std::find(from.begin(), from.end(), static_cast<double>(marked));
  oBrow->refreshAll();
  if (at != from.end()) oBrow->setCursor(static_cast<int>(at - from.begin()) + 1, oBrow->colPos());
  setData();
}

void Frame::searchModel() {
  const std::string wanted = platform::upper(platform::allTrim(ui::caption(ModelNumber)));
  for (std::size_t i = 0; i < aFrameB.size(); ++i) {
    const ui::browse::Row& row = aFrameB[i];
    if (row.size() < 2) continue;
    if (!platform::containsText(platform::upper(platform::allTrim(row[1].text())), wanted,
                                platform::EmptyNeedle::Contained))
      continue;
    if (oBrow) oBrow->setCursor(static_cast<int>(i) + 1, oBrow->colPos());
    setData();
    return;
  }
}

}  // namespace orv::windows::shape
