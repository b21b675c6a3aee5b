#include "ui/Controls.h"

#include <QHash>

namespace orv::ui {
namespace {

QString key(std::string_view name) {
  return QString::fromLatin1(name.data(), static_cast<int>(name.size())).trimmed().toLower();
}

QHash<QString, QPointer<QObject>>& publics() {
  static QHash<QString, QPointer<QObject>> table;
  return table;
}

}  // namespace

QObject* findObject(const QObject* root, std::string_view name) {
  if (!root || name.empty()) return nullptr;
  const QString wanted = QString::fromLatin1(name.data(), static_cast<int>(name.size()));
  const auto all = root->findChildren<QObject*>();
  for (QObject* o : all) {
    if (o->objectName().compare(wanted, Qt::CaseInsensitive) == 0) return o;
  }
  return nullptr;
}

QWidget* findControl(const QObject* root, std::string_view name) {
  return qobject_cast<QWidget*>(findObject(root, name));
}

void setPublic(std::string_view name, QObject* object) {
  if (object) {
    publics().insert(key(name), object);
  } else {
    publics().remove(key(name));
  }
}

QObject* publicObject(std::string_view name) { return publics().value(key(name)).data(); }

bool isPublic(std::string_view name) { return publicObject(name) != nullptr; }

}  // namespace orv::ui
