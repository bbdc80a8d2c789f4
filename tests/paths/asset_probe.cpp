// Prints where the program would find one asset; the paths tests run copies of it from
// directory layouts of their own.
#include <cstdio>

#include "paths/paths.h"

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    std::printf("%s\n", paths::asset(argv[1]).c_str());
    return 0;
}
