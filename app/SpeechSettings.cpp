#include "SpeechSettings.h"

#include "SpeechControl.h"
#include "UserSettings.h"

void LoadSpeechSettings(SpeechControl& speech) {
  const QSettings settings = usersettings::Open();
  bool ok = false;
  const double rate = settings.value(QStringLiteral("speech/rate")).toDouble(&ok);
  speech.SetRate(ok ? rate : 1.0);
  const int volume = settings.value(QStringLiteral("speech/volume")).toInt(&ok);
  speech.SetVolume(ok ? volume : 100);
}

void SaveSpeechSettings(const SpeechControl& speech) {
  QSettings settings = usersettings::Open();
  settings.setValue(QStringLiteral("speech/rate"), speech.Rate());
  settings.setValue(QStringLiteral("speech/volume"), speech.VolumePercent());
  settings.sync();
}
