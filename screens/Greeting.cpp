/*
 * Turns an hour into a greeting and a greeting into its recording; the two match on exact text, so
 * a wording changed in one must change in the other.
 */
#include "Greeting.h"

#include <ctime>

std::string GreetingForHour(int hour) {
  if (hour >= 5 && hour <= 11) return "Bom dia!";
  if (hour >= 12 && hour <= 18) return "Boa Tarde!";
  return "Boa Noite!";
}

std::string GreetingPromptFor(const std::string& greetingText) {
  if (greetingText == "Bom dia!") return "Bom Dia.mp3";
  if (greetingText == "Boa Tarde!") return "Boa Tarde.mp3";
  return "Boa Noite.mp3";
}

int LocalHourNow() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
#ifdef _WIN32
  localtime_s(&local, &now);
#else
  localtime_r(&now, &local);
#endif
  return local.tm_hour;
}
