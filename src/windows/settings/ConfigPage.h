#pragma once
// What the settings window asks of each of its pages. A page is a hidden
// plain panel in the window's drawing area: the window makes it, calls
// create once (the page builds its controls, fits them to the installation
// and loads its settings), shows and hides it, and asks it to save. Pages
// of libraries above the window's (the tracer page) are installed by name.
#include <QLabel>
#include <QWidget>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

#include "config/WriteBack.h"
#include "ui/Geometry.h"
#include "ui/controls/XG_DesignRadioButton.h"

namespace orv::windows::settings {

class ConfigPage {
 public:
  virtual ~ConfigPage() = default;
  // The page's panel.
  virtual QWidget* pageWidget() = 0;
  virtual ConfigPage& create() = 0;
  // Writes the page's settings from its controls. False: the page refused
  // its entries and has told the user; the window stops its save only for
  // the customer, tracer and multi-user pages.
  virtual bool SaveConfiguration() = 0;

  void show() { pageWidget()->show(); }
  void hide() { pageWidget()->hide(); }
  // Notes what the page's fields show once it is made and loaded, so that a
  // save writes only what the user changed.
  void noteShownFields() {
    fields_.noteShown([this] { writeFields(); });
  }

 protected:
  // The page's writes, each through fields_; false where one was refused.
  virtual bool writeFields() { return true; }
  config::FieldWrites fields_;
};

// Makes a page hidden in area at pos with size.
using ConfigPageFactory = std::function<ConfigPage*(QWidget* area, ui::Pos pos, ui::Size size)>;
// The page for a page key ("TRACER" ...) where the window's own library
// has none; an empty factory removes it.
void setConfigPageFactory(const std::string& key, ConfigPageFactory factory);
ConfigPageFactory configPageFactory(const std::string& key);

// What the pages do to fit their layout: designed entry fields move and
// hide with their rim.
void shiftControls(std::initializer_list<QWidget*> controls, int dy);
void hideControls(std::initializer_list<QWidget*> controls);

// A state key's code that none of the page's buttons stands for (a state of
// the shop's own), shown on the page's own button with the code as caption;
// empty, and the button hidden, for one of the offered codes.
std::string showOwnState(const std::string& code, std::initializer_list<std::string_view> offered,
                         ui::XG_DesignRadioButton* own, QLabel* caption);

// A page still to come: its heading and nothing to save.
class PendingPage : public QWidget, public ConfigPage {
 public:
  PendingPage(QWidget* area, ui::Pos pos, ui::Size size, std::string heading);
  QWidget* pageWidget() override { return this; }
  PendingPage& create() override;
  bool SaveConfiguration() override { return true; }

 private:
  std::string heading_;
};

}  // namespace orv::windows::settings
