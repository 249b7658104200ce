#include "UserSettings.h"

#include <QSettings>

namespace usersettings {
namespace {
QSettings::Format kFormat = QSettings::IniFormat;
}

bool ReadBool(const char* key, bool fallback) {
  QSettings settings(kFormat, QSettings::UserScope, "vozinda", "vozinda");
  const QVariant value = settings.value(key);
  if (value.typeId() == QMetaType::Bool) return value.toBool();
  // The INI file holds text: only "true" and "false" are a yes or a no.
  const QString text = value.toString().trimmed().toLower();
  if (text == "true") return true;
  if (text == "false") return false;
  return fallback;
}

void WriteBool(const char* key, bool value) {
  QSettings settings(kFormat, QSettings::UserScope, "vozinda", "vozinda");
  settings.setValue(key, value);
}

}  // namespace usersettings
