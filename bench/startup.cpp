// Whole-process start: from starting the game executable, headless, to the
// first frame of the login scene (the game prints a line after that frame
// when REPORT_FIRST_FRAME is set), and the whole run of one frame including
// the process's exit. The executable is the one built next to this program.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// POSIX leaves this declaration to the program; it is handed to posix_spawn so the game inherits
// this process's environment.
extern char** environ;

namespace {

const std::string kGame = std::string(SLOTS_RUNTIME_RES_DIR) + "/../../src/slots";

void BM_StartToLoginFirstFrame(benchmark::State& state) {
    // Checked once up front, so a game that has not been built is reported by its path and not as
    // a failed spawn.
    if (access(kGame.c_str(), X_OK) != 0) {
        state.SkipWithError(("no game executable at " + kGame).c_str());
        return;
    }
    double totalProcess = 0;
    for (auto _ : state) {
        int out[2];
        if (pipe(out) != 0) {
            state.SkipWithError("pipe failed");
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The game's stdout becomes the pipe's write end. The child drops the read end, which only
        // this process uses, and its stderr is discarded.
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        std::vector<std::string> args = {kGame, "--headless", "--frames", "1", "--set", "REPORT_FIRST_FRAME=1"};
        // These pointers lead into the strings of args, so args must stay alive and unchanged
        // until the spawn. The list has to end with a null pointer.
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);

        const auto begin = std::chrono::steady_clock::now();
        pid_t pid = 0;
        const int rc = posix_spawn(&pid, kGame.c_str(), &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        // The parent must give up its write end, or read would never report end of file and the
        // loops below would hang after the game exits.
        close(out[1]);
        // posix_spawn returns the error number itself. No child exists on this path, so there is
        // nothing to wait for.
        if (rc != 0) {
            close(out[0]);
            state.SkipWithError("cannot start the game");
            return;
        }
        // Output is gathered across reads because the awaited line may arrive split between two of
        // them.
        std::string seen;
        char buf[256];
        double firstFrame = -1;
        while (firstFrame < 0) {
            const ssize_t n = read(out[0], buf, sizeof buf);
            // End of file or a read error leaves firstFrame at -1, which is reported as a failure
            // once the child has been reaped.
            if (n <= 0) break;
            seen.append(buf, static_cast<std::size_t>(n));
            if (seen.find("first frame: LoginScene") != std::string::npos) {
                firstFrame = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
            }
        }
        // Drains the rest until the game closes its stdout. Closing the pipe early could kill it
        // with SIGPIPE, and leaving it unread could block it on a full pipe.
        while (read(out[0], buf, sizeof buf) > 0) {
        }
        close(out[0]);
        int status = 0;
        waitpid(pid, &status, 0);
        totalProcess += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        if (firstFrame < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the game did not reach the login scene");
            return;
        }
        // Only the time to the first frame counts as the iteration's time; the span up to the
        // process's exit goes into the whole_run_s average.
        state.SetIterationTime(firstFrame);
    }
    state.counters["whole_run_s"] =
        benchmark::Counter(totalProcess / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_StartToLoginFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
