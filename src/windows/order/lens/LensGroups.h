#pragma once
// The control groups the lens page changes at one time: each row names its
// members (page controls by name), the action and, for a shift, the offset.
// The layout tables are applied by the supplier design; the field-state
// table states which panel groups setFields switches by the window's mode.
#include <string_view>
#include <vector>

#include "ui/Geometry.h"
#include "windows/order/lens/LensPanelActions.h"

namespace orv::windows::order::lens {

struct GroupRow {
  std::vector<const char*> members;
  GroupAction action;
  ui::Pos offset{};
};

// The rows of one layout branch, in the order of application: "CLEANHARD"
// (the clean/hard compaction), "ZEQ", "KIW", "XOK", "JQX", "SQLCUSTOMER".
const std::vector<GroupRow>& layoutGroups(std::string_view branch);

// setFields' panel groups: members, and when they take part ("" always,
// else the panel codes that leave them out, the product checks that add
// them, and whether they are order-type controls of SQL sales installations).
struct FieldStateGroup {
  std::vector<const char*> members;
  std::vector<const char*> notOnPanels;
  const char* onlyForCheck = "";  // a list the product check is in, "" for all
  bool salesType = false;
};
const std::vector<FieldStateGroup>& fieldStateGroups();

}  // namespace orv::windows::order::lens
