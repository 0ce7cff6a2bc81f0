# Sourced by the scripts that give a test its own X server. A test's session
# has no message bus of its own: without an address, libdbus may try to
# start or find one through the X server, and SDL's video start was once
# seen blocked for minutes reading from it. An address with no socket
# behind it makes every D-Bus connection fail at once, and no test talks
# to the buses of the account that runs it.
export DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent/pattypanic-tests/bus
export DBUS_SYSTEM_BUS_ADDRESS=unix:path=/nonexistent/pattypanic-tests/bus
