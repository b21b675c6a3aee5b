// A production header filled from its order before the lens calculation and
// from the calculation's VCA answer after it.
#include "formats/vca/VCA_Header.h"
#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "platform/Text.h"
#include "production/record/Production_Header.h"

namespace orv::production {

namespace {

// Order numbers and job trays are kept right-aligned in 20 characters.
std::string rightIn20(std::string_view text) {
  const std::string t = platform::allTrim(text);
  return t.size() >= 20 ? t.substr(0, 20) : std::string(20 - t.size(), ' ') + t;
}

bool blank(const std::string& t) { return t.find_first_not_of(' ') == std::string::npos; }

std::string label(const formats::vca::VcaLabelValues& labels, std::string_view name) {
  const formats::vca::LabelValue& v = labels[name];
  return v ? *v : std::string();
}

}  // namespace

Production_Header& Production_Header::setOrder(const order::Order_Header& order, std::string_view supplier) {
  const config::Memofield empty;
  const config::Memofield& memo = order.oMemoSpecial ? *order.oMemoSpecial : empty;
  cOrdNumb = rightIn20(order.cOrdNumb);
  cProdPlan = platform::padR(memo.getString("PROCESS"), 40);
  cJobTray = rightIn20(memo.getString("JOBTRAY"));
  cBranch = order.cBranch;
  if (const std::string branch = memo.getString("BRANCHPROD"); !blank(branch)) cBranch = branch;
  cCribEllOk = memo.getString("CRIBELLOK");
  cCribRndOk = memo.getString("CRIBRNDOK");
  if (std::string block = platform::allTrim(memo.getString("BLKSYS")); !block.empty()) {
    if (block == "EFT") block = "E";
    // The block system is one position; the others belong to other switches
    // and never shift, whatever length the order's code has.
    if (cControl.size() < 10) cControl.resize(10, ' ');
    cControl[5] = block[0];
  }
  if (order.oSideR) oSideR->setOrder(*order.oSideR, supplier);
  if (order.oSideL) oSideL->setOrder(*order.oSideL, supplier);
  return *this;
}

bool Production_Header::SetVCA(const formats::vca::VCA_Header& vca, bool clearFirst, bool refraction) {
  if (clearFirst) {
    clear();
    cOrdNumb = rightIn20(label(vca.labels, "JOB"));
  }
  if (std::string v = label(vca.labels, "CRIBELLOK"); !blank(v)) cCribEllOk = std::move(v);
  if (std::string v = label(vca.labels, "CRIBRNDOK"); !blank(v)) cCribRndOk = std::move(v);
  if (std::string v = label(vca.labels, "VQ_PRODMODE"); !blank(v)) cProdMode = std::move(v);
  // One DLP tag serves both lenses: the left side's value wins.
  for (const auto& side : {vca.oSideR, vca.oSideL})
    if (side)
      if (const std::string v = label(side->labels, "VQ_DLP1"); !blank(v)) oMemoSpecial->setString("DLP", v);
  if (vca.oSideR) oSideR->SetVCA(vca, *vca.oSideR, refraction);
  if (vca.oSideL) oSideL->SetVCA(vca, *vca.oSideL, refraction);
  return true;
}

}  // namespace orv::production
