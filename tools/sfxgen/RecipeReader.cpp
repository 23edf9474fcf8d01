/*
 * Turns a checked JSON tree into the Effect or Song that the renderer plays. readRecipe picks the
 * kind by its top-level key, and small read functions then build one struct each, refusing unknown
 * keys before they fetch values. Problems go through SourceNode::fail, which never returns, so
 * code after a check may rely on it having passed. An effect is read layer by layer in one pass. A
 * song goes through SongReader, which has to index instruments and patterns before the tracks,
 * because tracks refer to both by name.
 */
#include "RecipeReader.h"

#include <map>

#include "NotePattern.h"
#include "SoundError.h"
#include "SourceNode.h"

namespace sfxgen {

namespace {

constexpr double kLongestTime = 60;
// In seconds. The message in SongReader::read spells out 300 as text, so the two have to change
// together.
constexpr double kLongestLoop = 300;
constexpr double kHighestFrequency = 20000;

Wave readWave(const SourceNode& node) {
    // The same names are listed in the failure message below, so a new wave has to be added in
    // both places.
    static const std::map<std::string, Wave> kWaves = {{"sine", Wave::Sine},
                                                       {"square", Wave::Square},
                                                       {"saw", Wave::Saw},
                                                       {"triangle", Wave::Triangle},
                                                       {"noise", Wave::Noise}};
    auto found = kWaves.find(node.text());
    if (found == kWaves.end()) {
        node.fail("unknown wave \"" + node.text() +
                  "\" (expected sine, square, saw, triangle or noise)");
    }
    return found->second;
}

// A string is taken as a note name and converted through its MIDI number; anything else must be a
// number from 1 to 20000 hertz.
double readFrequency(const SourceNode& node) {
    if (node.value().is_string()) {
        std::optional<int> midi = midiNote(node.text());
        if (!midi) {
            node.fail("\"" + node.text() + "\" is not a note name such as A4, F#3 or Bb2");
        }
        return midiFrequency(*midi);
    }
    return node.number(1, kHighestFrequency);
}

// Only "time" must be given: operator[] fails on a missing key, while number with a key returns
// its fallback. Left out, the others mean a sweep of 0 semitones with a curve of 1.
Sweep readSweep(const SourceNode& node) {
    node.allowKeys({"semitones", "time", "curve"});
    Sweep sweep;
    sweep.semitones = node.number("semitones", 0, -96, 96);
    sweep.time = node["time"].number(0.001, kLongestTime);
    sweep.curve = node.number("curve", 1, 0.1, 10);
    return sweep;
}

// `deepest` is the highest depth accepted: readLayer passes 24 for vibrato and 1 for tremolo.
// Without "wave" the default in Lfo stands.
Lfo readLfo(const SourceNode& node, double deepest) {
    node.allowKeys({"wave", "rate", "depth"});
    Lfo lfo;
    if (auto wave = node.find("wave")) {
        lfo.wave = readWave(*wave);
    }
    lfo.rate = node["rate"].number(0.01, 50);
    lfo.depth = node["depth"].number(0, deepest);
    return lfo;
}

Envelope readEnvelope(const SourceNode& node) {
    node.allowKeys({"attack", "decay", "sustain", "hold", "release"});
    Envelope envelope;
    // The struct's own defaults serve as fallbacks, so a source may set a single stage, and a
    // default is changed in Envelope alone.
    envelope.attack = node.number("attack", envelope.attack, 0, kLongestTime);
    envelope.decay = node.number("decay", envelope.decay, 0, kLongestTime);
    envelope.sustain = node.number("sustain", envelope.sustain, 0, 1);
    envelope.hold = node.number("hold", envelope.hold, 0, kLongestTime);
    envelope.release = node.number("release", envelope.release, 0, kLongestTime);
    return envelope;
}

Repeat readRepeat(const SourceNode& node) {
    node.allowKeys({"count", "interval", "transpose", "gain"});
    Repeat repeat;
    repeat.count = node.integer("count", 1, 1, 64);
    // Required even when "count" is left at 1, since it has no fallback.
    repeat.interval = node["interval"].number(0, 10);
    repeat.transpose = node.number("transpose", 0, -48, 48);
    repeat.gain = node.number("gain", 1, 0, 4);
    return repeat;
}

Filter readFilter(const SourceNode& node) {
    Filter filter;
    // A bare number such as 800 sets the cutoff and leaves the rest at Filter's defaults. This has
    // to come before allowKeys, which fails on anything but an object.
    if (node.value().is_number()) {
        filter.cutoff = node.number(10, kHighestFrequency);
        return filter;
    }
    node.allowKeys({"cutoff", "to", "time", "poles"});
    filter.cutoff = node["cutoff"].number(10, kHighestFrequency);
    filter.poles = node.integer("poles", 1, 1, 4);
    // A moving cutoff needs a target and a duration, so giving "to" makes "time" required.
    if (node.has("to")) {
        filter.to = node["to"].number(10, kHighestFrequency);
        filter.time = node["time"].number(0.001, kLongestTime);
    }
    return filter;
}

Echo readEcho(const SourceNode& node) {
    node.allowKeys({"delay", "feedback", "mix"});
    Echo echo;
    echo.delay = node["delay"].number(0.001, 4);
    // A feedback of 1 would repeat without fading, so the limit stays below it.
    echo.feedback = node.number("feedback", 0.3, 0, 0.95);
    echo.mix = node.number("mix", 0.4, 0, 2);
    return echo;
}

// Shared by layers, tracks, effects and songs. It reads from the owner's node and not from a
// nested object, so it cannot call allowKeys itself: each caller has to list lowpass, highpass and
// echo among its own keys.
Processing readProcessing(const SourceNode& node) {
    Processing processing;
    if (auto lowpass = node.find("lowpass")) {
        processing.lowpass = readFilter(*lowpass);
    }
    if (auto highpass = node.find("highpass")) {
        processing.highpass = readFilter(*highpass);
    }
    if (auto echo = node.find("echo")) {
        processing.echo = readEcho(*echo);
    }
    return processing;
}

// Layers of an instrument follow the note played; layers of an effect have their own pitch.
enum class LayerUse { Effect, Instrument };

// `use` decides how the pitch is given. An instrument layer may have a fixed frequency, a ratio to
// the note, or neither, which leaves the ratio at 1. An effect layer has no note to follow, so
// "ratio" is an unknown key there and only noise may go without a frequency.
Layer readLayer(const SourceNode& node, LayerUse use, std::uint32_t defaultSeed) {
    if (use == LayerUse::Effect) {
        node.allowKeys({"wave", "frequency", "duty", "sweep", "vibrato", "tremolo", "envelope",
                        "gain", "start", "seed", "repeat", "lowpass", "highpass", "echo"});
    } else {
        node.allowKeys({"wave", "frequency", "ratio", "duty", "sweep", "vibrato", "tremolo",
                        "envelope", "gain", "start", "seed", "repeat", "lowpass", "highpass",
                        "echo"});
    }
    Layer layer;
    layer.wave = readWave(node["wave"]);
    if (auto frequency = node.find("frequency")) {
        if (node.has("ratio")) {
            node.fail("give either \"frequency\" (a fixed pitch) or \"ratio\" (to the note)");
        }
        layer.frequency = readFrequency(*frequency);
    } else if (use == LayerUse::Effect && layer.wave != Wave::Noise) {
        node.fail("\"frequency\" is missing (hertz, or a note name such as A4)");
    }
    layer.ratio = node.number("ratio", 1, 0.01, 32);
    layer.duty = node.number("duty", 0.5, 0.01, 0.99);
    if (auto sweep = node.find("sweep")) {
        layer.sweep = readSweep(*sweep);
    }
    if (auto vibrato = node.find("vibrato")) {
        layer.vibrato = readLfo(*vibrato, 24);
    }
    if (auto tremolo = node.find("tremolo")) {
        layer.tremolo = readLfo(*tremolo, 1);
    }
    if (auto envelope = node.find("envelope")) {
        layer.envelope = readEnvelope(*envelope);
    }
    layer.gain = node.number("gain", 1, 0, 16);
    layer.start = node.number("start", 0, 0, kLongestTime);
    // The default is the layer's position counted from 1, so the second layer of a list gets seed
    // 2. Inserting a layer therefore shifts the default seeds of those after it. The upper limit
    // of 1 << 30 keeps the value within int.
    layer.seed =
        static_cast<std::uint32_t>(node.integer("seed", static_cast<int>(defaultSeed), 0, 1 << 30));
    if (auto repeat = node.find("repeat")) {
        layer.repeat = readRepeat(*repeat);
    }
    layer.processing = readProcessing(node);
    return layer;
}

std::vector<Layer> readLayers(const SourceNode& node, LayerUse use) {
    std::vector<Layer> layers;
    // An empty list is refused, so an effect or instrument has at least one layer.
    for (const SourceNode& element : node.elements(1)) {
        layers.push_back(readLayer(element, use, static_cast<std::uint32_t>(layers.size() + 1)));
    }
    return layers;
}

Effect readEffect(const SourceNode& root) {
    root.allowKeys({"layers", "length", "peak_db", "loudness", "lowpass", "highpass", "echo"});
    Effect effect;
    effect.layers = readLayers(root["layers"], LayerUse::Effect);
    effect.processing = readProcessing(root);
    // The fallback 0 lies outside the accepted range of 0.01 to 60 and stands for "not given";
    // effectDuration then works the length out from the layers.
    effect.length = root.number("length", 0, 0.01, kLongestTime);
    effect.peakDb = root.number("peak_db", effect.peakDb, -60, 0);
    // 0 means no loudness target, whether it is the fallback or written in the source:
    // renderEffect then skips the adjustment.
    effect.loudness = root.number("loudness", 0, -60, 0);
    return effect;
}

// Reads a song's instruments, patterns and tracks, resolving the names that join them.
class SongReader {
public:
    // Keeps a reference, so `root` must outlive the reader. The members fill up while read() runs,
    // so a reader serves for one song.
    explicit SongReader(const SourceNode& root) : root_(root) {}

    Song read() {
        root_.allowKeys({"tempo", "steps_per_beat", "instruments", "patterns", "tracks", "peak_db",
                         "loudness", "lowpass", "highpass", "echo"});
        song_.tempo = root_["tempo"].number(20, 400);
        song_.stepsPerBeat = root_.integer("steps_per_beat", 4, 1, 16);
        song_.peakDb = root_.number("peak_db", song_.peakDb, -60, 0);
        song_.loudness = root_.number("loudness", 0, -60, 0);
        song_.processing = readProcessing(root_);
        // Instruments and patterns come before the tracks, which look both up by name; in another
        // order those names would be unknown.
        readInstruments(root_["instruments"]);
        readPatterns(root_["patterns"]);
        std::vector<SourceNode> tracks = root_["tracks"].elements(1);
        // A track is added only after readTrack returns, so readTrack knows the first one by
        // song_.tracks still being empty. The front node is passed along to name it when lengths
        // differ.
        for (const SourceNode& track : tracks) {
            song_.tracks.push_back(readTrack(track, tracks.front()));
        }
        // 64 steps at tempo 120 with 4 steps per beat last 64 * 60 / 480 = 8 s. The check waits
        // until here because song_.steps is set by the first track.
        double loopSeconds = song_.steps * 60.0 / (song_.tempo * song_.stepsPerBeat);
        if (loopSeconds > kLongestLoop) {
            root_["tracks"].fail("the loop lasts " + std::to_string(loopSeconds) +
                                 " s; a song may last at most 300 s");
        }
        return song_;
    }

private:
    void readInstruments(const SourceNode& node) {
        for (const auto& [name, instrument] : node.members()) {
            instrument.allowKeys({"layers", "gain", "note"});
            // Taken before the push_back, so it is the position this instrument is about to get.
            instrumentIndex_[name] = static_cast<int>(song_.instruments.size());
            song_.instruments.push_back({readLayers(instrument["layers"], LayerUse::Instrument),
                                         instrument.number("gain", 1, 0, 16)});
            // MIDI note 60 unless "note" replaces it; appendItem uses it for pattern notes that
            // carry no pitch.
            hitNotes_.push_back(60);
            if (auto note = instrument.find("note")) {
                std::optional<int> midi = midiNote(note->text());
                if (!midi) {
                    note->fail("\"" + note->text() + "\" is not a note name such as C4");
                }
                hitNotes_.back() = *midi;
            }
        }
        if (song_.instruments.empty()) {
            node.fail("a song needs at least one instrument");
        }
    }

    void readPatterns(const SourceNode& node) {
        for (const auto& [name, pattern] : node.members()) {
            try {
                patterns_[name] = parsePattern(pattern.text());
            } catch (const SoundError& error) {
                // parsePattern is given only the text, so its error is raised again here, where
                // the pattern's path can be added.
                pattern.fail(error.what());
            }
            if (patterns_[name].empty()) {
                pattern.fail("a pattern needs at least one step");
            }
        }
    }

    Track readTrack(const SourceNode& node, const SourceNode& firstTrack) {
        node.allowKeys({"instrument", "sequence", "gain", "pan", "lowpass", "highpass", "echo"});
        Track track;
        SourceNode instrument = node["instrument"];
        auto found = instrumentIndex_.find(instrument.text());
        if (found == instrumentIndex_.end()) {
            instrument.fail("no instrument is called \"" + instrument.text() + "\"");
        }
        // Has to be set before the sequence is read, because appendItem finds the hit note through
        // it.
        track.instrument = found->second;
        track.gain = node.number("gain", 1, 0, 16);
        track.pan = node.number("pan", 0, -1, 1);
        track.processing = readProcessing(node);
        SourceNode sequence = node["sequence"];
        int steps = 0;
        // Kept across items, so a pattern may begin with a hold that lengthens the last note of
        // the item before it. It starts empty, so a hold at the very start of a track fails.
        std::vector<size_t> sounding;
        for (const SourceNode& item : sequence.elements(1)) {
            steps = appendItem(item, track, steps, sounding);
        }
        // The first track sets the length of the loop, and later ones must match it exactly.
        if (song_.tracks.empty()) {
            song_.steps = steps;
        } else if (steps != song_.steps) {
            sequence.fail(std::to_string(steps) + " steps, but " + firstTrack.path() + " has " +
                          std::to_string(song_.steps) + "; every track must span the whole loop");
        }
        return track;
    }

    // Appends one sequence item (a pattern name, or {pattern, transpose, repeat}) at `step`;
    // `sounding` holds the notes a following hold lengthens. Returns the step after the item.
    int appendItem(const SourceNode& item, Track& track, int step, std::vector<size_t>& sounding) {
        // The node that errors point at: the item itself, or its "pattern" member in the object
        // form.
        SourceNode name = item;
        double transpose = 0;
        int repeat = 1;
        if (item.value().is_object()) {
            item.allowKeys({"pattern", "transpose", "repeat"});
            name = item["pattern"];
            transpose = item.number("transpose", 0, -48, 48);
            repeat = item.integer("repeat", 1, 1, 256);
        }
        auto pattern = patterns_.find(name.text());
        if (pattern == patterns_.end()) {
            name.fail("no pattern is called \"" + name.text() + "\"");
        }
        int hitNote = hitNotes_[static_cast<size_t>(track.instrument)];
        // Repetitions run on without clearing `sounding`. A pattern of play, hold, rest repeated
        // twice from step 8 gives notes of length 2 at steps 8 and 11, and 14 is returned.
        for (int time = 0; time < repeat; ++time) {
            for (const PatternStep& patternStep : pattern->second) {
                if (patternStep.kind == PatternStep::Kind::Play) {
                    sounding.clear();
                    for (const PatternStep::Sounding& note : patternStep.notes) {
                        // An index stays valid when push_back moves the notes in memory, which a
                        // pointer would not.
                        sounding.push_back(track.notes.size());
                        // The transpose is added to the MIDI number before conversion, so it
                        // shifts the hit note as well as written pitches.
                        track.notes.push_back(
                            {step, 1, midiFrequency(note.midi.value_or(hitNote) + transpose),
                             note.velocity});
                    }
                } else if (patternStep.kind == PatternStep::Kind::Hold) {
                    if (sounding.empty()) {
                        name.fail("pattern \"" + name.text() +
                                  "\" holds (-) where no note sounds; a hold must follow a note");
                    }
                    for (size_t index : sounding) {
                        ++track.notes[index].length;
                    }
                } else {
                    // Any other kind of step ends the notes, so a hold straight after it is an
                    // error.
                    sounding.clear();
                }
                ++step;
            }
        }
        return step;
    }

    const SourceNode& root_;
    Song song_;
    std::map<std::string, int> instrumentIndex_;
    // Parallel to song_.instruments: one index serves for both.
    std::vector<int> hitNotes_;
    std::map<std::string, std::vector<PatternStep>> patterns_;
};

}  // namespace

Recipe readRecipe(const ExpandedSource& source) {
    SourceNode root(source);
    // Tested first, so a source with both keys is read as a song and then fails on "layers", an
    // unknown key there. For a root that is not an object `has` answers false, and the failure at
    // the end reports it.
    if (root.has("tracks")) {
        return SongReader(root).read();
    }
    if (root.has("layers")) {
        return readEffect(root);
    }
    root.fail("expected \"layers\" (an effect) or \"tracks\" (a song)");
}

}  // namespace sfxgen
