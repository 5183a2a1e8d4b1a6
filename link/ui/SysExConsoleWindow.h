#pragma once
// The raw SysEx console's window: asks for a hexadecimal byte string and sends it to
// the edited unit's port (the working parts are in SysExConsole).

namespace NsT4a
{
/** Opens the console for the unit with this product id (the editor's hidden key). */
void openSysExConsole (int pid);
} // namespace NsT4a
