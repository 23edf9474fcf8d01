#include "Texts.h"

const std::string& Texts::tr(const std::string& chinese) {
    return chinese;
}
