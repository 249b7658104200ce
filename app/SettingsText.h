#pragma once
// The text of the settings file: INI sections of "key=value" lines, read and
// written in the form the program has always stored them in (so a file kept by
// an earlier version loads), and the values' own forms (yes/no, whole numbers,
// decimals). It touches no file. No Qt.
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace settingstext {

// Every setting by its full key ("speech/rate"), with its value's text
// unescaped. A key outside any group stands in the [General] section.
using Values = std::map<std::string, std::string>;

// The settings a file's text holds. Never fails: lines that are no setting
// (comments, blank lines, damaged lines) are passed over, and of a key given
// twice the last one counts. Text is UTF-8.
Values Parse(std::string_view text);

// The file's text for these settings: [General] first, then a section for each
// group; values that need it are quoted and escaped, so Parse gives them back.
std::string Format(const Values& values);

// "true" and "false", and nothing else, are a yes and a no.
std::optional<bool> AsBool(const std::string& value);
std::string FromBool(bool value);

// A whole number in decimal, with an optional sign; nothing else around it.
std::optional<long long> AsInt(const std::string& value);
std::string FromInt(long long value);

// A finite decimal number written with a point ("2.5", "1e-3").
std::optional<double> AsDouble(const std::string& value);
// The shortest text that reads back as the same number.
std::string FromDouble(double value);

}  // namespace settingstext
