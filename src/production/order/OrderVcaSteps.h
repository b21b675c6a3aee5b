#pragma once
// What the steps that fill an order from a VCA record share: reading a
// label (present, positive, its leading number), writing one flag of a
// control string, and the working values of one side's run.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "formats/vca/VCA_Header.h"
#include "formats/vca/VCA_Side.h"
#include "formats/vca/VcaLabelTable.h"
#include "order/ControlFlags.h"
#include "platform/Number.h"
#include "platform/Text.h"

namespace orv::order {
class Order_Header;
class Order_Side;
}  // namespace orv::order

namespace orv::production::vcaorder {

// The labels of one record object. An unset label reads like an empty one.
class Labels {
 public:
  explicit Labels(const formats::vca::VcaLabelValues& values) : values_(&values) {}
  std::string text(std::string_view name) const {
    const formats::vca::LabelValue& v = (*values_)[name];
    return v ? *v : std::string();
  }
  bool present(std::string_view name) const {
    const formats::vca::LabelValue& v = (*values_)[name];
    return v && !platform::isEmptyText(*v);
  }
  double val(std::string_view name) const { return platform::leadingNumber(text(name)); }
  bool positive(std::string_view name) const { return present(name) && val(name) > 0; }
  std::string trimmed(std::string_view name) const { return platform::allTrim(text(name)); }

 private:
  const formats::vca::VcaLabelValues* values_;
};

using order::setFlag;

// The working values one side's run reads at its start.
struct SideRun {
  order::Order_Side& side;
  order::Order_Header& order;
  formats::vca::VCA_Header& vca;
  formats::vca::VCA_Side& rec;
  Labels head;
  Labels lab;
  bool serviceCodes = false;
  std::string glassCode, nylorCode, dataAccess, edition;
  bool pdReference = false, frontCurve = false;
  int counter = 1;  // next component slot, 1-based
  // The words of a catalogue look-up its index cut short; the side is not read.
  std::string cut;
};

// The steps of one side's run in their order.
void sideRefraction(SideRun& run);     // ordered flag to side order number
void sideCodes(SideRun& run);          // supplier, components, catalogue, addition rule
void sideServices(SideRun& run);       // service list and CTO flag
void sideFlagsAndBlank(SideRun& run);  // process flags, pins, blank form, decentration
void sideShape(SideRun& run);          // shape, centration and edging
void sideIndividual(SideRun& run);     // individual parameters
void sideTexts(SideRun& run);          // masks, texts, special values, envelope

// A component entry {code, type, long code} into the next slot; beyond the
// last slot the entry is dropped with a log line. The long code is padded
// to longLength; without one it stays as it is.
void writeEntry(SideRun& run, std::string_view text, std::string_view type,
                std::optional<std::size_t> longLength);

}  // namespace orv::production::vcaorder
