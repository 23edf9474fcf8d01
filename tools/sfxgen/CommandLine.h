// What the sfxgen executable does, callable from tests.
#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "Pcm.h"

namespace sfxgen {

/// Loads, checks and renders a sound source; `filesRead` (when given) receives the source and
/// every template it used. Throws SoundError whose message names the file and the problem.
Pcm renderSourceFile(const std::filesystem::path& source,
                     std::vector<std::filesystem::path>* filesRead = nullptr);

/// `sfxgen [--depfile FILE] SOURCE.json OUTPUT.mp3`: renders SOURCE and writes OUTPUT, and with
/// --depfile a make-style list of the files OUTPUT depends on. `arguments` leaves out the
/// program name. Returns 0, or 1 after writing one line about the problem to `errors`
/// (2 for a wrong command line).
int runCommandLine(const std::vector<std::string>& arguments, std::ostream& errors);

}  // namespace sfxgen
