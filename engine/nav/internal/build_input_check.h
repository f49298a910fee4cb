// Refuses navigation build input that Recast would mis-build or crash on, with the reason.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/nav/nav_box.h"
#include "engine/nav/nav_build_settings.h"

namespace sk::nav {

std::optional<std::string> CheckBuildInput(const std::vector<NavBox>& boxes,
                                           const NavBuildSettings& settings);

}  // namespace sk::nav
