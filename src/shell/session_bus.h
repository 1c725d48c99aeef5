// The D-Bus session bus the program may use, and the one it must not start.
#pragma once

namespace vendrasil {

// Makes the toolkit use the user's session bus wherever there is one and
// never start a bus of its own.
//
// The bus serves the input method (fcitx5, IBus) and screen readers. libdbus
// finds the session bus in DBUS_SESSION_BUS_ADDRESS, at
// $XDG_RUNTIME_DIR/bus, or as the bus that dbus-launch started for the X
// display (a desktop started with startx); failing all three it would run
// dbus-launch, leaving a dbus-daemon behind that outlives the program and
// writes under ~/.dbus. Where there is no bus, libdbus is pointed at an
// address that cannot exist; where dbus-launch's bus exists, at that bus.
void UseOnlyAnExistingSessionBus();

} // namespace vendrasil
