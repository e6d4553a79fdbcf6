#pragma once
// How desktops know the calculator. Shells tie a running window to the menu
// entry that started it (for its icon and its one button in a task bar or
// dock) by these two names, so every menu entry of ours gives both: the
// package's (data/linux/) and the one Setup writes.
namespace tvx {

// The desktop-file id: the name of the calculator's menu entry, without
// ".desktop", and the desktop file name the program announces (its Wayland
// app_id). One entry of this id in the user's applications folder hides the
// system's entry of the same id, so the menu never lists the calculator
// twice.
inline constexpr const char* kDesktopId = "io.github.tivadex.Tivadex";

// The class of the program's windows on X11 (the application name), which
// the entries give as StartupWMClass.
inline constexpr const char* kWindowClass = "Tivade";

// The installer's own pair: its windows belong to it, not to the
// calculator's entry, on Wayland (app id) as on X11 (window class).
inline constexpr const char* kSetupDesktopId = "io.github.tivadex.Tivadex.Setup";
inline constexpr const char* kSetupWindowClass = "TivadexSetup";

}  // namespace tvx
