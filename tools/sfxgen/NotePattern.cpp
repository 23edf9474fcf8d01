/*
 * Turns the text of a pattern into steps. parsePattern cuts it at whitespace with words, cuts each
 * playing token at "+" with split, and has readSounding take a note and its velocity apart, with
 * midiNote resolving the name. The helpers report a bad token by returning nothing, and
 * parsePattern alone throws, since it knows the step's number.
 */
#include "NotePattern.h"

#include <charconv>
#include <cmath>
#include <string>

#include "SoundError.h"

namespace sfxgen {

namespace {

// Indexed by letter minus 'A', hence the start at 9: octaves are counted from C, not from A.
constexpr int kSemitonesFromC[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G

// Keeps empty parts, so "C4+" yields "C4" and "", and the empty one is later refused as a note
// instead of passing unnoticed.
std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    size_t begin = 0;
    while (true) {
        size_t end = text.find(separator, begin);
        parts.push_back(text.substr(begin, end - begin));
        if (end == std::string_view::npos) {
            return parts;
        }
        begin = end + 1;
    }
}

// Unlike split, treats a run of blanks as one separator and never returns an empty word.
std::vector<std::string_view> words(std::string_view text) {
    std::vector<std::string_view> result;
    size_t position = 0;
    while (position < text.size()) {
        size_t begin = text.find_first_not_of(" \t\n", position);
        if (begin == std::string_view::npos) {
            break;
        }
        size_t end = text.find_first_of(" \t\n", begin);
        result.push_back(text.substr(begin, end - begin));
        position = end == std::string_view::npos ? text.size() : end;
    }
    return result;
}

// "C4:0.5" to a sounding; the problem text when it is not one.
std::optional<PatternStep::Sounding> readSounding(std::string_view token, std::string& problem) {
    PatternStep::Sounding sounding;
    std::string_view name = token.substr(0, token.find(':'));
    // Without a colon find returns npos and the name is the whole token, so a shorter name means
    // that a velocity follows.
    if (name.size() < token.size()) {
        std::string_view velocity = token.substr(name.size() + 1);
        auto [end, error] =
            std::from_chars(velocity.data(), velocity.data() + velocity.size(), sounding.velocity);
        // The end test refuses trailing text such as "0.5x", and the negated range test also
        // refuses a NaN, which fails both comparisons.
        if (error != std::errc() || end != velocity.data() + velocity.size() ||
            !(sounding.velocity >= 0 && sounding.velocity <= 1)) {
            problem = "the velocity after ':' must be a number from 0 to 1";
            return std::nullopt;
        }
    }
    // A hit leaves `midi` empty, which is what tells it from a note.
    if (name != "x") {
        sounding.midi = midiNote(name);
        if (!sounding.midi) {
            problem = "\"" + std::string(name) +
                      "\" is not a note (such as C4, F#3, Bb2), a hit (x), a hold (-) or a "
                      "rest (.)";
            return std::nullopt;
        }
    }
    return sounding;
}

}  // namespace

std::optional<int> midiNote(std::string_view name) {
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') {
        return std::nullopt;
    }
    int semitone = kSemitonesFromC[name[0] - 'A'];
    size_t position = 1;
    if (name[position] == '#' || name[position] == 'b') {
        // May leave the range 0 to 11, and the sum below carries it into the next octave: B#3 is
        // 48 + 12 = 60, the same as C4.
        semitone += name[position] == '#' ? 1 : -1;
        ++position;
    }
    int octave = 0;
    auto [end, error] = std::from_chars(name.data() + position, name.data() + name.size(), octave);
    // Digits must follow and reach the end of the name, so "C" with only a sharp is refused.
    if (error != std::errc() || end != name.data() + name.size() || octave < -1 || octave > 9) {
        return std::nullopt;
    }
    // Octave -1 starts at 0, hence the + 1: Bb2 is 3 * 12 + 10 = 46.
    return (octave + 1) * 12 + semitone;
}

double midiFrequency(double midi) {
    // Twelve semitones double the frequency: 69 gives 440 Hz, 81 gives 880 Hz and 60 about 261.63
    // Hz.
    return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0);
}

std::vector<PatternStep> parsePattern(std::string_view text) {
    std::vector<PatternStep> steps;
    for (std::string_view token : words(text)) {
        if (token == "|") {
            continue;
        }
        // Starts as a rest, so "." needs no branch of its own.
        PatternStep step;
        if (token == "-") {
            step.kind = PatternStep::Kind::Hold;
        } else if (token != ".") {
            step.kind = PatternStep::Kind::Play;
            for (std::string_view part : split(token, '+')) {
                std::string problem;
                std::optional<PatternStep::Sounding> sounding = readSounding(part, problem);
                if (!sounding) {
                    // Bars are not counted: in "C4 | - D4:2" the faulty token is step 3.
                    throw SoundError("step " + std::to_string(steps.size() + 1) + " \"" +
                                     std::string(token) + "\": " + problem);
                }
                step.notes.push_back(*sounding);
            }
        }
        steps.push_back(step);
    }
    return steps;
}

}  // namespace sfxgen
