/*
 * Holds a picture's pixels, either given ready or still being decoded on another thread.
 * createDecoding starts the decode and returns at once with the size already set. The first
 * getPixels or initWithPixels then waits in settle, which moves the result into pixels_. Observers
 * registered here are told when a texture that has a renderer handle is destroyed.
 */
#include "reef/render/Texture2D.h"

#include <future>
#include <mutex>
#include <utility>

#include "reef/base/Log.h"

namespace reef {
namespace {

struct Observer {
    Texture2D::HandleObserver function;
    void* context;
};

std::vector<Observer>& observers() {
    static std::vector<Observer> list;
    return list;
}

}  // namespace

struct Texture2D::Decoding {
    // The decode still running is waited for before `error`, which it writes, goes.
    ~Decoding() {
        // The future is no longer valid once settle has taken its result, and waiting on it then
        // is undefined. The wait must sit in this body: members go in reverse order, so `error`
        // would be gone before the future's own destructor blocks.
        if (pixels.valid())
            pixels.wait();
    }
    std::future<std::vector<uint32_t>> pixels;
    std::string error;  // written by the decoding thread before its result is ready
    std::once_flag settled;
};

Texture2D::Texture2D() = default;

Texture2D::~Texture2D() {
    // A decode still running is waited for (~Decoding) before the texture goes.
    if (!rendererHandle_)
        return;
    for (const Observer& o : observers())
        o.function(o.context, this);
}

void Texture2D::addHandleObserver(HandleObserver observer, void* context) {
    observers().push_back({observer, context});
}

void Texture2D::removeHandleObserver(HandleObserver observer, void* context) {
    // Both function and context must match, so one function can serve several contexts. A pair
    // registered twice loses both entries here.
    std::erase_if(observers(), [&](const Observer& o) {
        return o.function == observer && o.context == context;
    });
}

Texture2D* Texture2D::createWithPixels(int width, int height, std::vector<uint32_t> pixels) {
    auto* texture = new Texture2D();
    if (!texture->initWithPixels(width, height, std::move(pixels))) {
        delete texture;
        return nullptr;
    }
    texture->autorelease();
    return texture;
}

Texture2D* Texture2D::createDecoding(int width, int height, Decode decode) {
    if (width < 0 || height < 0 || !decode)
        return nullptr;
    auto* texture = new Texture2D();
    texture->width_ = width;
    texture->height_ = height;
    texture->decoding_ = std::make_unique<Decoding>();
    Decoding* decoding = texture->decoding_.get();
    // The explicit async policy starts the decode now; the default one may put it off until get().
    // The raw pointer stays good because Decoding lives on the heap and its destructor waits for
    // this thread.
    decoding->pixels = std::async(std::launch::async, [decoding, decode = std::move(decode)] {
        return decode(decoding->error);
    });
    texture->autorelease();
    return texture;
}

const std::vector<uint32_t>& Texture2D::getPixels() const {
    if (decoding_)
        settle();
    return pixels_;
}

void Texture2D::settle() const {
    // Threads that arrive together block here until the first has stored the pixels.
    std::call_once(decoding_->settled, [this] {
        std::vector<uint32_t> pixels = decoding_->pixels.get();
        const size_t size = static_cast<size_t>(width_) * static_cast<size_t>(height_);
        // A failed decode returns an empty list: for a 4 x 2 texture 0 differs from 8, so eight
        // zero pixels take its place and readers still get width times height entries.
        if (pixels.size() != size) {
            log("Texture2D: cannot decode '%s': %s; it stays transparent", name_.c_str(),
                decoding_->error.empty() ? "its size changed" : decoding_->error.c_str());
            pixels.assign(size, 0);
        }
        // Settled once, under the flag: every later call only reads.
        const_cast<Texture2D*>(this)->pixels_ = std::move(pixels);
    });
}

bool Texture2D::initWithPixels(int width, int height, std::vector<uint32_t> pixels) {
    if (decoding_)
        settle();  // the decode in flight would otherwise land on these pixels later
    // Signs are tested before the casts: -1 x -1 would wrap to a product of 1 and accept a single
    // pixel. On refusal the size and pixels stay as they were.
    if (width < 0 || height < 0 ||
        pixels.size() != static_cast<size_t>(width) * static_cast<size_t>(height)) {
        return false;
    }
    width_ = width;
    height_ = height;
    pixels_ = std::move(pixels);
    return true;
}

void Texture2D::updatePixels(int width, int height, std::vector<uint32_t> pixels) {
    if (!initWithPixels(width, height, std::move(pixels)))
        return;
    // Counts accepted replacements only; a refused one leaves the version unchanged.
    ++version_;
}

}  // namespace reef
