#pragma once
// The designed tab control: a row of registers above a framed page area,
// one page per register and one current page shown. Windows derive from it,
// add their pages with addTab and override changeTabpage to check or save
// the page being left (cLastTab) before calling the group's own.
#include <QFont>
#include <QLabel>
#include <QWidget>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "ui/Geometry.h"

namespace orv::ui {

class XG_DesignTabpage;

// A page by name (letter case and blanks aside) or by number from 1.
using TabRef = std::variant<int, std::string>;

class XG_DesignTabGroup : public QWidget {
  Q_OBJECT
 public:
  XG_DesignTabGroup(QWidget* parent, ui::Pos pos, ui::Size size, bool visible = true);
  ~XG_DesignTabGroup() override;

  XG_DesignTabpage* addTab(const std::string& name, const std::string& text, const std::string& type = "N");
  // Makes the page current; its number, or 0 when refused (no such page,
  // the current one, or a disabled one).
  int maximize(const TabRef& tab);
  virtual void changeTabpage(const TabRef& tab);
  int getTab() const { return nCurrent; }
  XG_DesignTabGroup& hide();
  XG_DesignTabGroup& show();

  std::vector<std::string> aType;
  std::vector<XG_DesignTabpage*> aPages;
  std::vector<std::string> aPageNames;
  int nCurrent = 0;
  int nOld = 0;
  int nRegWidth = 150;
  int nRegHeight = 24;
  QFont oFont;  // the hover font of register captions
  QLabel* oGroup = nullptr;
  std::optional<std::string> cLastTab;

 protected:
  // Given another size the group lays its registers and pages out again,
  // and content that filled a page keeps filling it.
  void resizeEvent(QResizeEvent* event) override;
};

class XG_DesignTabpage : public QWidget {
  Q_OBJECT
 public:
  XG_DesignTabpage(XG_DesignTabGroup* tabGroup, QLabel* group, std::string name, std::string text, int pos);

  XG_DesignTabpage& hide();
  XG_DesignTabpage& show();
  // The one on/off state of a page: the register takes clicks (or greys)
  // and the page's controls take input (or not) together. The current
  // page keeps its controls until the user leaves it.
  XG_DesignTabpage& enable();
  XG_DesignTabpage& disable();
  XG_DesignTabpage& setAvailable(bool on) { return on ? enable() : disable(); }
  bool isdisabled() const { return lDisable; }
  XG_DesignTabpage& setRegisterPos(int pos);
  // The page and its register again where the group's frame is now.
  void fitToGroup();

  std::string cName;
  XG_DesignTabGroup* oTabGroup = nullptr;
  QLabel* oGroup = nullptr;
  std::string cText;
  int nPos = 1;
  bool lActivate = true;
  bool lDisable = false;
  QLabel* oRegister = nullptr;
  QLabel* oRegFrame = nullptr;
  QWidget* oRegLine = nullptr;
  int nRegPos = 1;  // the register's place, from 1

 private:
  friend class XG_DesignTabGroup;
  void hoverOn();
  // The page's controls follow its state: usable while available or current.
  void followState();
  QFont plainFont_;
};

}  // namespace orv::ui
