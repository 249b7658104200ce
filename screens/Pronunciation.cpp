/*
 * Rewrites a Windows-1252 text so that titles, number signs, amounts, dates, hours and ordinals
 * stand as Portuguese words. Expand walks the bytes and, where a word can start, tries one matcher
 * per written form; the first that fits returns the words to say and the count of bytes they
 * replace, and Expand jumps past those bytes. When no matcher fits, the byte is copied as it is.
 * IsAbbreviation reads the same title table for the sentence cutter, so both agree on which full
 * stops belong to a title.
 */
#include "Pronunciation.h"

#include <array>
#include <cstdint>
#include <optional>

#include "Cp1252.h"
#include "NumberWords.h"
#include "ReadingText.h"

namespace pronunciation {
namespace {

constexpr char kMasculineOrdinal = '\xBA';  // º
constexpr char kFeminineOrdinal = '\xAA';   // ª
constexpr char kDegree = '\xB0';            // °, often typed for º

struct Title {
  const char* written;  // without its full stop
  const char* said;
};
// Capitalised as written at a sentence's start or in a name; all lower case is accepted too.
constexpr std::array<Title, 8> kTitles = {{{"Sr", "senhor"},
                                           {"Sra", "senhora"},
                                           {"Srta", "senhorita"},
                                           {"Dr", "doutor"},
                                           {"Dra", "doutora"},
                                           {"Prof", "professor"},
                                           {"Profa", "professora"},
                                           {"Sras", "senhoras"}}};

constexpr std::array<const char*, 12> kMonths = {"janeiro", "fevereiro", "março",    "abril",   "maio",     "junho",
                                                 "julho",   "agosto",    "setembro", "outubro", "novembro", "dezembro"};

// Ordinal words in the masculine (UTF-8); the feminine ends each word in "a".
constexpr std::array<const char*, 10> kOrdinalUnits = {"",       "primeiro", "segundo", "terceiro", "quarto",
                                                       "quinto", "sexto",    "sétimo",  "oitavo",   "nono"};
constexpr std::array<const char*, 10> kOrdinalTens = {"",            "décimo",     "vigésimo",   "trigésimo",
                                                      "quadragésimo", "quinquagésimo", "sexagésimo", "septuagésimo",
                                                      "octogésimo",  "nonagésimo"};
constexpr std::array<const char*, 10> kOrdinalHundreds = {
    "",            "centésimo",     "ducentésimo",  "trecentésimo",   "quadringentésimo",
    "quingentésimo", "sexcentésimo", "septingentésimo", "octingentésimo", "noningentésimo"};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
// The cast matters where char is signed: accented letters would otherwise be negative.
bool IsWordChar(char c) { return readingtext::IsWordChar(static_cast<std::uint8_t>(c)); }
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The result is dereferenced unchecked, so n must be a number that WholeNumber can word; the
// callers here pass 0 to 9999.
std::string Words(int n) { return cp1252::fromUtf8(*numberwords::WholeNumber(std::to_string(n))); }

// A number said in the feminine (horas): "uma", "duas", "vinte e uma".
std::string FeminineWords(int n) {
  std::string words = Words(n);
  if (words == "um" || (words.size() > 5 && words.ends_with(" e um"))) return words + "a";
  // The last four bytes are swapped: "vinte e dois" keeps its first 8 bytes, "vinte e ", and gains
  // "duas".
  if (words == "dois" || words.ends_with(" e dois")) return words.substr(0, words.size() - 4) + "duas";
  return words;
}

// Builds the ordinal from the digits of n, hundreds first: 121 in the feminine gives "centésima
// vigésima primeira". Only the last three digits count, and 0 gives an empty string.
std::string Ordinal(int n, bool feminine) {
  std::string words;
  const auto add = [&](const char* word) {
    // A zero digit picks the empty entry at index 0. It must be skipped before w.back(), which
    // needs a non-empty string.
    if (!*word) return;
    std::string w = cp1252::fromUtf8(word);
    // Each table word ends in "o", so replacing the last byte is enough.
    if (feminine) w.back() = 'a';
    if (!words.empty()) words += ' ';
    words += w;
  };
  add(kOrdinalHundreds[n / 100 % 10]);
  add(kOrdinalTens[n / 10 % 10]);
  add(kOrdinalUnits[n % 10]);
  return words;
}

// The digits at text[i...] (at most max of them), read as a number; the count in length.
std::optional<int> NumberAt(std::string_view text, std::size_t i, std::size_t max, std::size_t& length) {
  length = 0;
  int value = 0;
  // Reading stops at max digits even if more follow. The caller then finds a digit where it
  // expects its separator and refuses the form: "123/4/2026" read with max 2 leaves "3" where
  // DateAt wants "/".
  while (i + length < text.size() && IsDigit(text[i + length]) && length < max) {
    value = value * 10 + (text[i + length] - '0');
    ++length;
  }
  if (length == 0) return std::nullopt;
  return value;
}

// True at the end of the text or before a character that is no part of a word. Matchers use it to
// refuse a form that runs on into more letters or digits, such as "8hs".
bool EndsAt(std::string_view text, std::size_t i) { return i >= text.size() || !IsWordChar(text[i]); }

// Each form tried at a word's start: what it is said as and how many bytes it takes.
struct Match {
  // In Windows-1252, like the text it is put into.
  std::string said;
  std::size_t length;
};

std::optional<Match> TitleAt(std::string_view text, std::size_t i) {
  for (const Title& title : kTitles) {
    const std::string_view written(title.written);
    const std::size_t end = i + written.size();
    // Testing the full stop first makes the table's order irrelevant: for "Sra." the entry "Sr"
    // finds "a" in that place and is passed over. It also keeps the letter loop below inside the
    // text.
    if (end >= text.size() || text[end] != '.') continue;
    // Only the table's spelling or all lower case will do: "Dr." and "dr." match, "DR." does not.
    bool same = true, lower = true;
    for (std::size_t k = 0; k < written.size(); ++k) {
      same = same && text[i + k] == written[k];
      lower = lower && text[i + k] == Lower(written[k]);
    }
    // The extra byte is the full stop, which is dropped: "Dr. Ana" becomes "doutor Ana". "Dr.Ana"
    // is left alone, as a letter follows the stop.
    if ((same || lower) && EndsAt(text, end + 1)) return Match{title.said, written.size() + 1};
  }
  return std::nullopt;
}

std::optional<Match> NumberSignAt(std::string_view text, std::size_t i) {
  if (i + 1 < text.size() && (text[i] == 'n' || text[i] == 'N') &&
      (text[i + 1] == kMasculineOrdinal || text[i + 1] == kDegree) && EndsAt(text, i + 2))
    return Match{cp1252::fromUtf8("número"), 2};
  return std::nullopt;
}

// 8h, 8h30, 8h30min, 14h05.
std::optional<Match> HourAt(std::string_view text, std::size_t i) {
  std::size_t length = 0;
  const auto hours = NumberAt(text, i, 2, length);
  std::size_t at = i + length;
  if (!hours || *hours > 24 || at >= text.size() || text[at] != 'h') return std::nullopt;
  ++at;
  std::size_t minuteLength = 0;
  const auto minutes = NumberAt(text, at, 2, minuteLength);
  // Minutes need two digits up to 59, so "8h5" and "8h75" are refused whole rather than read as
  // "8h" with a remainder.
  if (minutes && (minuteLength != 2 || *minutes > 59)) return std::nullopt;
  at += minuteLength;
  if (minutes && text.substr(at, 3) == "min") at += 3;
  if (!EndsAt(text, at)) return std::nullopt;
  // "21h02min" gives "vinte e uma horas e dois minutos" and a length of 8: hours are feminine,
  // minutes masculine. Only 1 takes the singular, and zero minutes are not said.
  std::string said = FeminineWords(*hours) + (*hours == 1 ? " hora" : " horas");
  if (minutes && *minutes > 0) said += " e " + Words(*minutes) + (*minutes == 1 ? " minuto" : " minutos");
  return Match{said, at - i};
}

// d/m/yyyy, dd/mm/yyyy.
std::optional<Match> DateAt(std::string_view text, std::size_t i) {
  std::size_t dayLength = 0, monthLength = 0, yearLength = 0;
  const auto day = NumberAt(text, i, 2, dayLength);
  std::size_t at = i + dayLength;
  if (!day || at >= text.size() || text[at] != '/') return std::nullopt;
  // The increment steps over the slash before the month is read; the year below does the same.
  const auto month = NumberAt(text, ++at, 2, monthLength);
  at += monthLength;
  if (!month || at >= text.size() || text[at] != '/') return std::nullopt;
  const auto year = NumberAt(text, ++at, 4, yearLength);
  at += yearLength;
  // The month's range also keeps the index into kMonths valid. A fifth digit in the year fails
  // EndsAt.
  if (!year || yearLength != 4 || *day < 1 || *day > 31 || *month < 1 || *month > 12 || !EndsAt(text, at))
    return std::nullopt;
  const std::string dayWords = *day == 1 ? std::string("primeiro") : Words(*day);
  return Match{dayWords + " de " + cp1252::fromUtf8(kMonths[*month - 1]) + " de " + Words(*year), at - i};
}

// 1º, 2ª, 10º (up to 999).
std::optional<Match> OrdinalAt(std::string_view text, std::size_t i) {
  std::size_t length = 0;
  // Three digits at most, the reach of the hundreds table: "1000º" leaves a digit where the sign
  // should be and is refused.
  const auto n = NumberAt(text, i, 3, length);
  const std::size_t at = i + length;
  if (!n || *n == 0 || at >= text.size() || (text[at] != kMasculineOrdinal && text[at] != kFeminineOrdinal) ||
      !EndsAt(text, at + 1))
    return std::nullopt;
  return Match{Ordinal(*n, text[at] == kFeminineOrdinal), at + 1 - i};
}

// R$ 10, R$10,50, R$ 1.234,56.
std::optional<Match> AmountAt(std::string_view text, std::size_t i) {
  if (text.substr(i, 2) != "R$") return std::nullopt;
  std::size_t at = i + 2;
  if (at < text.size() && text[at] == ' ') ++at;
  std::size_t length = 0;
  if (!NumberAt(text, at, 30, length)) return std::nullopt;
  std::string whole(text.substr(at, length));
  at += length;
  // Thousands points, each before three digits, after a first group of one to three.
  const auto threeDigitsAfter = [&](std::size_t point) {
    std::size_t digits = 0;
    // Up to four digits are asked for so that a longer run shows itself: ".2345" counts 4 and is
    // no thousands group, while ".234" counts 3.
    return point < text.size() && text[point] == '.' && NumberAt(text, point + 1, 4, digits) && digits == 3;
  };
  if (length <= 3)
    while (threeDigitsAfter(at)) {
      // In "1.234,56" whole grows from "1" to "1234", and the position moves 4 bytes, past the
      // point and its three digits.
      whole.append(text.substr(at + 1, 3));
      at += 4;
    }
  int cents = 0;
  // The first test keeps both digit reads inside the text. Cents are taken only as exactly two
  // digits.
  if (at + 2 < text.size() && text[at] == ',' && IsDigit(text[at + 1]) && IsDigit(text[at + 2]) &&
      EndsAt(text, at + 3)) {
    cents = (text[at + 1] - '0') * 10 + (text[at + 2] - '0');
    at += 3;
  } else if (!EndsAt(text, at)) {
    return std::nullopt;
  }
  const auto wholeWords = numberwords::WholeNumber(whole);
  // A number with no words leaves the whole amount as written.
  if (!wholeWords) return std::nullopt;
  std::string said;
  const bool anyReais = whole.find_first_not_of('0') != std::string::npos;
  // Zero reais are said only when there are no cents either: "R$ 0,50" is said as cents alone, "R$
  // 0,00" still says the zero.
  if (anyReais || cents == 0) {
    said = cp1252::fromUtf8(*wholeWords);
    const bool single = said == "um";
    // "um milhão de reais": a round million or more takes "de".
    const bool roundMillions = whole.size() > 6 && whole.substr(whole.size() - 6) == "000000";
    said += single ? " real" : roundMillions ? " de reais" : " reais";
  }
  if (cents > 0) {
    if (!said.empty()) said += " e ";
    said += Words(cents) + (cents == 1 ? " centavo" : " centavos");
  }
  return Match{said, at - i};
}

}  // namespace

// Takes the word without its full stop and accepts the same two spellings as TitleAt.
bool IsAbbreviation(std::string_view word) {
  for (const Title& title : kTitles) {
    const std::string_view written(title.written);
    if (word.size() != written.size()) continue;
    bool same = true, lower = true;
    for (std::size_t k = 0; k < written.size(); ++k) {
      same = same && word[k] == written[k];
      lower = lower && word[k] == Lower(written[k]);
    }
    if (same || lower) return true;
  }
  return false;
}

std::string Expand(std::string_view text) {
  std::string said;
  said.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    // Forms are tried only where no word character stands before, so the tail of a refused run
    // such as "1000º" is not tried again from its second digit.
    if (i == 0 || !IsWordChar(text[i - 1])) {
      std::optional<Match> match;
      // At most one matcher can fit a given place, since they differ in the first character or in
      // the one after the digits; the order does not change the result.
      for (auto form : {TitleAt, NumberSignAt, AmountAt, DateAt, HourAt, OrdinalAt})
        if ((match = form(text, i))) break;
      if (match) {
        said += match->said;
        i += match->length;
        continue;
      }
    }
    said += text[i++];
  }
  return said;
}

}  // namespace pronunciation
