#pragma once
// What the shape, drill-hole and frame pages ask of the order window that
// hosts them (their oOrderDlg, the drill-hole page's oMainDlg): the window's
// shape record, its shape check, the centre-thickness step and its tracer
// thread, which the shape page replaces and starts when the tracer setting
// changes.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

class QWidget;

namespace orv::catalogue {
class LensProduct;
}
namespace orv::individual {
class Individual_Header;
}
namespace orv::order {
class Order_Header;
}
namespace orv::shape::records {
class Form_Header;
}
namespace orv::shape::device {
class VQ_TracerThread;
}

namespace orv::windows::shape {

class PageOperations;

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
  // Stops the window's thread and puts the given one in its place, started
  // when asked and the old one has ended; false when the old thread did not
  // end in time (it is kept alive, and the new one stays unstarted).
  virtual bool replaceTracer(std::unique_ptr<orv::shape::device::VQ_TracerThread> thread, bool start) = 0;
  // The window has a frame catalogue page (lFrame), a drill-hole page (lDrill).
  virtual bool hasFramePage() const = 0;
  virtual bool hasDrillPage() const = 0;

  // The order tree, the lens product of each eye and the individual
  // parameters; any may be null.
  virtual std::shared_ptr<orv::order::Order_Header>& orderTree() = 0;
  virtual std::shared_ptr<orv::catalogue::LensProduct>& lensProduct(bool right) = 0;
  virtual std::shared_ptr<orv::individual::Individual_Header>& individualRecord() = 0;
  // The lens page, whose refraction fields and option boxes the shape
  // rules read and set by name; null when the window has none.
  virtual QWidget* shapeLensPage() = 0;
  // The lens page's check of a side's minimum blank diameter ("R", "L"):
  // false when the chosen lens is not made that large; true without a
  // lens page.
  virtual bool lensMinDM(const std::string& side, double diameter) = 0;
  // The drill-hole page's tab; null without one.
  virtual QWidget* drillTab() = 0;
  // The lens page's own centration entry offered again (true) or locked;
  // nothing without a lens page.
  virtual void lensCentration(bool enable) = 0;
  // The lens page's options of a side ("R", "L") follow its CTO box.
  virtual void lensCtoChanged(const std::string& side) = 0;
  // What the frame page reads and sets: the installation takes spectacle
  // (lSpectacle) or glazing orders (lGlazing); the window's order type is
  // windowType(); the catalogue was read (lFrameData).
  virtual bool takesSpectacles() const { return false; }
  virtual bool takesGlazing() const { return false; }
  virtual void setFrameDataRead(bool /*read*/) {}
  virtual bool frameDataLoaded() const { return true; }
  // The window's supplier code (cSupp), which the lens and frame
  // combinations are keyed by.
  virtual std::string orderSupplier() const { return {}; }
  // The order window's shape record becomes the given one (a frame taken
  // over into the order tree). By value: the order window keeps it.
  // NOLINTNEXTLINE(performance-unnecessary-value-param)
  virtual void setShapeRecord(std::shared_ptr<orv::shape::records::Form_Header> /*record*/) {}
  // The lens page names a spectacles order: its VAR panel's order type "S",
  // else its spectacles box ticked; false without a lens page.
  virtual bool spectaclesOrder() { return false; }
  // What taking a frame reaches: the shape page, a page brought to the
  // front ("FORM"), and the lens page's product-check code, frame price
  // ("F") and spectacle settings; nothing without those pages.
  virtual PageOperations* shapePage() { return nullptr; }
  virtual void showPage(const std::string& /*page*/) {}
  virtual std::string lensProductCheck() const { return {}; }
  virtual void lensShowCompPrice(const std::string& /*kinds*/) {}
  virtual void lensSetSpectacle() {}
};

// How a tracer thread is stopped: asked to stop, then joined in short
// steps while the GUI is served, so a port or socket is free before the
// next thread opens it.
struct ThreadEnding {
  std::function<bool()> active;
  std::function<void()> terminate;
  // Waits up to the given hundredths of a second; true when the thread ended.
  std::function<bool(int)> join;
  // Serves pending GUI events between the steps.
  std::function<void()> serve;
};
// True when the thread is not running or ended within the given hundredths.
bool endThread(const ThreadEnding& thread, int hundredths);
// The tracer thread asked to stop and waited for within the page's bound
// (five seconds) while the GUI is served; a thread that does not end is
// logged. True when it is not running (any more).
bool stopTracer(orv::shape::device::VQ_TracerThread& thread);
// The tracers a thread polls all the time, started as soon as it is made
// (the others are started for each capture): "VCA", "LAN" or "WCO" types
// read without the tracer library.
bool threadPollsTracer(bool usesLibrary, std::string_view tracerType);

}  // namespace orv::windows::shape
