// Feeds arbitrary bytes to the recording reader. A recording it accepts must hold only numbers
// within the run's bounds, and written out again (header, inputs, end) it must read back the
// same, user id included.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "InputRecording.h"

namespace {

using fuzz_support::check;

// An absent net time or end passes. NaN fails the fabs comparisons, because any comparison with it
// is false.
void checkBounds(const InputRecording& recording) {
    const RecordingStart& start = recording.start;
    check(start.seed >= 0 && start.seed <= InputRecording::kMaxSeed, "the seed is in range");
    check(!start.netTime || std::fabs(*start.netTime) <= InputRecording::kMaxNetTime,
          "the net time is in range");
    // The end may equal kMaxSteps, while an input's step must stay below it.
    check(!recording.endStep ||
              (*recording.endStep >= 0 && *recording.endStep <= InputRecording::kMaxSteps),
          "the end is in range");
    // Starting at 0 also rules out a negative first step. Equal steps are allowed: 5, 5, 7 passes,
    // 5, 4 fails.
    long previous = 0;
    for (const RecordedInput& input : recording.inputs) {
        check(input.step >= previous && input.step < InputRecording::kMaxSteps,
              "steps are in range and in order");
        check(std::fabs(input.point.x) <= InputRecording::kMaxCoordinate &&
                  std::fabs(input.point.y) <= InputRecording::kMaxCoordinate,
              "points are in range");
        previous = input.step;
    }
}

std::string writtenOut(const InputRecording& recording) {
    std::string text = InputRecording::headerText(recording.start);
    for (const RecordedInput& input : recording.inputs)
        text += InputRecording::inputLine(input);
    // The end line is written only when the recording has an end, so that a recording without one
    // reads back without one.
    if (recording.endStep)
        text += "end " + std::to_string(*recording.endStep) + "\n";
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto recording = InputRecording::parse(text, error);
    if (!recording) {
        check(!error.empty() && error.find('\n') == std::string::npos,
              "a refusal is one line with its reason");
        return 0;
    }
    checkBounds(*recording);
    std::string again = writtenOut(*recording);
    auto reread = InputRecording::parse(again, error);
    // Must precede the comparisons, which dereference reread; a failed check aborts before they
    // are reached.
    check(reread.has_value(), "a recording written out reads again");
    check(reread->start.userId == recording->start.userId, "the user id round-trips");
    // Inputs are compared by number only here; their contents are left to the text comparison
    // below.
    check(reread->start.seed == recording->start.seed &&
              reread->start.stage == recording->start.stage &&
              reread->endStep == recording->endStep &&
              reread->inputs.size() == recording->inputs.size(),
          "the header and the inputs round-trip");
    // Compares the second writing with the first, so an input field that reads back differently
    // shows up wherever it changes the text. A value rounded by the first writing still passes if
    // it is written the same way again.
    check(writtenOut(*reread) == again, "writing out is stable");
    return 0;
}
