// tallyforge-cli: the command-line companion of the invoicing window.
#include <malloc.h>
#include <unistd.h>

#include <iostream>
#include <string>
#include <vector>

#include "run.h"

int main(int argc, char** argv) {
    // A run is short: memory freed during it stays with the process for its next use instead
    // of going back to the system and being faulted in again page by page. The XLSX writer's
    // zip library, for one, takes and frees a compressor's quarter megabyte for every part of
    // the file, which otherwise is most of the time a small workbook takes.
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
    mallopt(M_TOP_PAD, 1 << 20);
    const std::vector<std::string> args(argv + 1, argv + argc);
    return tallyforge::cli::run(args, std::cout, std::cerr, isatty(STDERR_FILENO) == 1);
}
