/*
 * Follows a chain from Qt's X11 connection to the core keyboard's XKB state and copies out the
 * name of its effective layout; a step that fails ends the call with nullopt. The extension setup
 * and the context are kept for the life of the process, while the keymap and state are built and
 * released on each call.
 */
#include "KeyboardLayout.h"

#include <xkbcommon/xkbcommon-x11.h>

#include <QGuiApplication>
#include <memory>

std::optional<std::string> ActiveKeyboardLayoutName() {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
  if (!connection) return std::nullopt;
  // Set up once, and the result is kept even when it is false. The connection check comes first,
  // so a call made before the application exists doesn't settle it.
  static const bool xkb = xkb_x11_setup_xkb_extension(connection, XKB_X11_MIN_MAJOR_XKB_VERSION,
                                                      XKB_X11_MIN_MINOR_XKB_VERSION,
                                                      XKB_X11_SETUP_XKB_EXTENSION_NO_FLAGS, nullptr, nullptr,
                                                      nullptr, nullptr);
  if (!xkb) return std::nullopt;
  const std::int32_t device = xkb_x11_get_core_keyboard_device_id(connection);
  if (device < 0) return std::nullopt;
  // The keymap is read afresh (about a millisecond): only a dead key or the Compose key asks.
  static const std::unique_ptr<xkb_context, void (*)(xkb_context*)> context(
      xkb_context_new(XKB_CONTEXT_NO_DEFAULT_INCLUDES), xkb_context_unref);
  if (!context) return std::nullopt;
  const std::unique_ptr<xkb_keymap, void (*)(xkb_keymap*)> keymap(
      xkb_x11_keymap_new_from_device(context.get(), connection, device, XKB_KEYMAP_COMPILE_NO_FLAGS), xkb_keymap_unref);
  if (!keymap) return std::nullopt;
  const std::unique_ptr<xkb_state, void (*)(xkb_state*)> state(
      xkb_x11_state_new_from_device(keymap.get(), connection, device), xkb_state_unref);
  if (!state) return std::nullopt;
  const xkb_layout_index_t layout = xkb_state_serialize_layout(state.get(), XKB_STATE_LAYOUT_EFFECTIVE);
  // The name belongs to the keymap, which is released on return, hence the copy into a string.
  const char* name = xkb_keymap_layout_get_name(keymap.get(), layout);
  if (!name) return std::nullopt;
  return std::string(name);
}
