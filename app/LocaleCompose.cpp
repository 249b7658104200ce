#include "LocaleCompose.h"

#include <xkbcommon/xkbcommon.h>

#include <cstdlib>

#include "Cp1252.h"

namespace localecompose {
namespace {

// A libxkbcommon context for compose tables only: no keymap include paths are read.
std::shared_ptr<xkb_context> Context() {
  static const std::shared_ptr<xkb_context> context(xkb_context_new(XKB_CONTEXT_NO_DEFAULT_INCLUDES),
                                                    [](xkb_context* c) { xkb_context_unref(c); });
  return context;
}

std::shared_ptr<xkb_compose_table> Shared(xkb_compose_table* table) {
  if (!table) return nullptr;
  return {table, [](xkb_compose_table* t) { xkb_compose_table_unref(t); }};
}

bool IsDeadKeysym(xkb_keysym_t keysym) { return keysym >= XKB_KEY_dead_grave && keysym <= XKB_KEY_dead_longsolidusoverlay; }

// The keysym a Windows-1252 character is typed with.
xkb_keysym_t KeysymOf(std::uint8_t c) { return xkb_utf32_to_keysym(cp1252::toUnicode(c)); }

}  // namespace

Layout LayoutNamed(std::string_view name) {
  // The br layout and its variants ("Portuguese (Brazil, no dead keys)", ...).
  return name.rfind("Portuguese (Brazil", 0) == 0 ? Layout::Brazilian : Layout::Other;
}

Table Table::ForLocale(const std::string& locale) {
  Table table;
  if (const auto context = Context())
    table.table_ = Shared(xkb_compose_table_new_from_locale(context.get(), locale.c_str(), XKB_COMPOSE_COMPILE_NO_FLAGS));
  return table;
}

Table Table::ForUserLocale() {
  for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value && *value) {
      if (Table table = ForLocale(value)) return table;
      break;  // the locale the user set has no table: the plain one below
    }
  }
  return ForLocale("C");
}

Table Table::FromText(std::string_view text) {
  Table table;
  if (const auto context = Context())
    table.table_ = Shared(xkb_compose_table_new_from_buffer(context.get(), text.data(), text.size(), "C",
                                                            XKB_COMPOSE_FORMAT_TEXT_V1, XKB_COMPOSE_COMPILE_NO_FLAGS));
  return table;
}

std::optional<winkeys::Accent> AccentOf(xkb_keysym_t keysym) {
  using winkeys::Accent;
  switch (keysym) {
    case XKB_KEY_dead_grave: return Accent::Grave;
    case XKB_KEY_dead_acute: return Accent::Acute;
    case XKB_KEY_dead_circumflex: return Accent::Circumflex;
    case XKB_KEY_dead_tilde: return Accent::Tilde;
    case XKB_KEY_dead_diaeresis: return Accent::Diaeresis;
    case XKB_KEY_dead_abovering: return Accent::Ring;
    case XKB_KEY_dead_cedilla: return Accent::Cedilla;
    case XKB_KEY_dead_caron: return Accent::Caron;
    case XKB_KEY_dead_macron: return Accent::Macron;
    default: return IsDeadKeysym(keysym) ? std::optional(Accent::Other) : std::nullopt;
  }
}

Composer::Composer(Table table) : state_(nullptr, xkb_compose_state_unref) { SetTable(std::move(table)); }

void Composer::SetTable(Table table) {
  table_ = std::move(table);
  state_.reset(table_ ? xkb_compose_state_new(table_.get(), XKB_COMPOSE_STATE_NO_FLAGS) : nullptr);
  Reset();
}

void Composer::Reset() {
  mode_ = Mode::None;
  own_.Reset();
  sequence_.clear();
  alone_.clear();
  if (state_) xkb_compose_state_reset(state_.get());
}

std::vector<std::uint8_t> Composer::ComposeKey(xkb_keysym_t keysym, Layout layout) {
  const auto accent = AccentOf(keysym);
  if (mode_ == Mode::Table) return Feed(keysym, std::nullopt);
  std::vector<std::uint8_t> typed;
  if (mode_ == Mode::OwnRules) {
    // A second dead key types both accents; the Compose key types the pending one and starts afresh.
    if (accent) {
      mode_ = Mode::None;
      return own_.AccentKey(*accent);
    }
    typed = own_.TypePending();
    mode_ = Mode::None;
  }
  const bool ownRules = accent && (layout == Layout::Brazilian || !state_);
  if (!ownRules && state_) {
    xkb_compose_state_reset(state_.get());
    xkb_compose_state_feed(state_.get(), keysym);
    if (xkb_compose_state_get_status(state_.get()) == XKB_COMPOSE_COMPOSING) {
      mode_ = Mode::Table;
      sequence_ = {keysym};
      alone_ = accent ? std::vector<std::uint8_t>{winkeys::SpacingAccent(*accent)} : std::vector<std::uint8_t>{};
      return typed;
    }
    xkb_compose_state_reset(state_.get());
  }
  // A dead key no table sequence starts with waits for the program's own rules;
  // a Compose key that starts none types nothing.
  if (accent) {
    mode_ = Mode::OwnRules;
    own_.AccentKey(*accent);
  }
  return typed;
}

std::vector<std::uint8_t> Composer::CharacterKey(std::uint8_t c) {
  switch (mode_) {
    case Mode::None: return {c};
    case Mode::OwnRules: mode_ = Mode::None; return own_.CharacterKey(c);
    case Mode::Table: return Feed(KeysymOf(c), c);
  }
  return {c};
}

std::vector<std::uint8_t> Composer::Feed(xkb_keysym_t keysym, std::optional<std::uint8_t> c) {
  xkb_compose_state_feed(state_.get(), keysym);
  switch (xkb_compose_state_get_status(state_.get())) {
    case XKB_COMPOSE_COMPOSING:
      sequence_.push_back(keysym);
      if (c)
        alone_.push_back(*c);
      else if (const auto accent = AccentOf(keysym))
        alone_.push_back(winkeys::SpacingAccent(*accent));
      return {};
    case XKB_COMPOSE_COMPOSED: {
      std::string utf8(static_cast<std::size_t>(xkb_compose_state_get_utf8(state_.get(), nullptr, 0)), '\0');
      xkb_compose_state_get_utf8(state_.get(), utf8.data(), utf8.size() + 1);
      std::u32string composed;
      if (utf8.empty()) {
        // An entry that names only a keysym: its character, if it has one.
        if (const char32_t ch = xkb_keysym_to_utf32(xkb_compose_state_get_one_sym(state_.get()))) composed = {ch};
      } else {
        for (char byte : cp1252::fromUtf8(utf8)) composed += cp1252::toUnicode(static_cast<std::uint8_t>(byte));
      }
      std::vector<std::uint8_t> typed;
      for (char32_t ch : composed) {
        if (ch < 32 || ch == 127) continue;
        const auto byte = cp1252::fromUnicode(ch);
        typed.push_back(byte && cp1252::isDefined(*byte) ? *byte : static_cast<std::uint8_t>('?'));
      }
      if (typed.empty()) return Unmatched(keysym, c);
      Reset();
      return typed;
    }
    default: return Unmatched(keysym, c);
  }
}

std::vector<std::uint8_t> Composer::Unmatched(xkb_keysym_t keysym, std::optional<std::uint8_t> c) {
  const std::vector<xkb_keysym_t> sequence = sequence_;
  std::vector<std::uint8_t> typed = alone_;
  Reset();
  const auto accent = AccentOf(keysym);
  // One dead key and one more key: the program's own rules (a letter it combines
  // with, else both; a space gives the accent; a second dead key both accents).
  if (sequence.size() == 1 && AccentOf(sequence[0]) && (c || accent)) {
    winkeys::DeadKeys own;
    own.AccentKey(*AccentOf(sequence[0]));
    return c ? own.CharacterKey(*c) : own.AccentKey(*accent);
  }
  if (c) {
    typed.push_back(*c);
  } else if (accent) {
    typed.push_back(winkeys::SpacingAccent(*accent));
  } else {
    // The Compose key ends the unmatched sequence and starts one of its own.
    const std::vector<std::uint8_t> more = ComposeKey(keysym, Layout::Other);
    typed.insert(typed.end(), more.begin(), more.end());
  }
  return typed;
}

}  // namespace localecompose
