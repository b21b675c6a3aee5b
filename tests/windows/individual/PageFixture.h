#pragma once
// The entry pages made in a working folder with the shipped settings and a
// German language table, and what their tests read from them.
#include <QWidget>
#include <string>
#include <vector>

#include "config/DefaultSettings.h"
#include "config/VQ_Language.h"
#include "platform/CodePage.h"
#include "platform/Pub.h"
#include "ui/UiFixture.h"
#include "windows/individual/layouts/IndividualPage.h"

namespace orv::windows::individual {

struct PageEnv {
  explicit PageEnv(const std::string& shell = "[COLOR]\nBACKGROUND=220;220;220\n") : fixture(shell) {
    config::writeDefaultSettings(fixture.dir.path());
    pub().oLang = std::make_shared<config::VQ_Language>();
  }
  ~PageEnv() { platform::setActiveCodePages(850, 1252); }
  test::UiFixture fixture;
};

// The member controls of a page in declaration order, from its member list.
#define ORV_PUSH_MEMBER(Type, name) out.push_back(page.name);
#define ORV_MEMBERS_OF(Page, LIST)                     \
  [](const IndividualPage& base) {                     \
    const auto& page = static_cast<const Page&>(base); \
    std::vector<QWidget*> out;                         \
    LIST(ORV_PUSH_MEMBER)                              \
    return out;                                        \
  }

// The controls with a tab stop in the order Tab visits them on the page.
inline std::vector<std::string> tabOrder(const IndividualPage& page) {
  std::vector<std::string> out;
  QWidget* start = page.oWin;
  for (QWidget* w = start->nextInFocusChain(); w && w != start; w = w->nextInFocusChain()) {
    if (!page.oWin->isAncestorOf(w) || !(w->focusPolicy() & Qt::TabFocus)) continue;
    if (page.layout().find(w->objectName().toStdString())) out.push_back(w->objectName().toStdString());
  }
  return out;
}

// The lower-left corner of a control's placed part in the content area.
inline ui::Pos placedPos(const IndividualPage& page, std::string_view member) {
  const ui::BuiltLayout::Made* m = page.layout().find(member);
  return m ? ui::currentPos(m->placed) : ui::Pos{-9999, -9999};
}

}  // namespace orv::windows::individual
