#pragma once
#include <string>

#include "app/host/HostOptions.h"

namespace host {

// What is wrong with the command line that would make a run hang, abort or do nothing;
// empty when the options can be used. Run before any game is built.
std::string optionProblem(const HostOptions& options);

}  // namespace host
