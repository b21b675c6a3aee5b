#pragma once
// The update information window: a text of marked lines from the maker's
// server (what a new program or catalogue brings), laid out line by line,
// with the bar "UPDATEINFO" of a decline (oB_UpdateInfo01) and an accept
// button (oB_UpdateInfo02).
//
// Text: lines at CR LF, empty ones dropped. The first gives the width from
// its fourth character; "H1" the heading, "H2" a sub-heading (50 pixels),
// "NP" a point with a bullet and "NL" a further line of it (24 pixels
// each); other lines, and lines shorter than two characters, are skipped.
// The window is no narrower than 300 pixels and no wider or higher than the
// desktop; a taller text scrolls.
#include <string>
#include <string_view>
#include <vector>

#include "windows/update/_UPDATEINFO.h"

namespace orv::platform {
class FunctionRegistry;
}

namespace orv::windows::update {

// What a text lays out, in the text's own coordinates (y upward from the
// bottom of a text height high).
struct InfoLayout {
  struct Line {
    enum Kind { SubHeading, Point, FurtherLine } kind;
    int y;
    std::string text;
  };
  int width = 0;
  int height = 140;
  std::string heading;
  std::vector<Line> lines;
};
InfoLayout layoutInfoText(std::string_view text, std::string_view title = {});

// The window's outer size for a text's size: the limits above, and room for
// the two buttons of the bar.
ui::Size infoWindowSize(int width, int height);

class UpdateInfo : public _UPDATEINFO {
  Q_OBJECT
 public:
  UpdateInfo(QWidget* owner, const InfoLayout& layout);
  // The bar, the hidden buttons and the lines of the text.
  UpdateInfo& create(bool hideDecline, bool hideAccept);

  InfoLayout oLayout;
  bool lRet = true;
};

// Shows the text modal and answers false when the decline button ended the
// window, true for the accept button or a close. owner: none means the
// application window. title: replaces the heading of an "H1" line.
bool SHOWINFORMATION(QWidget* owner, bool hideDecline, std::string_view text, bool hideAccept = false,
                     std::string_view title = {});
// "PROG" or "PROD": the stored information file of the program or the
// catalogue as information only; message 10360 when it is missing. True.
bool SHOWUPDATEINFO(std::string_view kind);

void registerUpdateWindowFunctions(platform::FunctionRegistry& r);

}  // namespace orv::windows::update
