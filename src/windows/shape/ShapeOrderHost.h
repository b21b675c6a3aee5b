#pragma once
// What the shape, drill-hole and frame pages ask of the order window that
// hosts them (their oOrderDlg, the drill-hole page's oMainDlg): the window's
// shape record, its shape check, the centre-thickness step and its tracer
// thread, which the shape page replaces and starts when the tracer setting
// changes.
#include <memory>
#include <string>

namespace orv::shape::records {
class Form_Header;
}
namespace orv::shape::device {
class VQ_TracerThread;
}

namespace orv::windows::shape {

class ShapeOrderHost {
 public:
  virtual ~ShapeOrderHost() = default;

  // The window's shape record (oForm).
  virtual std::shared_ptr<orv::shape::records::Form_Header> shapeRecord() = 0;
  // The window type ("ENTRY", "COPY", "EDIT", "VIEW", "RETRACE").
  virtual std::string windowType() const = 0;
  // The shape check of the window; false keeps the user on the shape page.
  virtual bool checkForm() = 0;
  // Ticks or clears the lens page's centre-thickness boxes by the shape.
  virtual void setOptimized(bool lSet = true) = 0;
  // The window's tracer thread; null after the window stopped it.
  virtual orv::shape::device::VQ_TracerThread* tracer() = 0;
  // Stops the window's thread and puts the given one, started or not, in
  // its place.
  virtual void replaceTracer(std::unique_ptr<orv::shape::device::VQ_TracerThread> thread) = 0;
};

}  // namespace orv::windows::shape
