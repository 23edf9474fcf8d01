/*
 * Turns decoded samples into the figures of a SoundLevel and a list of those into a Markdown
 * table. stereoPcm splits the interleaved samples, measure takes the figures that suit the group,
 * and groupMedian gives the middle loudness that levelTable compares each sound with. The whole
 * list has to be measured before the table is made, since every row depends on the others of its
 * group.
 */
#include "SoundLevels.h"

#include <algorithm>
#include <cstdio>

#include "Loudness.h"

namespace sfxgen {

Pcm stereoPcm(const std::vector<float>& interleaved) {
    Pcm pcm;
    pcm.channels.resize(2);
    // A last sample without a partner is dropped, so five samples give two frames.
    for (size_t i = 0; i + 1 < interleaved.size(); i += 2) {
        pcm.channels[0].push_back(interleaved[i]);
        pcm.channels[1].push_back(interleaved[i + 1]);
    }
    return pcm;
}

SoundLevel measure(const std::string& name, SoundGroup group, const Pcm& pcm) {
    SoundLevel level{name, group};
    level.seconds = double(pcm.frames()) / kSampleRate;
    level.peakDb = peakDb(pcm);
    level.pitch = loudestMomentPitch(pcm);
    // Music is judged over its whole length and at its loop seam. Other groups are judged by their
    // loudest moment and keep 0 in both seam fields.
    if (group == SoundGroup::Music) {
        level.loudness = integratedLoudness(pcm);
        level.seamJump = loopSeamJump(pcm);
        level.ordinaryStep = ordinaryStep(pcm);
    } else {
        level.loudness = loudestMoment(pcm);
    }
    return level;
}

double groupMedian(const std::vector<SoundLevel>& levels, SoundGroup group) {
    std::vector<double> values;
    for (const SoundLevel& level : levels) {
        if (level.group == group)
            values.push_back(level.loudness);
    }
    // An empty group has no middle element to read, so it gives 0.
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    size_t n = values.size();
    // An even count takes the mean of the two middle values: -20, -18, -15 and -13 give -16.5.
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

std::string levelTable(const std::vector<SoundLevel>& levels) {
    std::string table =
        "| sound | group | seconds | peak dB | loudness | from group median | pitch Hz | loop seam "
        "|\n|---|---|---|---|---|---|---|---|\n";
    // Indexed by the value of SoundGroup, so the order must follow the enum.
    const char* groupNames[] = {"effect", "voice", "music"};
    for (const SoundLevel& level : levels) {
        // Rows other than music keep this dash in the seam column.
        char seam[64] = "–";
        if (level.group == SoundGroup::Music)
            std::snprintf(seam, sizeof seam, "%.4f (steps to %.4f)", level.seamJump,
                          level.ordinaryStep);
        char row[256];
        std::snprintf(row, sizeof row, "| %s | %s | %.2f | %.1f | %.1f | %+.1f | %.0f | %s |\n",
                      level.name.c_str(), groupNames[int(level.group)], level.seconds, level.peakDb,
                      level.loudness, level.loudness - groupMedian(levels, level.group),
                      level.pitch, seam);
        table += row;
    }
    return table;
}

}  // namespace sfxgen
