#pragma once
// The status change dialog of the order list: the marked orders or all
// listed ones go through one of five fixed transitions.
#include <string>
#include <string_view>
#include <vector>

#include "windows/orderlist/_ChangeStatus.h"

namespace orv::ui {
class VQ_Controlbar;
}
namespace orv::order {
class OrderStorage;
}

namespace orv::windows::orderlist {

struct StatusTransition {
  std::string_view button;    // the radio button that chooses it; empty: the last row
  std::string_view accepted;  // current statuses, ";"-separated
  std::string_view newStatus;
};
// In the order they are tested; the last one applies when no other does.
extern const StatusTransition kStatusTransitions[5];

// Whether a stored status (trimmed) is one the accepted list names. An
// empty status never qualifies.
bool statusQualifies(std::string_view stored, std::string_view accepted);

// The outcome message of one run.
std::string statusOutcome(int changes, bool failure);

class ChangeStatus : public _ChangeStatus {
 public:
  explicit ChangeStatus(QWidget* owner = nullptr, ui::Pos pos = {386, 166}, ui::Size size = {436, 349},
                        bool visible = false);
  ChangeStatus& create();
  // True when at least one order changed; shows the outcome first.
  bool setStatus();
  // The transition the radio buttons choose now.
  const StatusTransition& chosenTransition() const;

  ui::VQ_Controlbar* oControl = nullptr;
  // Of the list, one per row: record numbers, stored statuses and the order
  // numbers the rows stood for when the dialog opened.
  std::vector<double> aRecNo;
  std::vector<int> aMark;  // 1-based rows
  std::vector<std::string> aStat;
  std::vector<std::string> aNumber;
  // Where the list's orders are kept; the DBF order tables when not given.
  const orv::order::OrderStorage* storage = nullptr;
};

}  // namespace orv::windows::orderlist
