#pragma once
// A watcher of the desktop's settings: its theme, fonts, colour scheme
// (palette) and widget style. Changes that arrive together are told once,
// after the events that carried them, with the kinds that changed.
#include <functional>

namespace plat {

constexpr unsigned dcTheme = 1, dcFonts = 2, dcColors = 4, dcStyle = 8, dcAll = 15;

using TDesktopChangeEvent = std::function<void(unsigned Kinds)>;

// Key is the one key: watching again replaces the handler.
void WatchDesktopChanges(const void* Key, TDesktopChangeEvent Notify);
void StopWatchingDesktopChanges(const void* Key);

}  // namespace plat
