// Process start to first drawn frame: runs the real executable headless for one frame (every
// frame is drawn offscreen, so the first frame is drawn without asking for a screenshot, whose PNG
// encoding would be timed too) and times the whole process, fork to exit, its start-up saves
// included. Target: under 40 ms. A headless run opens no audio device, so no driver is chosen here.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

namespace {

void BM_ProcessStartToFirstFrame(benchmark::State& state) {
    const auto dir = std::filesystem::temp_directory_path() /
                     ("roomsiege-start-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string data = (dir / "data").string();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::execl(ROOMSIEGE_EXECUTABLE, ROOMSIEGE_EXECUTABLE, "--headless", "--frames", "1",
                    "--quiet", "--data-dir", data.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        const auto end = std::chrono::steady_clock::now();
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("roomsiege did not exit cleanly");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_ProcessStartToFirstFrame)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
