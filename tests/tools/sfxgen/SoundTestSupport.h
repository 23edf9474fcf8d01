// Helpers shared by the sound generator's tests.
#pragma once

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "SoundError.h"
#include "TestSupport.h"

namespace sfxgen {

/// The sound fixtures folder.
inline std::filesystem::path soundFixture(const std::string& name) {
    return std::filesystem::path(FISHING_FIXTURES_DIR) / "sound" / name;
}

/// The rows of a comma-separated table with a header line, each as column name -> cell.
inline std::vector<std::map<std::string, std::string>> readTable(
    const std::filesystem::path& file) {
    auto split = [](const std::string& line) {
        std::vector<std::string> cells;
        std::stringstream stream(line);
        for (std::string cell; std::getline(stream, cell, ',');)
            cells.push_back(cell);
        return cells;
    };
    std::ifstream stream(file);
    std::string line;
    std::getline(stream, line);
    std::vector<std::string> header = split(line);
    std::vector<std::map<std::string, std::string>> rows;
    while (std::getline(stream, line)) {
        std::vector<std::string> cells = split(line);
        std::map<std::string, std::string> row;
        for (size_t i = 0; i < header.size() && i < cells.size(); ++i)
            row[header[i]] = cells[i];
        if (!row.empty())
            rows.push_back(row);
    }
    return rows;
}

/// Writes `text` as a source file in a fresh scratch folder and returns its path.
inline std::filesystem::path writeSource(const std::string& text,
                                         const std::string& name = "source.json") {
    std::filesystem::path file =
        std::filesystem::path(testing_support::scratchDirectory("sound")) / name;
    std::ofstream(file) << text;
    return file;
}

/// The message of the SoundError `action` throws, or "" when it throws none.
template <typename Action>
std::string soundErrorOf(Action action) {
    try {
        action();
    } catch (const SoundError& error) {
        return error.what();
    }
    return "";
}

/// Tests that decode mp3 files with SDL_mixer, as the game plays them. The audio device is
/// SDL's dummy driver (the test environment sets SDL_AUDIODRIVER), opened at 44.1 kHz stereo.
class MixerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
        ASSERT_EQ(Mix_OpenAudio(44100, AUDIO_F32SYS, 2, 1024), 0) << Mix_GetError();
    }
    static void TearDownTestSuite() {
        Mix_CloseAudio();
        SDL_Quit();
    }

    /// The file's samples, left and right interleaved; empty when SDL_mixer cannot decode it.
    static std::vector<float> decode(const std::filesystem::path& file) {
        Mix_Chunk* chunk = Mix_LoadWAV(file.string().c_str());
        if (!chunk) {
            ADD_FAILURE() << file << ": " << Mix_GetError();
            return {};
        }
        const auto* samples = reinterpret_cast<const float*>(chunk->abuf);
        std::vector<float> result(samples, samples + chunk->alen / sizeof(float));
        Mix_FreeChunk(chunk);
        return result;
    }

    /// The duration SDL_mixer reports when it opens the file as music, or -1.
    static double musicDuration(const std::filesystem::path& file) {
        Mix_Music* music = Mix_LoadMUS(file.string().c_str());
        if (!music) {
            ADD_FAILURE() << file << ": " << Mix_GetError();
            return -1;
        }
        double seconds = Mix_MusicDuration(music);
        Mix_FreeMusic(music);
        return seconds;
    }
};

}  // namespace sfxgen
