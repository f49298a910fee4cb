// Templates for presentation tests, read from JSON held in memory the way content files are,
// with the game's types registered.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/content/content.h"
#include "engine/content/content_source.h"
#include "game/game_types.h"

namespace skirmish::test {

// Each {name, json} becomes templates/<name>.json of a build without scenes.
inline std::unique_ptr<sk::Content> TemplateContent(
    const std::vector<std::pair<std::string, std::string>>& templates) {
    RegisterGameTypes();
    auto source = std::make_unique<sk::MemorySource>();
    source->Add("build.json", R"({"scenes": []})");
    for (const auto& [name, json] : templates) {
        source->Add("templates/" + name + ".json", json);
    }
    sk::ContentErrors errors;
    auto content = sk::Content::Load(std::move(source), errors);
    for (const sk::ContentError& e : errors) {
        ADD_FAILURE() << e.ToString();
    }
    return content;
}

// The template, read on first use; a broken or missing one fails the test and gives nullptr.
inline sk::ObjectTemplate* FindTemplate(sk::Content& content, const std::string& name) {
    sk::ContentErrors errors;
    sk::ObjectTemplate* found = content.FindTemplate(name, errors);
    for (const sk::ContentError& e : errors) {
        ADD_FAILURE() << e.ToString();
    }
    return found;
}

}  // namespace skirmish::test
