#include <algorithm>

#include "windows/shape/ShapeOrderHost.h"

namespace orv::windows::shape {

bool endThread(const ThreadEnding& thread, int hundredths) {
  if (!thread.active()) return true;
  thread.terminate();
  // Steps of a tenth of a second keep the window painting and answering.
  constexpr int kStep = 10;
  for (int waited = 0; waited < hundredths; waited += kStep) {
    if (thread.join(std::min(kStep, hundredths - waited))) return true;
    if (thread.serve) thread.serve();
  }
  return !thread.active();
}

bool threadPollsTracer(bool usesLibrary, std::string_view tracerType) {
  if (usesLibrary) return false;
  for (std::string_view family : {"VCA", "LAN", "WCO"})
    if (tracerType.find(family) != std::string_view::npos) return true;
  return false;
}

}  // namespace orv::windows::shape
