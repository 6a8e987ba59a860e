// Writes the luminaire database that ships with the programs
// (data/luminaires/orvalite.db); scripts/update-luminaire-database runs it.
#include <cstdio>
#include <exception>

#include "sample_catalogue.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s output.db\n", argv[0]);
        return 2;
    }
    try {
        WriteSampleDatabase(argv[1]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", argv[1], e.what());
        return 1;
    }
    return 0;
}
