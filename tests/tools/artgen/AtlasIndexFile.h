// Reads an atlas index back for the tests: the texture name and every frame line.
#pragma once

#include <fstream>
#include <map>
#include <sstream>
#include <string>

// Everything starts at zero, so a default frame can stand for "nothing yet" when sizes are
// compared.
struct IndexedFrame {
    int x = 0, y = 0, width = 0, height = 0, rotated = 0;
    double offsetX = 0, offsetY = 0;
    int originalWidth = 0, originalHeight = 0;
};

struct AtlasIndexFile {
    std::string header;
    std::string texture;
    std::map<std::string, IndexedFrame> frames;
    int frameLines = 0;  // more than frames.size() when a name repeats

    // A missing file gives an empty index without an error, so callers have to check what they
    // got. Fields are split at white space, which means names may not contain spaces, and lines of
    // an unknown kind are skipped.
    static AtlasIndexFile read(const std::string& path) {
        AtlasIndexFile index;
        std::ifstream in(path);
        std::getline(in, index.header);
        for (std::string line; std::getline(in, line);) {
            std::istringstream words(line);
            std::string kind, name;
            words >> kind;
            if (kind == "texture") {
                words >> index.texture;
            } else if (kind == "frame") {
                IndexedFrame f;
                words >> name >> f.x >> f.y >> f.width >> f.height >> f.rotated >> f.offsetX >>
                    f.offsetY >> f.originalWidth >> f.originalHeight;
                // A repeated name replaces the earlier frame, and only frameLines still shows that
                // there were two.
                index.frames[name] = f;
                ++index.frameLines;
            }
        }
        return index;
    }
};
