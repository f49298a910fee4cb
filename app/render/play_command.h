// The `play` subcommand's options.
#pragma once

#include <CLI/CLI.hpp>

#include "app/render/play.h"

namespace sk {

// Adds `play` to `app`, filling `options` as it parses.
CLI::App* AddPlayCommand(CLI::App& app, PlayOptions& options);

}  // namespace sk
