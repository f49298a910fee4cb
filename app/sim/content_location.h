// Where the game's content is when the command line does not say: the binary runs from
// anywhere. Looked for, in order, next to the binary ("content" beside it), where
// `cmake --install` put it (share/skirmish/content beside the install's bin folder), and for a
// binary still in its build tree, the source tree's own.
#pragma once

#include <filesystem>
#include <string>

namespace sk {

// The first of those folders that exists; empty when none does, with where it looked written
// to `looked` ("/opt/x/bin/content, /opt/x/share/skirmish/content").
std::filesystem::path FindContentDir(std::string* looked);

}  // namespace sk
