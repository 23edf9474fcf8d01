/*
 * Covers the two levels of note reading: midiNote and midiFrequency for single names, and
 * parsePattern for whole lines of steps. Unreadable names give nullopt from midiNote, whereas
 * parsePattern throws a SoundError that names the faulty part.
 */
#include "NotePattern.h"

#include <gtest/gtest.h>

#include "SoundError.h"

namespace sfxgen {
namespace {

// Octaves start at C and C-1 is 0, so a number is 12 * (octave + 1) plus the semitone: A4 is 60 +
// 9 = 69 and Bb2 is 36 + 10 = 46.
TEST(NotePattern, NamesNotesByMidiNumber) {
    EXPECT_EQ(midiNote("A4"), 69);
    EXPECT_EQ(midiNote("C4"), 60);
    EXPECT_EQ(midiNote("C#4"), 61);
    EXPECT_EQ(midiNote("Bb2"), 46);
    EXPECT_EQ(midiNote("C-1"), 0);
    EXPECT_EQ(midiNote("H4"), std::nullopt);
    EXPECT_EQ(midiNote("C"), std::nullopt);
    EXPECT_EQ(midiNote("C4x"), std::nullopt);
    EXPECT_DOUBLE_EQ(midiFrequency(69), 440);
    EXPECT_DOUBLE_EQ(midiFrequency(57), 220);
}

TEST(NotePattern, ReadsRestsHoldsHitsChordsAndVelocities) {
    // The bar sign and the line break only separate steps, which leaves six.
    std::vector<PatternStep> steps = parsePattern("C4 - | . x:0.5\n  C4+E4+G4:0.25 .");
    ASSERT_EQ(steps.size(), 6u);
    EXPECT_EQ(steps[0].kind, PatternStep::Kind::Play);
    EXPECT_EQ(steps[0].notes[0].midi, 60);
    EXPECT_EQ(steps[1].kind, PatternStep::Kind::Hold);
    EXPECT_EQ(steps[2].kind, PatternStep::Kind::Rest);
    ASSERT_EQ(steps[3].notes.size(), 1u);
    EXPECT_EQ(steps[3].notes[0].midi, std::nullopt);
    EXPECT_DOUBLE_EQ(steps[3].notes[0].velocity, 0.5);
    ASSERT_EQ(steps[4].notes.size(), 3u);
    EXPECT_EQ(steps[4].notes[2].midi, 67);
    // A velocity belongs to the one note it follows: G4 gets 0.25 while C4 in the same chord keeps
    // 1.
    EXPECT_DOUBLE_EQ(steps[4].notes[2].velocity, 0.25);
    EXPECT_DOUBLE_EQ(steps[4].notes[0].velocity, 1);
}

TEST(NotePattern, NamesTheStepItCannotRead) {
    struct Case {
        const char* pattern;
        const char* fragment;
    };
    // Steps are counted from 1 in the message, so H4 is step 3.
    for (Case bad : {Case{"C4 D4 H4", "step 3 \"H4\""}, Case{"C4 x:2", "velocity"},
                     Case{"C4+Q1", "\"Q1\" is not a note"}}) {
        try {
            parsePattern(bad.pattern);
            ADD_FAILURE() << "no error for " << bad.pattern;
        } catch (const SoundError& error) {
            EXPECT_NE(std::string(error.what()).find(bad.fragment), std::string::npos)
                << error.what();
        }
    }
}

}  // namespace
}  // namespace sfxgen
