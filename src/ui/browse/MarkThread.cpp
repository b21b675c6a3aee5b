#include "ui/browse/MarkThread.h"

#include <algorithm>

#include "ui/Events.h"
#include "ui/browse/XG_ArrBrowse.h"

namespace orv::ui::browse {

namespace {

void removeMark(std::vector<int>& marks, int row) {
  const auto it = std::find(marks.begin(), marks.end(), row);
  if (it != marks.end()) marks.erase(it);
}

void addMark(std::vector<int>& marks, int row) {
  if (std::find(marks.begin(), marks.end(), row) == marks.end()) marks.push_back(row);
}

}  // namespace

void MarkThread::Signal::signal() {
  MarkThread* owner = owner_;
  ui::queue(owner, [owner] { owner->wake(); });
}

MarkThread::MarkThread(XG_ArrBrowse* browse, std::string type, int pos, int first, int start)
    : oBrowse(browse), cType(std::move(type)), nPos(pos), nStart(start) {
  if (!browse) return;
  if (cType == "DOWN") {
    if (nStart > nPos) removeMark(browse->aMark, nPos);
    const int moves = nPos - browse->nPointer;
    for (int i = 0; i < moves; ++i) browse->down();
  } else {
    if (nStart < nPos) removeMark(browse->aMark, nPos);
    // Bring the cursor onto the pointer row, as the downward scroll does.
    const int moves = browse->nPointer - nPos;
    for (int i = 0; i < moves; ++i) browse->up();
  }
  (void)first;
}

MarkThread::~MarkThread() = default;

void MarkThread::start() { arm(); }

bool MarkThread::terminate() {
  lTerminate = true;
  return lTerminate;
}

void MarkThread::arm() {
  if (timer_ && armedInterval_ == nInterval) return;
  timer_ = std::make_unique<IntervalTimer>(
      nInterval, [this] { wake(); }, this);
  armedInterval_ = nInterval;
  timer_->start();
}

void MarkThread::wake() {
  if (!timer_) return;
  if (lTerminate) {
    lTerminate = false;
    timer_->stop();
    timer_.reset();
    return;
  }
  scrollBrowse();
  if (timer_) arm();
}

MarkThread& MarkThread::scrollBrowse() {
  if (++nCount == 2) {
    nCount = 0;
    if (nInterval > 1) {
      --nInterval;
    } else if (nSkip < 10) {
      ++nSkip;
    }
  }
  XG_ArrBrowse* b = oBrowse;
  if (!b) return *this;
  bool moved = false;
  const int rows = static_cast<int>(b->aData.size());
  for (int i = 0; i < nSkip; ++i) {
    if (cType == "DOWN") {
      if (nPos >= rows) break;
      b->down();
      ++nPos;
      if (nPos != nStart) {
        if (nPos > nStart) {
          addMark(b->aMark, nPos);
        } else {
          removeMark(b->aMark, nPos);
        }
      }
    } else {
      if (nPos <= 1) break;
      b->up();
      --nPos;
      if (nPos != nStart) {
        if (nPos > nStart) {
          removeMark(b->aMark, nPos);
        } else {
          addMark(b->aMark, nPos);
        }
      }
    }
    moved = true;
  }
  if (moved) {
    b->lMark = !b->aMark.empty();
    b->refreshAll();
  }
  return *this;
}

}  // namespace orv::ui::browse
