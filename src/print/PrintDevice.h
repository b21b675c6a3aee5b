#pragma once
// What the page-layout print object needs of a printer: its paper size, the
// document and its pages, and a presentation space on the printable area.
// Printer is the real one; tests put in a device that records.
#include <memory>
#include <string_view>
#include <vector>

#include "platform/runtime/ClassInfo.h"
#include "ui/PresentationSpace.h"

namespace orv::print {

class PrintDevice : public platform::Object {
  ORV_OBJECT(PrintDevice)

 public:
  ~PrintDevice() override = default;

  // {paper width, paper height, lower-left x, lower-left y, upper-right x,
  // upper-right y} in 0.1 mm.
  virtual std::vector<double> paperSize() const = 0;
  virtual bool startDoc(std::string_view documentName = {}) = 0;
  virtual bool newPage() = 0;
  virtual bool endDoc() = 0;
  virtual bool isPrinting() const = 0;
  // A new presentation space on the printable area, origin at its lower-left.
  virtual std::shared_ptr<ui::PresentationSpace> openSpace() = 0;
};

}  // namespace orv::print
