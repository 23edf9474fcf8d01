// artgen: the art generator.
//   artgen --out DIR [--stamp FILE] SOURCE.json...
// draws every picture of the sources under DIR (each source names its folder there), and on
// success writes FILE listing every file written, one a line, for the build to depend on.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ArtError.h"
#include "ArtGenerator.h"
#include "ArtSource.h"

namespace {

int usage() {
    std::fprintf(stderr, "usage: artgen --out DIR [--stamp FILE] SOURCE.json...\n");
    return 2;
}

void writeStamp(const std::string& path, const std::vector<std::string>& written) {
    std::filesystem::path target(path);
    if (target.has_parent_path())
        std::filesystem::create_directories(target.parent_path());
    std::ofstream out(path, std::ios::trunc);
    for (const auto& file : written)
        out << file << "\n";
    if (!out)
        throw artgen::ArtError(path + ": cannot be written");
}

}  // namespace

int main(int argc, char** argv) {
    std::string outputRoot, stamp;
    std::vector<std::string> sources;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if ((argument == "--out" || argument == "--stamp") && i + 1 < argc)
            (argument == "--out" ? outputRoot : stamp) = argv[++i];
        else if (!argument.empty() && argument[0] != '-')
            sources.push_back(argument);
        else
            return usage();
    }
    if (outputRoot.empty() || sources.empty())
        return usage();
    try {
        artgen::ArtGenerator generator(outputRoot);
        std::vector<std::string> written;
        for (const auto& path : sources) {
            auto files = generator.generate(artgen::ArtSource::load(path));
            written.insert(written.end(), files.begin(), files.end());
        }
        if (!stamp.empty())
            writeStamp(stamp, written);
    } catch (const artgen::ArtError& error) {
        std::fprintf(stderr, "artgen: error: %s\n", error.what());
        return 1;
    }
    return 0;
}
