// The desktop host of the fishing game.
#include <string>
#include <vector>

#include "DesktopHost.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    DesktopHost host;
    if (auto code = host.parse(args))
        return *code;
    return host.run();
}
