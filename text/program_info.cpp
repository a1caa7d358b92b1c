/*
 * Joins the program name and the build's version macro into the closing line of a calculation
 * sheet.
 */
#include "text/program_info.h"

#ifndef STORMFLOW_VERSION
#error "STORMFLOW_VERSION comes from the build"
#endif

namespace stormflow {

const char* ProgramVersion() { return STORMFLOW_VERSION; }

std::string ProducedByLine() {
    return std::string("Расчет выполнен программой «") + kProgramName + "» (stormflow), версия " + ProgramVersion() + ".";
}

}  // namespace stormflow
