/*
 * Feeds JSON texts through ExpandedSource and readRecipe and checks the Recipe that comes out,
 * which holds either a Song or an Effect. The song tests share kSong and follow its patterns into
 * notes with absolute steps, lengths and frequencies. The effect test looks at values left out or
 * given in short form, and the last test at the path and wording of error messages. std::get
 * throws if a text was read as the other kind, which fails the test.
 */
#include "RecipeReader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "NotePattern.h"
#include "SoundTestSupport.h"

namespace sfxgen {
namespace {

using ::testing::HasSubstr;

Recipe readText(const std::string& text) {
    return readRecipe(ExpandedSource::load(writeSource(text)));
}

// Relies on readText throwing; the recipe itself is dropped.
std::string problemOf(const std::string& text) {
    return soundErrorOf([&] { readText(text); });
}

// Each pattern is four steps long. The first track plays tune, tail and tune twice, the second
// plays beat four times, so both come to 16 steps. The sine layer of tone has no frequency of its
// own, which is allowed in an instrument because the notes supply the pitch.
const char* kSong = R"({
  "tempo": 120, "steps_per_beat": 2,
  "instruments": {
    "tone": {"layers": [{"wave": "sine"}, {"wave": "noise", "frequency": 3000}]},
    "drum": {"note": "A2", "gain": 0.5, "layers": [{"wave": "sine", "frequency": 60}]}
  },
  "patterns": {"tune": "C4 - . E4+G4:0.5", "tail": "- - x .", "beat": "x . x:0.25 ."},
  "tracks": [
    {"instrument": "tone", "pan": -0.5,
     "sequence": ["tune", "tail", {"pattern": "tune", "transpose": 12, "repeat": 2}]},
    {"instrument": "drum", "sequence": [{"pattern": "beat", "repeat": 4}]}
  ]
})";

TEST(RecipeReader, TurnsPatternsIntoNotes) {
    Song song = std::get<Song>(readText(kSong));
    EXPECT_EQ(song.steps, 16);
    ASSERT_EQ(song.tracks.size(), 2u);
    const std::vector<Note>& notes = song.tracks[0].notes;
    // The tune gives three notes, C4 and the two of the chord, and the tail gives one: 3 + 1 + 2 *
    // 3 = 10.
    ASSERT_EQ(notes.size(), 10u);
    EXPECT_EQ(notes[0].step, 0);
    // C4 sounds for its own step and the hold after it.
    EXPECT_EQ(notes[0].length, 2);
    EXPECT_DOUBLE_EQ(notes[0].frequency, midiFrequency(60));
    // The chord at step 3 is held on by the next pattern's two holds.
    EXPECT_EQ(notes[1].step, 3);
    EXPECT_EQ(notes[1].length, 3);
    EXPECT_EQ(notes[2].length, 3);
    EXPECT_DOUBLE_EQ(notes[2].velocity, 0.5);
    // A hit on a melodic track plays middle C; the repeated pattern is an octave up.
    EXPECT_EQ(notes[3].step, 6);
    EXPECT_DOUBLE_EQ(notes[3].frequency, midiFrequency(60));
    EXPECT_EQ(notes[4].step, 8);
    EXPECT_DOUBLE_EQ(notes[4].frequency, midiFrequency(72));
    // The last repeat starts at step 12 and its chord is on the fourth step, 12 + 3 = 15.
    EXPECT_EQ(notes[9].step, 15);
    EXPECT_DOUBLE_EQ(song.tracks[0].pan, -0.5);
}

TEST(RecipeReader, HitsPlayTheInstrumentsOwnNote) {
    Song song = std::get<Song>(readText(kSong));
    const Track& drums = song.tracks[1];
    // Two hits in each beat pattern, played four times.
    ASSERT_EQ(drums.notes.size(), 8u);
    // The drum's own note is A2, MIDI number 45, and a hit takes its frequency from there.
    EXPECT_DOUBLE_EQ(drums.notes[0].frequency, midiFrequency(45));
    EXPECT_DOUBLE_EQ(drums.notes[1].velocity, 0.25);
    EXPECT_DOUBLE_EQ(song.instruments[static_cast<size_t>(drums.instrument)].gain, 0.5);
    // The layer keeps its fixed 60 Hz although the note itself is at 110 Hz. A track refers to its
    // instrument by index into song.instruments.
    EXPECT_DOUBLE_EQ(song.instruments[static_cast<size_t>(drums.instrument)].layers[0].frequency,
                     60);
}

TEST(RecipeReader, ReadsAnEffectWithItsDefaults) {
    Effect effect = std::get<Effect>(readText(R"({
      "length": 0.5, "peak_db": -3, "echo": {"delay": 0.1},
      "layers": [
        {"wave": "square", "frequency": "A4", "sweep": {"semitones": -12, "time": 0.2},
         "lowpass": {"cutoff": 4000, "to": 500, "time": 0.3, "poles": 2}},
        {"wave": "noise", "highpass": 2000}
      ]})"));
    ASSERT_EQ(effect.layers.size(), 2u);
    const Layer& tone = effect.layers[0];
    EXPECT_DOUBLE_EQ(tone.frequency, 440);
    // The duty is not in the text, and neither is the echo's feedback checked below; both come
    // from defaults.
    EXPECT_DOUBLE_EQ(tone.duty, 0.5);
    EXPECT_DOUBLE_EQ(tone.sweep.semitones, -12);
    EXPECT_EQ(tone.processing.lowpass.poles, 2);
    EXPECT_DOUBLE_EQ(tone.processing.lowpass.to, 500);
    // A filter given as a bare number takes that number as its cutoff.
    EXPECT_DOUBLE_EQ(effect.layers[1].processing.highpass.cutoff, 2000);
    // No seed is given for either layer, yet they must differ, or two noise layers in one effect
    // would be the same noise.
    EXPECT_NE(effect.layers[0].seed, effect.layers[1].seed);
    EXPECT_DOUBLE_EQ(effect.processing.echo.feedback, 0.3);
    EXPECT_DOUBLE_EQ(effect.length, 0.5);
    EXPECT_DOUBLE_EQ(effect.peakDb, -3);
}

TEST(RecipeReader, NamesWhatIsWrongAndWhere) {
    struct Case {
        const char* source;
        const char* fragment;
    };
    // Each fragment starts with the path to the faulty value where one is checked, with list
    // entries counted from 0. A missing frequency is an error in the first row because an effect's
    // layer has no note to take its pitch from. In an instrument the fault is giving both
    // frequency and ratio.
    const Case cases[] = {
        {R"({"layers": [{"wave": "sine"}]})", "layers[0]: \"frequency\" is missing"},
        {R"({"layers": [{"wave": "sine", "frequency": "Z9"}]})",
         "layers[0].frequency: \"Z9\" is not a note name"},
        {R"({"layers": [{"wave": "sine", "frequency": 440, "ratio": 2}]})",
         "unknown key \"ratio\""},
        {R"({"layers": [{"wave": "sine", "frequency": 440, "repeat": {"count": 2.5,
             "interval": 0.1}}]})",
         "layers[0].repeat.count: expected a whole number from 1 to 64, got 2.5"},
        {R"({"layers": [{"wave": "sine", "frequency": 440, "lowpass": {"cutoff": 900,
             "to": 100}}]})",
         "layers[0].lowpass: \"time\" is missing"},
        {R"({"layers": "sine"})", "layers: expected a list of at least 1, got \"sine\""},
        {R"({"tempo": 100, "instruments": {"a": {"layers": [{"wave": "sine", "frequency": 9,
             "ratio": 2}]}}, "patterns": {}, "tracks": []})",
         "instruments.a.layers[0]: give either \"frequency\""},
        {R"({"tempo": 100, "instruments": {"a": {"layers": [{"wave": "sine"}]}},
             "patterns": {"p": "C4"}, "tracks": [{"instrument": "a",
             "sequence": ["q"]}]})",
         "tracks[0].sequence[0]: no pattern is called \"q\""},
    };
    for (const Case& bad : cases) {
        EXPECT_THAT(problemOf(bad.source), HasSubstr(bad.fragment)) << bad.source;
    }
}

}  // namespace
}  // namespace sfxgen
