#pragma once
// The read-only order view below the order list. Until the view itself is
// built it shows nothing: it keeps the orders it was asked to show, so the
// list can be followed.
#include <QWidget>
#include <string>
#include <vector>

#include "ui/Geometry.h"

namespace orv::windows::information {

class Information : public QWidget {
 public:
  explicit Information(QWidget* parent = nullptr);

  // Shows the order of that number, from the archive tables when lArchive.
  void showOrder(const std::string& cNumber, bool lArchive);

  // The price column chosen in the view.
  int nPrice = 1;

  struct Shown {
    std::string cNumber;
    bool lArchive = false;
    bool operator==(const Shown&) const = default;
  };
  // Every request, oldest first.
  std::vector<Shown> aShown;
};

}  // namespace orv::windows::information
