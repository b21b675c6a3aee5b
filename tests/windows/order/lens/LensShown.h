#pragma once
// What the lens page leaves behind that a test can see, in place of the
// calls it makes: each refresh of the lens lists writes its steps to
// "START.LOG", and the option refresh of a side withdraws the add-ons its
// product lacks.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/Paths.h"
#include "platform/Pub.h"
#include "windows/order/lens/Lens.h"

namespace orv::windows::order::test {

// While alive, the page's steps go to a fresh "START.LOG".
class RefreshLog {
 public:
  RefreshLog() : saved(orv::pub().lPubStartLog) {
    orv::pub().lPubStartLog = true;
    forget();
  }
  ~RefreshLog() { orv::pub().lPubStartLog = saved; }
  RefreshLog(const RefreshLog&) = delete;
  RefreshLog& operator=(const RefreshLog&) = delete;

  void forget() const {
    std::error_code ignored;
    std::filesystem::remove(platform::hostPath("START.LOG"), ignored);
  }

  // The lens-list refreshes the log shows, in order: "fillLensInfo" for
  // both sides, "fillLensInfo R" or "fillLensInfo L" for one.
  std::vector<std::string> refreshes() const { return read(); }
  long count() const { return static_cast<long>(refreshes().size()); }
  // The same from the file as it stands, whoever switched the log on.
  static std::vector<std::string> read() {
    std::ifstream in(platform::hostPath("START.LOG"), std::ios::binary);
    std::vector<std::string> out;
    std::string line;
    bool open = false, right = false, left = false;
    while (std::getline(in, line)) {
      if (line.find(" LENS: set addition, stock ") != std::string::npos) {
        open = true;
        right = left = false;
      }
      if (!open) continue;
      if (line.find(" LENS: getLensMTB_R ") != std::string::npos) right = true;
      if (line.find(" LENS: getLensMTB_L ") != std::string::npos) left = true;
      if (line.find(" LENS: end filllensinfo") != std::string::npos) {
        out.push_back(right == left ? "fillLensInfo" : right ? "fillLensInfo R" : "fillLensInfo L");
        open = false;
      }
    }
    return out;
  }

 private:
  bool saved;
};

// A side's add-on 3 box ticked and enabled: the side's option refresh
// withdraws it, as its product (or none) offers no add-on 3.
inline void armOptionRefresh(Lens& p, const std::string& side) {
  ui::XG_DesignCheckBox* box = side == "R" ? p.lAddOn3R : p.lAddOn3L;
  box->enable();
  box->setData(true);
}
inline bool optionsRefreshed(const Lens& p, const std::string& side) {
  const ui::XG_DesignCheckBox* box = side == "R" ? p.lAddOn3R : p.lAddOn3L;
  return !box->getData() && !box->isenabled();
}

}  // namespace orv::windows::order::test
