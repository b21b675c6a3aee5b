#include "util/WindowsCalls.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

#include "platform/TopWindows.h"
#include "platform/runtime/FunctionRegistry.h"

namespace orv::util {
namespace {
constexpr size_t kBuffer = 128;  // the system buffer, its last place for the NUL
constexpr int kFirst = 0, kLast = 1, kNext = 2, kPrevious = 3;
}  // namespace

std::string GETUSERNAME() {
  std::vector<char> buf(16384);
  passwd pw{};
  passwd* found = nullptr;
  if (getpwuid_r(geteuid(), &pw, buf.data(), buf.size(), &found) == 0 && found && found->pw_name)
    return std::string(found->pw_name).substr(0, kBuffer - 1);
  return {};
}

std::string GETCOMPUTERNAME() {
  char buf[256] = {};
  if (gethostname(buf, sizeof buf - 1) != 0) return {};
  std::string name(buf);
  // A Windows computer name carries no domain part.
  return name.substr(0, std::min(name.find('.'), kBuffer - 1));
}

void SETFOREGROUNDWINDOW(long handle) {
  platform::TopWindowHooks h;
  if (!platform::topWindowHooks(handle, h)) return;
  if (h.raise) h.raise();
  platform::setForegroundTopWindow(handle);
}

long GETFOREGROUNDWINDOW() { return platform::foregroundTopWindow(); }

void OPENICON(long handle) {
  platform::TopWindowHooks h;
  if (platform::topWindowHooks(handle, h) && h.restore) h.restore();
}

bool ISICONIC(long handle) {
  platform::TopWindowHooks h;
  return platform::topWindowHooks(handle, h) && h.isMinimised && h.isMinimised();
}

std::string GETWINDOWTEXT(long handle) {
  platform::TopWindowHooks h;
  if (!platform::topWindowHooks(handle, h) || !h.title) return {};
  std::string t = h.title();
  return t.substr(0, std::min(t.find('\0'), kBuffer - 1));
}

long GETWINDOW(long handle, int relation) {
  std::vector<long> order = platform::topWindows();
  if (order.empty()) return 0;
  if (relation == kFirst) return order.front();
  if (relation == kLast) return order.back();
  auto it = std::find(order.begin(), order.end(), handle);
  if (it == order.end()) return 0;
  if (relation == kNext) return std::next(it) == order.end() ? 0 : *std::next(it);
  if (relation == kPrevious) return it == order.begin() ? 0 : *std::prev(it);
  return 0;
}

long GETTOPWINDOW(long parent) {
  if (parent != platform::kDesktopWindow && parent != 0) return 0;
  std::vector<long> order = platform::topWindows();
  return order.empty() ? 0 : order.front();
}

long GETDESKTOPWINDOW() { return platform::kDesktopWindow; }

void registerWindowsCallFunctions(platform::FunctionRegistry& r) {
  r.bind("GETUSERNAME", &GETUSERNAME);
  r.bind("GETCOMPUTERNAME", &GETCOMPUTERNAME);
  r.bind("SETFOREGROUNDWINDOW", &SETFOREGROUNDWINDOW, {"nHandle"});
  r.bind("GETFOREGROUNDWINDOW", &GETFOREGROUNDWINDOW);
  r.bind("OPENICON", &OPENICON, {"nHandle"});
  r.bind("ISICONIC", &ISICONIC, {"nHandle"});
  r.bind("GETWINDOWTEXT", &GETWINDOWTEXT, {"nHandle"});
  r.bind("GETWINDOW", &GETWINDOW, {"nHandle", "nRelation"});
  r.bind("GETTOPWINDOW", &GETTOPWINDOW, {"nParent"});
  r.bind("GETDESKTOPWINDOW", &GETDESKTOPWINDOW);
}

}  // namespace orv::util
