#include "UserSettings.h"

namespace usersettings {

QSettings Open() {
  return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("vozinda"), QStringLiteral("vozinda"));
}

bool ReadBool(const char* key, bool fallback) {
  const QVariant value = Open().value(key);
  if (value.typeId() == QMetaType::Bool) return value.toBool();
  // The INI file holds text: only "true" and "false" are a yes or a no.
  const QString text = value.toString().trimmed().toLower();
  if (text == "true") return true;
  if (text == "false") return false;
  return fallback;
}

void WriteBool(const char* key, bool value) { Open().setValue(key, value); }

}  // namespace usersettings
