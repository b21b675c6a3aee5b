#pragma once
// Controls by name. Every control gets an object name equal to its member
// name, so code, tests and people find it; names compare without regard to
// letter case, and a search also finds controls added after the layout was
// made. Program-wide controls (the button variables "oB_" + window + number,
// the menu variables "oM_" + window + number) are kept by name as well; a
// window opened again under the same name takes the names over.
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <string>
#include <string_view>
#include <utility>

#include "ui/Geometry.h"

namespace orv::ui {

// Makes a control of type T as a child of parent, named and placed as the
// layout gives it. Extra arguments go to T's constructor after the parent.
template <class T, class... Args>
T* make(QWidget* parent, std::string_view name, Pos pos, Size size, Args&&... args) {
  T* control = new T(std::forward<Args>(args)..., parent);
  control->setObjectName(QString::fromLatin1(name.data(), static_cast<int>(name.size())));
  place(control, pos, size);
  return control;
}

// The first control below root (children, their children ...) with the name.
QWidget* findControl(const QObject* root, std::string_view name);
QObject* findObject(const QObject* root, std::string_view name);

template <class T>
T* findControl(const QObject* root, std::string_view name) {
  return qobject_cast<T*>(findObject(root, name));
}

// Program-wide controls by name. The entry drops out when the control is
// destroyed.
void setPublic(std::string_view name, QObject* object);
QObject* publicObject(std::string_view name);
bool isPublic(std::string_view name);  // the name holds a living object

template <class T>
T* publicControl(std::string_view name) {
  return qobject_cast<T*>(publicObject(name));
}

}  // namespace orv::ui
