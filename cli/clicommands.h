#pragma once

#include "cli/clirequest.h"

namespace velmora::cli {

enum ExitCode : int { ExitOk = 0, ExitFailed = 1, ExitUsage = 2, ExitInterrupted = 130 };

// Carries out a parsed request and gives the process's exit code.
int run_request(const CliRequest &request);

}  // namespace velmora::cli
