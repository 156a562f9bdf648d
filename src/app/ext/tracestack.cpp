/*
 * Logs up to 63 calling frames through Debug, or "?" for each when the symbol lookup returns null.
 */
#include "app/ext/tracestack.h"

#include "app/base/Debug.h"

#include <cstdlib>
#include <execinfo.h>

namespace app {

void tracestack() {
    void* frames[64];
    int n = backtrace(frames, 64);
    char** symbols = backtrace_symbols(frames, n);
    Debug::log("stack traceback:");
    for (int i = 1; i < n; ++i) { // frame 0 is tracestack itself
        Debug::log("\t%s", symbols ? symbols[i] : "?");
    }
    // The strings live in the one block backtrace_symbols allocated, so a single free releases
    // them.
    std::free(symbols);
}

} // namespace app
