/*
 * Builds the call without starting anything; an empty file name adds no argument, not an empty
 * one.
 */
#include "EpiDataCommand.h"

namespace selvio {

ProgramCall epiDataCall(const std::string& nomeFile, std::string_view userProgram)
{
    ProgramCall call;
    call.program = std::string(userProgram.empty() ? kEpiDataProgram : userProgram);
    if (!nomeFile.empty())
        call.arguments.push_back(nomeFile);
    return call;
}

}  // namespace selvio
