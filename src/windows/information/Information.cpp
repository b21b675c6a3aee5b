#include "windows/information/Information.h"

namespace orv::windows::information {

Information::Information(QWidget* parent) : QWidget(parent) { setObjectName("oInfo"); }

void Information::showOrder(const std::string& cNumber, bool lArchive) {
  aShown.push_back({cNumber, lArchive});
}

}  // namespace orv::windows::information
