// Start-up cost of tallyforge-cli: one `next-number` run, beside a run of `true`, each a
// fresh process started and waited for. The program is found beside this benchmark.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

fs::path cli_program() {
    return fs::read_symlink("/proc/self/exe").parent_path() / "tallyforge-cli";
}

// Runs `argv` with standard output and error thrown away; returns the exit status.
int run_process(const std::vector<std::string>& argv) {
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void run_or_skip(benchmark::State& state, const std::vector<std::string>& argv) {
    if (run_process(argv) != 0) {
        state.SkipWithError(("cannot run " + argv[0]).c_str());
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(run_process(argv));
}

void BM_true(benchmark::State& state) { run_or_skip(state, {"true"}); }

// The database already exists (the first, unmeasured run creates it), as in daily use.
void BM_cli_next_number(benchmark::State& state) {
    const fs::path folder = fs::temp_directory_path() / ("bench-cli-" + std::to_string(getpid()));
    fs::create_directories(folder);
    run_or_skip(state, {cli_program().string(), "--db", (folder / "invoices.db").string(),
                        "next-number", "2025-03-01"});
    fs::remove_all(folder);
}

}  // namespace

BENCHMARK(BM_true)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_cli_next_number)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_MAIN();
