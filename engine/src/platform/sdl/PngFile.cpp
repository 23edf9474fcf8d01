#include "platform/sdl/PngFile.h"

#include <SDL.h>
#include <SDL_image.h>
#include <sys/stat.h>
#include <unistd.h>

#include "reef/base/Log.h"

namespace reef {

bool savePngFile(SDL_Surface* surface, const std::string& path) {
    SDL_RWops* file = surface ? SDL_RWFromFile(path.c_str(), "wb") : nullptr;
    // IMG_SavePNG alone leaves the close unchecked, and the close is where a full disk shows.
    bool saved = file && IMG_SavePNG_RW(surface, file, 0) == 0;
    if (file && SDL_RWclose(file) != 0)
        saved = false;
    if (!saved) {
        logWarning("Renderer: cannot save screenshot '%s': %s", path.c_str(), SDL_GetError());
        struct stat info {};
        if (file && ::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode))
            ::unlink(path.c_str());
    }
    return saved;
}

}  // namespace reef
