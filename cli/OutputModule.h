#pragma once
// The Qt output module (selvio-qt-outputs.so) that draws the chart picture and prints to PDF,
// opened only when an output asks for it, so that selvio-cli itself loads no Qt. It is looked
// for at one fixed place relative to the program's own file (/proc/self/exe), never through
// the environment; a module that is missing, or of another version, fails with a reason.

#include "core/Result.h"

#include <string>
#include <string_view>

namespace selvio::cli {

// The place the module is looked for.
std::string outputModulePath();

// Hands the encoded request (core/outputs/OutputRequest.h) of `kind` to the module.
Status writeThroughOutputModule(int kind, std::string_view request);

}  // namespace selvio::cli
