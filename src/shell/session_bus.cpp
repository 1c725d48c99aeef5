/*
 * Settles what DBUS_SESSION_BUS_ADDRESS holds for this process, cheapest check first. An address
 * already set, or a bus entry in the runtime directory, leaves the variable alone; only after that
 * is the X server asked, over a short-lived xcb connection of its own. The result travels through
 * the environment, so the call has to come before anything in the process connects to the session
 * bus.
 */
#include "session_bus.h"

#include <xcb/xcb.h>

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QtGlobal>

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>

namespace vendrasil {
namespace {

// xcb hands out replies from malloc and leaves freeing them to the caller; a null reply, from a
// failed request, is not passed to free.
template <typename T> using Reply = std::unique_ptr<T, decltype(&std::free)>;

// The machine id as libdbus reads it.
QByteArray MachineId()
{
    // An unreadable file, or one whose first line is blank, falls through to the next path.
    for (const char* path : {"/var/lib/dbus/machine-id", "/etc/machine-id"}) {
        QFile file(QString::fromLatin1(path));
        if (file.open(QIODevice::ReadOnly)) {
            const QByteArray id = file.readLine().trimmed();
            if (!id.isEmpty()) return id;
        }
    }
    return {};
}

xcb_atom_t ExistingAtom(xcb_connection_t* connection, const QByteArray& name)
{
    // Only an atom that exists: asking must not create one on the server.
    const Reply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(connection,
                              xcb_intern_atom(connection, 1, static_cast<uint16_t>(name.size()), name.data()),
                              nullptr),
        &std::free);
    // A failed request counts the same as an atom that does not exist.
    return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

// The address of the bus dbus-launch started for this X display: the owner
// of the selection _DBUS_SESSION_BUS_SELECTION_<user>_<machine id> holds it
// in its property _DBUS_SESSION_BUS_ADDRESS. Empty when there is none.
QByteArray AutolaunchedBusAddress()
{
    const QByteArray machineId = MachineId();
    const passwd* user = getpwuid(getuid());
    if (machineId.isEmpty() || user == nullptr) return {};

    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    // xcb_connect returns an object even when it fails, and that too must be disconnected, so the
    // closer is in place before the error check.
    const std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> closer(connection, &xcb_disconnect);
    if (xcb_connection_has_error(connection) != 0) return {};

    // User "li" with machine id "0f3a" gives _DBUS_SESSION_BUS_SELECTION_li_0f3a.
    const xcb_atom_t selection = ExistingAtom(connection, "_DBUS_SESSION_BUS_SELECTION_" +
                                                              QByteArray(user->pw_name) + '_' + machineId);
    const xcb_atom_t addressProperty = ExistingAtom(connection, "_DBUS_SESSION_BUS_ADDRESS");
    if (selection == XCB_ATOM_NONE || addressProperty == XCB_ATOM_NONE) return {};

    const Reply<xcb_get_selection_owner_reply_t> owner(
        xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, selection), nullptr),
        &std::free);
    if (!owner || owner->owner == XCB_NONE) return {};

    // The length is counted in 32-bit units: 1024 allows an address of up to 4096 bytes.
    const Reply<xcb_get_property_reply_t> property(
        xcb_get_property_reply(
            connection,
            xcb_get_property(connection, 0, owner->owner, addressProperty, XCB_ATOM_STRING, 0, 1024),
            nullptr),
        &std::free);
    // A missing property comes back with format 0; address text needs format 8, plain bytes.
    if (!property || property->format != 8) return {};
    QByteArray address(static_cast<const char*>(xcb_get_property_value(property.get())),
                       xcb_get_property_value_length(property.get()));
    while (address.endsWith('\0'))
        address.chop(1);
    return address;
}

} // namespace

void UseOnlyAnExistingSessionBus()
{
    // A variable that is set but empty counts as unset.
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) return;
    const QString runtimeDirectory = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtimeDirectory.isEmpty() && QFileInfo::exists(runtimeDirectory + QStringLiteral("/bus")))
        return; // libdbus finds the session bus there
    const QByteArray autolaunched = AutolaunchedBusAddress();
    // /dev/null is a device, not a directory, so no socket can exist below it: connecting fails,
    // and because an address is given, libdbus does not go on to launch a bus.
    qputenv("DBUS_SESSION_BUS_ADDRESS",
            autolaunched.isEmpty() ? QByteArrayLiteral("unix:path=/dev/null/no-session-bus") : autolaunched);
}

} // namespace vendrasil
