// Preloaded into a program (LD_PRELOAD) by compare_startup.sh: at the program's first
// SDL_RenderPresent, once the frame is handed to the window, it writes the wall clock in
// nanoseconds to $FIRST_FRAME_FILE and ends the process. Start to first frame is then
// measured the same way for every program, without changing any of them.
#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

using PresentFunction = void (*)(void*);

extern "C" void SDL_RenderPresent(void* renderer) {
    auto present = reinterpret_cast<PresentFunction>(dlsym(RTLD_NEXT, "SDL_RenderPresent"));
    if (present)
        present(renderer);
    struct timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    const char* path = std::getenv("FIRST_FRAME_FILE");
    std::FILE* file = path ? std::fopen(path, "w") : nullptr;
    if (file) {
        std::fprintf(file, "%lld\n",
                     static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
        std::fclose(file);
    }
    _exit(0);
}
