#pragma once

namespace app {

// Logs the current call stack, innermost frame first.
void tracestack();

} // namespace app
