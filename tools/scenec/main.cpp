// scenec: the scene compiler.
//   scenec IN.json OUT.ccbi [--depfile FILE]   compiles a source (fragments expanded)
//   scenec --dump IN.ccbi                      prints a binary file back as a source
//   scenec --roundtrip IN.ccbi                 checks that compiling the dump gives IN back
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "SceneCompiler.h"
#include "SceneDumper.h"
#include "SceneSource.h"
#include "SceneSourceError.h"

namespace {

std::vector<uint8_t> readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw scenec::SceneSourceError(path + ": cannot be read");
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::filesystem::path target(path);
    if (target.has_parent_path())
        std::filesystem::create_directories(target.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw scenec::SceneSourceError(path + ": cannot be written");
}

// A path in Make's dependency syntax: a space would end it ("Fish_dapao 3.ccbi").
std::string depfilePath(const std::string& path) {
    std::string escaped;
    for (char c : path) {
        if (c == ' ')
            escaped += '\\';
        escaped += c;
    }
    return escaped;
}

// Make's dependency syntax, which Ninja reads: the output depends on every file read.
void writeDepfile(const std::string& path, const std::string& output,
                  const std::vector<std::string>& inputs) {
    std::ofstream out(path, std::ios::trunc);
    out << depfilePath(output) << ":";
    for (const auto& input : inputs)
        out << " \\\n  " << depfilePath(input);
    out << "\n";
}

// The dump goes through its text, as a person editing it would.
int checkRoundTrip(const std::string& path) {
    std::vector<uint8_t> original = readBytes(path);
    std::string text = scenec::dumpScene(original).dump(2);
    std::vector<uint8_t> again = scenec::SceneCompiler().compile(nlohmann::json::parse(text));
    if (again == original)
        return 0;
    std::fprintf(stderr, "scenec: %s: the dump compiles to %zu different bytes (file has %zu)\n",
                 path.c_str(), again.size(), original.size());
    return 1;
}

int usage() {
    std::fprintf(stderr,
                 "usage: scenec IN.json OUT.ccbi [--depfile FILE]\n"
                 "       scenec --dump IN.ccbi\n"
                 "       scenec --roundtrip IN.ccbi\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    try {
        if (args.size() == 2 && args[0] == "--dump") {
            std::cout << scenec::dumpScene(readBytes(args[1])).dump(2) << "\n";
            return 0;
        }
        if (args.size() == 2 && args[0] == "--roundtrip")
            return checkRoundTrip(args[1]);
        if (args.size() != 2 && !(args.size() == 4 && args[2] == "--depfile"))
            return usage();
        scenec::SceneSource source = scenec::SceneSource::load(args[0]);
        writeBytes(args[1], scenec::SceneCompiler().compile(source.document()));
        if (args.size() == 4)
            writeDepfile(args[3], args[1], source.files());
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "scenec: %s\n", error.what());
        return 1;
    }
}
