// tallyforge-cli: the command-line companion of the invoicing window.
#include <unistd.h>

#include <iostream>
#include <string>
#include <vector>

#include "run.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    return tallyforge::cli::run(args, std::cout, std::cerr, isatty(STDERR_FILENO) == 1);
}
