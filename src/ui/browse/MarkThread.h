#pragma once
// Scrolls an array browse while a marking drag rests on its top or bottom
// line: moves the cursor one or more rows per step, marks rows moving away
// from the drag's start and unmarks rows moving back, and speeds up the
// longer it runs. It is an interval timer on the GUI thread, so its steps
// never overlap the browse's own marking and painting.
#include <QObject>
#include <QPointer>
#include <memory>
#include <string>

#include "ui/Threads.h"

namespace orv::ui::browse {

class XG_ArrBrowse;

class MarkThread : public QObject {
 public:
  // The wake-up signal: signalling it runs the next step at once.
  class Signal {
   public:
    explicit Signal(MarkThread* owner) : owner_(owner) {}
    void signal();

   private:
    MarkThread* owner_;
  };

  // browse, direction ("DOWN" or "UP"), pointer row, first visible row, start row.
  MarkThread(XG_ArrBrowse* browse, std::string type, int pos, int first, int start);
  ~MarkThread() override;

  void start();
  bool terminate();
  // One step.
  MarkThread& scrollBrowse();
  bool running() const { return timer_ != nullptr; }

  bool lTerminate = false;
  Signal oSignal{this};
  QPointer<XG_ArrBrowse> oBrowse;
  std::string cType;
  int nPos = 0;
  int nInterval = 10;  // hundredths of a second
  int nCount = 0;
  int nSkip = 1;
  int nStart = 0;

 private:
  void wake();
  void arm();
  std::unique_ptr<IntervalTimer> timer_;
  int armedInterval_ = 0;
};

}  // namespace orv::ui::browse
