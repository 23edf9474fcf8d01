// sfxgen: renders a sound source (assets/sound/**/*.json) to an mp3 file.
#include <iostream>

#include "CommandLine.h"

int main(int argc, char** argv) {
    return sfxgen::runCommandLine(std::vector<std::string>(argv + 1, argv + argc), std::cerr);
}
