/*
 * Checks the window and system name calls against fake top-level windows stacked by creation
 * order, following one chain of handles from top to bottom and then restoring and raising the
 * lowest.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/TopWindows.h"
#include "support/FakeWindow.h"
#include "util/WindowsCalls.h"

using namespace orv;
using namespace orv::util;
using orv::test::FakeWindow;

namespace {}  // namespace

TEST(WindowsCalls, NamesFromTheSystem) {
  EXPECT_FALSE(GETUSERNAME().empty());
  std::string host = GETCOMPUTERNAME();
  EXPECT_FALSE(host.empty());
  // The host name is expected without its domain part.
  EXPECT_EQ(host.find('.'), std::string::npos);
}

TEST(WindowsCalls, WalkAndActivateTopWindows) {
  FakeWindow a("Orvessa"), b(""), c(std::string(200, 'x'));
  // Newest on top: c, b, a.
  long first = GETTOPWINDOW(GETDESKTOPWINDOW());
  EXPECT_EQ(first, c.handle);
  // With 2 the call steps to the next window below, and gives 0 after the last.
  EXPECT_EQ(GETWINDOW(first, 2), b.handle);
  EXPECT_EQ(GETWINDOW(b.handle, 2), a.handle);
  EXPECT_EQ(GETWINDOW(a.handle, 2), 0);
  EXPECT_EQ(GETWINDOWTEXT(b.handle), "");
  // A title of 200 characters is cut to 127.
  EXPECT_EQ(GETWINDOWTEXT(c.handle).size(), 127u);
  EXPECT_FALSE(ISICONIC(999999));
  EXPECT_EQ(GETWINDOWTEXT(999999), "");

  a.minimised = true;
  EXPECT_TRUE(ISICONIC(a.handle));
  OPENICON(a.handle);
  EXPECT_FALSE(a.minimised);
  SETFOREGROUNDWINDOW(a.handle);
  EXPECT_EQ(a.raised, 1);
  EXPECT_EQ(GETFOREGROUNDWINDOW(), a.handle);
  EXPECT_EQ(GETTOPWINDOW(GETDESKTOPWINDOW()), a.handle);
}
