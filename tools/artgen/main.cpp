// artgen: the art generator.
//   artgen --out DIR [--stamp FILE [--depfile FILE]] SOURCE.json...
// draws every picture of the sources under DIR (each source names its folder there), and on
// success writes the stamp listing every file written, one a line, for the build to depend on,
// and the depfile: a make rule naming the sources and the libraries they include.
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
    std::fprintf(stderr,
                 "usage: artgen --out DIR [--stamp FILE [--depfile FILE]] SOURCE.json...\n");
    return 2;
}

void writeLines(const std::string& path, const std::vector<std::string>& lines) {
    std::filesystem::path target(path);
    if (target.has_parent_path())
        std::filesystem::create_directories(target.parent_path());
    std::ofstream out(path, std::ios::trunc);
    for (const auto& line : lines)
        out << line << "\n";
    if (!out)
        throw artgen::ArtError(path + ": cannot be written");
}

// Make quotes spaces with a backslash; the paths here have no other special characters.
std::string escaped(const std::string& path) {
    std::string result;
    for (char c : path)
        result += c == ' ' ? std::string("\\ ") : std::string(1, c);
    return result;
}

}  // namespace

int main(int argc, char** argv) {
    std::string outputRoot, stamp, depfile;
    std::vector<std::string> sources;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--out" && i + 1 < argc)
            outputRoot = argv[++i];
        else if (argument == "--stamp" && i + 1 < argc)
            stamp = argv[++i];
        else if (argument == "--depfile" && i + 1 < argc)
            depfile = argv[++i];
        else if (!argument.empty() && argument[0] != '-')
            sources.push_back(argument);
        else
            return usage();
    }
    if (outputRoot.empty() || sources.empty() || (!depfile.empty() && stamp.empty()))
        return usage();
    try {
        artgen::ArtGenerator generator(outputRoot);
        std::vector<std::string> written;
        std::string rule = escaped(stamp) + ":";
        for (const auto& path : sources) {
            const artgen::ArtSource source = artgen::ArtSource::load(path);
            auto files = generator.generate(source);
            written.insert(written.end(), files.begin(), files.end());
            rule += " " + escaped(path);
            for (const auto& library : source.includes())
                rule += " " + escaped(library);
        }
        if (!stamp.empty())
            writeLines(stamp, written);
        if (!depfile.empty())
            writeLines(depfile, {rule});
    } catch (const artgen::ArtError& error) {
        std::fprintf(stderr, "artgen: error: %s\n", error.what());
        return 1;
    }
    return 0;
}
