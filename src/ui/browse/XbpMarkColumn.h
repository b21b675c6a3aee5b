#pragma once
// A column of an array browse: heading, width, alignment and data callback,
// cell colours per visible line, and the cursor and mark colouring that
// replaces the toolkit's own highlight of the cursor row.
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "ui/browse/BrowseTypes.h"

namespace orv::ui::browse {

class XG_ArrBrowse;

class XbpMarkColumn {
 public:
  XbpMarkColumn(XG_ArrBrowse* browse, PresList pres);
  ~XbpMarkColumn();

  // Chooses the highlight colours (unless set before) and binds the browse.
  XbpMarkColumn& Create();
  // The cursor comes onto (flag true) or leaves (false) visible line nRowPos.
  void HiliteRow(int nRowPos, bool highlight);
  // The line's colours of its record alone: marked, its own colour pair, or none.
  void paintRecord(int line, int record);
  XbpMarkColumn& destroy();

  std::optional<long> nHiliteFGcolorRow;
  std::optional<long> nHiliteBGcolorRow;
  bool lEnable = true;

  // Column settings.
  std::function<platform::Value()> dataLink;  // the cell of the cursor row
  int dataIndex = 1;                          // element of a row the column shows
  std::function<platform::Value(const platform::Value&)> colorBlock;
  int type = 1;  // 2: cells hold bitmaps
  PresList pres;
  PresList headingPres;
  PresList footingPres;
  std::string heading() const;
  std::string footing() const;
  int width() const;
  // The width the presentation list gives, also nought; none when it gives none.
  std::optional<int> givenWidth() const;
  int alignment() const;  // 4 left, 5 centred, 6 right
  void setHeading(const std::string& text);

  // Cell colours of the data area by visible line: none is the default.
  struct CellColor {
    std::optional<long> fg, bg;
  };
  void setCellColor(int line, std::optional<long> fg, std::optional<long> bg);
  std::optional<CellColor> cellColor(int line) const;
  void clearCellColors() { colors_.clear(); }
  // The data colours of the presentation list (101, 102), if given.
  std::optional<long> dataFg() const;
  std::optional<long> dataBg() const;

  XG_ArrBrowse* oBrowse = nullptr;

 private:
  void paint(int line, std::optional<long> fg, std::optional<long> bg);
  XG_ArrBrowse* owner_;
  std::map<int, CellColor> colors_;
};

}  // namespace orv::ui::browse
