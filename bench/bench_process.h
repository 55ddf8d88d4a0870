// Running tallyforge-cli, found beside the benchmark, as a fresh process per command.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace tallyforge::bench {

inline std::filesystem::path cli_program() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path() / "tallyforge-cli";
}

// Runs `argv` with standard output thrown away and standard error written to `errors_to`
// (thrown away too unless given); returns the exit status, or -1 when it could not be started
// or did not exit normally.
inline int run_process(const std::vector<std::string>& argv, const char* errors_to = "/dev/null") {
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errors_to,
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace tallyforge::bench
