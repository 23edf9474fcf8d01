/*
 * Turns a command line into an encoded sound file. The arguments yield a source, an output and
 * perhaps a depfile; the source is expanded, read as a recipe, rendered to PCM and encoded, and
 * the depfile is written last. Each stage reports trouble by throwing SoundError, which
 * runCommandLine turns into one line of text and exit code 1.
 */
#include "CommandLine.h"

#include <fstream>

#include "ExpandedSource.h"
#include "Mp3Encoder.h"
#include "RecipeReader.h"
#include "SoundError.h"
#include "SoundRenderer.h"
#include "SourcePath.h"

namespace sfxgen {

namespace {

constexpr const char* kUsage = "usage: sfxgen [--depfile FILE] SOURCE.json OUTPUT.mp3";

// Make's quoting, which Ninja reads too.
std::string depfilePath(const std::filesystem::path& path) {
    std::string quoted;
    for (char character : path.string()) {
        if (character == ' ' || character == '#') {
            quoted += '\\';
        } else if (character == '$') {
            quoted += '$';
        }
        quoted += character;
    }
    return quoted;
}

void writeDepfile(const std::filesystem::path& depfile, const std::filesystem::path& output,
                  const std::vector<std::filesystem::path>& inputs) {
    std::string text = depfilePath(output) + ":";
    for (const std::filesystem::path& input : inputs) {
        text += " " + depfilePath(input);
    }
    text += "\n";
    writeFileAtomically(depfile, std::vector<unsigned char>(text.begin(), text.end()));
}

}  // namespace

Pcm renderSourceFile(const std::filesystem::path& source,
                     std::vector<std::filesystem::path>* filesRead) {
    ExpandedSource expanded = ExpandedSource::load(source);
    // Filled before the recipe is read, so the caller has the list even if a later stage throws.
    if (filesRead) {
        *filesRead = expanded.filesRead();
    }
    Recipe recipe = readRecipe(expanded);
    // Rendering errors carry no file name, so it is added here with an empty path. Errors from
    // readRecipe pass through unchanged, which is why that call stays outside the try.
    try {
        return renderRecipe(recipe);
    } catch (const SoundError& error) {
        throw SoundError(placedProblem(source.lexically_normal().string(), "", error.what()));
    }
}

int runCommandLine(const std::vector<std::string>& arguments, std::ostream& errors) {
    std::vector<std::string> files;
    std::filesystem::path depfile;
    for (size_t i = 0; i < arguments.size(); ++i) {
        // A trailing --depfile without a value falls through to the next branch and ends in the
        // usage message.
        if (arguments[i] == "--depfile" && i + 1 < arguments.size()) {
            depfile = arguments[++i];
        } else if (arguments[i].starts_with("-")) {
            errors << kUsage << "\n";
            return 2;
        } else {
            files.push_back(arguments[i]);
        }
    }
    if (files.size() != 2) {
        errors << kUsage << "\n";
        return 2;
    }
    std::filesystem::path output = files[1];
    try {
        std::vector<std::filesystem::path> inputs;
        Pcm pcm = renderSourceFile(files[0], &inputs);
        writeFileAtomically(output, encodeMp3(pcm));
        // Written after the output, so a failed render or encode leaves no new depfile behind.
        if (!depfile.empty()) {
            writeDepfile(depfile, output, inputs);
        }
    } catch (const SoundError& error) {
        errors << "sfxgen: " << error.what() << "\n";
        return 1;
    }
    return 0;
}

}  // namespace sfxgen
