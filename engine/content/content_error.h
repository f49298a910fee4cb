// One problem found in content: the file, where in it (a JSON pointer) and what was wrong.
#pragma once

#include <string>
#include <vector>

namespace sk {

struct ContentError {
    std::string file;     // as shown to people: "content/scenes/level03.json"
    std::string pointer;  // "/objects/4/components/1/enemyCount"; empty for the whole file
    std::string message;  // "expected an integer, got \"three\""

    // "file: pointer: message" (the pointer part left out when empty).
    std::string ToString() const;
};

using ContentErrors = std::vector<ContentError>;

}  // namespace sk
