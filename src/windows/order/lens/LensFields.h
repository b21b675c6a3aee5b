#pragma once
// Reading the lens page's controls the way its load, save and checks do: a
// missing control reads as empty, not ticked, no selection. Per-side
// controls are found by their name and the side letter ("Sphere" + "R").
#include <string>
#include <string_view>

#include "platform/Number.h"
#include "platform/Text.h"
#include "platform/runtime/Value.h"
#include "ui/Controls.h"
#include "ui/controls/XG_DesignCheckBox.h"
#include "ui/controls/XG_DesignComboBox.h"
#include "ui/controls/XG_DesignRadioBox.h"
#include "ui/controls/XG_DesignRadioButton.h"
#include "ui/controls/XG_DesignSLE.h"

namespace orv::windows::order::lens {

template <class T>
T* sideControl(const QObject* page, std::string_view base, std::string_view side) {
  return ui::findControl<T>(page, std::string(base) + std::string(side));
}

inline std::string textOf(const ui::XG_DesignSLE* field) { return field ? field->getData() : std::string(); }
// The number the field's text begins with; 0 for blank or other text.
inline double numberOf(const ui::XG_DesignSLE* field) { return platform::leadingNumber(textOf(field)); }

// A key as text: numbers in their plain form ("6.5"), NIL as "".
inline std::string keyText(const platform::Value& key) {
  if (key.isText()) return key.text();
  if (key.isNumber()) return platform::allTrim(platform::numberToText(key.number()));
  return {};
}
inline std::string keyOf(const ui::XG_DesignComboBox* box) {
  return box ? keyText(box->getKey()) : std::string();
}
inline double keyNumberOf(const ui::XG_DesignComboBox* box) {
  if (!box) return 0;
  const platform::Value key = box->getKey();
  return key.isNumber() ? key.number() : platform::leadingNumber(keyText(key));
}

inline bool ticked(const ui::XG_DesignCheckBox* box) { return box && box->getData(); }
inline bool ticked(const ui::XG_DesignRadioButton* button) { return button && button->getData(); }
// A box of a selection panel: a check box or a toggling radio box.
inline bool tickedBox(const QObject* box) {
  if (const auto* c = qobject_cast<const ui::XG_DesignCheckBox*>(box)) return c->getData();
  if (const auto* r = qobject_cast<const ui::XG_DesignRadioBox*>(box)) return r->getData();
  return false;
}

}  // namespace orv::windows::order::lens
