/*
 * Returns the given text unchanged, whatever it is, empty included.
 */
#include "Texts.h"

std::string Texts::tr(const std::string& chinese) {
    return chinese;
}
