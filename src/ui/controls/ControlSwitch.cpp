/*
 * Turns a widget on or off, or tells its state, by finding out its type at run time. switchControl
 * and isSwitchedOn try three routes in the same order: a row of kKinds, then the SwitchableControl
 * interface, then Qt's enabled flag together with held input. The order must match in both, or a
 * control could be switched by one route and queried by another. Only a type of this program that
 * falls through to the last route is logged and reported as unknown.
 */
#include "ui/controls/ControlSwitch.h"

#include <cxxabi.h>

#include <QWidget>
#include <cstdlib>
#include <memory>
#include <set>
#include <typeinfo>

#include "ui/Actions.h"
#include "ui/Events.h"
#include "ui/controls/CheckBoxList.h"
#include "ui/controls/VQ_PageButton.h"
#include "ui/controls/XG_DesignButton.h"
#include "ui/controls/XG_DesignCheckBox.h"
#include "ui/controls/XG_DesignComboBox.h"
#include "ui/controls/XG_DesignFrame.h"
#include "ui/controls/XG_DesignLineFrame.h"
#include "ui/controls/XG_DesignListBox.h"
#include "ui/controls/XG_DesignMLE.h"
#include "ui/controls/XG_DesignRadioBox.h"
#include "ui/controls/XG_DesignRadioButton.h"
#include "ui/controls/XG_DesignSLE.h"
#include "ui/controls/XG_DesignTabGroup.h"
#include "ui/controls/XG_DesignTextButton.h"
#include "ui/controls/XG_DesignThumbnail.h"
#include "ui/controls/XG_DesignUnderScoreButton.h"

namespace orv::ui {
namespace {

// One row per designed type, most derived first: how it switches and how it
// tells its state.
struct Kind {
  // set and on cast without a test, so call them only on a widget this test has accepted.
  bool (*is)(const QWidget*);
  void (*set)(QWidget*, bool);
  bool (*on)(const QWidget*);
};

template <class T>
bool isA(const QWidget* c) {
  return qobject_cast<const T*>(c) != nullptr;
}
template <class T>
T* as(QWidget* c) {
  return qobject_cast<T*>(c);
}
template <class T>
const T* as(const QWidget* c) {
  return qobject_cast<const T*>(c);
}

// Both states of a type whose own methods are enable() and disable().
template <class T>
void ownSwitch(QWidget* c, bool on) {
  // The flag only picks the method and is not passed along: the parameter of
  // XG_DesignButton::enable, for one, concerns lOn.
  on ? as<T>(c)->enable() : as<T>(c)->disable();
}
// A panel or text area whose own switch is Qt's.
void qtSwitch(QWidget* c, bool on) { c->setEnabled(on); }
bool qtState(const QWidget* c) { return c->isEnabled(); }

// The first matching row wins and qobject_cast also accepts derived types, so a derived type
// placed below its base would be handled as the base.
const Kind kKinds[] = {
    {isA<XG_DesignButton>, ownSwitch<XG_DesignButton>,
     [](const QWidget* c) { return !as<XG_DesignButton>(c)->lDisable; }},
    {isA<XG_DesignTextButton>, ownSwitch<XG_DesignTextButton>,
     [](const QWidget* c) { return !as<XG_DesignTextButton>(c)->lDisable; }},
    {isA<XG_DesignUnderScoreButton>, ownSwitch<XG_DesignUnderScoreButton>,
     [](const QWidget* c) { return as<XG_DesignUnderScoreButton>(c)->isenabled(); }},
    {isA<XG_DesignCheckBox>, ownSwitch<XG_DesignCheckBox>,
     [](const QWidget* c) { return as<XG_DesignCheckBox>(c)->isenabled(); }},
    {isA<XG_DesignRadioButton>, ownSwitch<XG_DesignRadioButton>,
     [](const QWidget* c) { return as<XG_DesignRadioButton>(c)->lEnable; }},
    {isA<XG_DesignRadioBox>, ownSwitch<XG_DesignRadioBox>,
     [](const QWidget* c) { return as<XG_DesignRadioBox>(c)->isenabled(); }},
    {isA<XG_DesignThumbnail>, ownSwitch<XG_DesignThumbnail>,
     [](const QWidget* c) { return !as<XG_DesignThumbnail>(c)->lDisable; }},
    {isA<XG_DesignComboBox>, ownSwitch<XG_DesignComboBox>, qtState},
    {isA<XG_DesignSLE>, ownSwitch<XG_DesignSLE>, qtState},
    {isA<XG_DesignListBox>, ownSwitch<XG_DesignListBox>, qtState},
    // The register and the page's controls together.
    {isA<XG_DesignTabpage>, [](QWidget* c, bool on) { as<XG_DesignTabpage>(c)->setAvailable(on); },
     [](const QWidget* c) { return !as<XG_DesignTabpage>(c)->isdisabled(); }},
    {isA<CheckBoxList>, [](QWidget* c, bool on) { as<CheckBoxList>(c)->Setable(on); }, qtState},
    // The paging bar is its five buttons.
    {isA<VQ_PageButton>,
     [](QWidget* c, bool on) {
       auto* bar = as<VQ_PageButton>(c);
       for (XG_DesignTextButton* b : {bar->PBFirst, bar->PBPrev, bar->PBNext, bar->PBLast, bar->PBAll})
         if (b) on ? b->enable() : b->disable();
     },
     [](const QWidget* c) {
       const auto* bar = as<VQ_PageButton>(c);
       // The first button speaks for all five, since the setter above switches them together; a
       // bar whose create() has not run counts as off.
       return bar->PBFirst && !bar->PBFirst->lDisable;
     }},
    {isA<XG_DesignMLE>, qtSwitch, qtState},
    {isA<XG_DesignTreeView>, qtSwitch, qtState},
    {isA<XG_DesignFrame>, qtSwitch, qtState},
    {isA<XG_DesignLineFrame>, qtSwitch, qtState},
};

const Kind* kindOf(const QWidget* c) {
  for (const Kind& k : kKinds)
    if (k.is(c)) return &k;
  return nullptr;
}

// The program's own classes live in its namespace; Qt's in none.
bool ofThisProgram(const QWidget* c) {
  const std::string name = controlTypeName(c);
  // Tests for a prefix: orv::ui::CheckBoxList matches, QWidget does not.
  return name.rfind("orv::", 0) == 0;
}

// Once per type: the switch is asked on every rule that runs.
void logUnknown(const QWidget* c) {
  static std::set<std::string> said;
  const std::string type = controlTypeName(c);
  // insert reports true only for a type not yet in the set, which lasts as long as the program.
  if (said.insert(type).second)
    logLine("Controls: no switch for the control type " + type + " (" + c->objectName().toStdString() +
            "); switched as a plain control");
}

}  // namespace

std::string controlTypeName(const QWidget* c) {
  if (!c) return {};
  // typeid on the dereferenced pointer gives the object's actual class and would throw on null,
  // hence the test before it. The demangled text is allocated with malloc and so goes back through
  // free; if demangling fails, the raw name is returned.
  const char* mangled = typeid(*c).name();
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> plain(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                               std::free);
  return status == 0 && plain ? std::string(plain.get()) : std::string(mangled);
}

bool switchKnows(const QWidget* c) {
  return c && (kindOf(c) || dynamic_cast<const SwitchableControl*>(c) || !ofThisProgram(c));
}

bool switchControl(QWidget* c, bool on) {
  if (!c) return true;
  if (const Kind* k = kindOf(c)) {
    k->set(c, on);
    return true;
  }
  // The interface does not derive from QWidget, so this casts across to another base of the same
  // object, which takes a dynamic_cast.
  if (auto* s = dynamic_cast<SwitchableControl*>(c)) {
    s->switchTo(on);
    return true;
  }
  const bool known = !ofThisProgram(c);
  if (!known) logUnknown(c);
  // isSwitchedOn asks for both the enabled flag and input that is not held, so the two are set
  // together.
  c->setEnabled(on);
  holdInput(c, !on);
  return known;
}

bool isSwitchedOn(const QWidget* c) {
  if (!c) return false;
  if (const Kind* k = kindOf(c)) return k->on(c);
  if (const auto* s = dynamic_cast<const SwitchableControl*>(c)) return s->switchedOn();
  return c->isEnabled() && !inputHeld(c);
}

}  // namespace orv::ui
