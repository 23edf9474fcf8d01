// Feeds arbitrary bytes to the English text table's reader. Every entry it keeps must carry the
// same printf conversions as its key, since the game formats the English text with the
// arguments meant for the Chinese one; and finding the conversions must be stable.
#include <cstddef>
#include <cstdint>
#include <string>

#include "App/Services/Texts.h"
#include "FuzzSupport.h"
#include "reef/base/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (reef::setLogSink([](const std::string&) {}), true);
    (void)quiet;
    std::string text(reinterpret_cast<const char*>(data), size);
    for (const auto& [key, value] : Texts::parseTable(text, "texts_en.csv")) {
        fuzz_support::check(!key.empty() && !value.empty(), "kept entries have a key and a text");
        std::string conversions = Texts::conversionsOf(key);
        fuzz_support::check(conversions == Texts::conversionsOf(value),
                            "a kept text has its key's conversions");
        fuzz_support::check(Texts::conversionsOf(conversions) == conversions,
                            "the conversions of conversions are themselves");
    }
    return 0;
}
