#pragma once
// The main menu's greeting by the hour of the local clock; no Qt.
#include <string>

// "Bom dia!" from 5 to 11, "Boa Tarde!" from 12 to 18, "Boa Noite!" otherwise.
std::string GreetingForHour(int hour);

// The greeting's recording, chosen from the greeting text as it stands on screen.
std::string GreetingPromptFor(const std::string& greetingText);

// The hour (0..23) of the local clock now.
int LocalHourNow();
