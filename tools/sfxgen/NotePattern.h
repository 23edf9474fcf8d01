// The note names and step patterns songs are written in.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace sfxgen {

/// One step of a pattern: a rest, a hold that lengthens the notes sounding, or notes that start.
struct PatternStep {
    enum class Kind { Rest, Hold, Play };

    /// A note by MIDI number, or a hit (no number) at the instrument's own pitch.
    struct Sounding {
        std::optional<int> midi;
        double velocity = 1;
    };

    Kind kind = Kind::Rest;
    std::vector<Sounding> notes;
};

/// The MIDI number of a note name such as "C4", "F#3" or "Bb2" (A4 is 69), if it is one.
std::optional<int> midiNote(std::string_view name);

/// The frequency of a MIDI number, fractional numbers included; A4 is 440 Hz.
double midiFrequency(double midi);

/// Reads whitespace-separated steps: "." rest, "-" hold, "x" hit, a note ("C4"), a chord of
/// notes joined by "+" ("C4+E4+G4"); any note or hit may end in ":velocity" ("x:0.5").
/// "|" separates bars for the reader's eye and is not a step. Throws SoundError naming the step.
std::vector<PatternStep> parsePattern(std::string_view text);

}  // namespace sfxgen
