/*
 * Keeps a process-wide pointer to the live application, set on construction and cleared on
 * destruction; running it just returns the result of the launch hook.
 */
#include "reef/core/Application.h"

#include <cassert>

namespace reef {
namespace {

Application* instance = nullptr;

}  // namespace

Application::Application() {
    assert(!instance && "only one application per process");
    instance = this;
}

Application::~Application() {
    if (instance == this)
        instance = nullptr;
}

Application* Application::getInstance() {
    return instance;
}

bool Application::run() {
    return applicationDidFinishLaunching();
}

}  // namespace reef
