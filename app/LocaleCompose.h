#pragma once
// Dead keys and Compose-key sequences typed as the user's desktop composes
// them, from a libxkbcommon compose table (the locale's), with the program's
// own dead-key rules (DeadKeys) where the table has no entry. On the Brazilian
// layout the program's own rules decide every dead key, as a Windows ABNT2
// keyboard types them (a dead key and a space give the accent); Compose-key
// sequences follow the table on every layout. No Qt and no X: the caller says
// which keysym was pressed and which layout was active.
#include <xkbcommon/xkbcommon-compose.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "DeadKeys.h"

namespace localecompose {

// The layouts whose dead keys compose differently.
enum class Layout { Brazilian, Other };

// The kind of layout an XKB layout name ("Portuguese (Brazil)", "English (US, intl., with dead keys)") is.
Layout LayoutNamed(std::string_view xkbLayoutName);

// A compiled compose table, shared by copies; empty when none could be made.
class Table {
 public:
  Table() = default;
  // The table of a locale ("pt_BR.UTF-8"), with the user's own ~/.XCompose or
  // $XCOMPOSEFILE when there is one, as the desktop reads them.
  static Table ForLocale(const std::string& locale);
  // The table of the user's locale: LC_ALL, else LC_CTYPE, else LANG, else "C".
  static Table ForUserLocale();
  // A table from the text of a compose file ("<dead_acute> <e> : \"é\"").
  static Table FromText(std::string_view text);

  explicit operator bool() const { return table_ != nullptr; }
  xkb_compose_table* get() const { return table_.get(); }

 private:
  std::shared_ptr<xkb_compose_table> table_;
};

// The keyboard's one pending dead key or Compose sequence, fed every dead key,
// Compose key and typed character in order; each call answers the
// Windows-1252 characters that key types. A character the table composes that
// Windows-1252 lacks gives "?". Nothing a key typed is lost: keys of a
// sequence the table has no entry for type what they type alone (a dead key
// its accent, the Compose key nothing), and a dead key followed by one key
// follows the program's own rules.
class Composer {
 public:
  explicit Composer(Table table = {});
  // Composes with another table from now on; a pending sequence is dropped.
  void SetTable(Table table);
  bool HasTable() const { return static_cast<bool>(table_); }

  // A dead key (XKB_KEY_dead_*) or the Compose key (XKB_KEY_Multi_key),
  // pressed on a layout of the given kind.
  std::vector<std::uint8_t> ComposeKey(xkb_keysym_t keysym, Layout layout);
  // A typed Windows-1252 character.
  std::vector<std::uint8_t> CharacterKey(std::uint8_t c);
  bool Pending() const { return mode_ != Mode::None; }
  void Reset();

 private:
  enum class Mode { None, OwnRules, Table };
  // Feeds one keysym to the table's sequence; c is the character the key types alone, if any.
  std::vector<std::uint8_t> Feed(xkb_keysym_t keysym, std::optional<std::uint8_t> c);
  // The sequence so far and the key that ended it with no entry, typed by the program's rules.
  std::vector<std::uint8_t> Unmatched(xkb_keysym_t keysym, std::optional<std::uint8_t> c);

  Table table_;
  std::unique_ptr<xkb_compose_state, void (*)(xkb_compose_state*)> state_;
  Mode mode_ = Mode::None;
  winkeys::DeadKeys own_;
  std::vector<xkb_keysym_t> sequence_;  // the keysyms fed to the table so far
  std::vector<std::uint8_t> alone_;     // what those keys type by themselves
};

// The program's accent for a dead keysym, or nothing for other keysyms.
std::optional<winkeys::Accent> AccentOf(xkb_keysym_t keysym);

}  // namespace localecompose
