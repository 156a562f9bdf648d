#pragma once
// The machine packages compiled into the game. The start-up registers them
// once, after the module names; each becomes active while its machine's
// scene runs.

namespace packages {

void registerAll();
// Takes them out again (tests).
void unregisterAll();

} // namespace packages
