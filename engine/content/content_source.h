// Where content files come from: a folder on disk, or files held in memory (tests, fuzzing).
// Paths are relative to the content root, with '/' separators ("scenes/level01.json").
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace sk {

struct ReadResult {
    bool ok = false;
    std::string text;   // the file's bytes when ok
    std::string error;  // why it could not be read otherwise
};

class ContentSource {
  public:
    // What Probe and Read say of a path with nothing there: the fault is the reference to it.
    // Any other problem is the file's own (a link out of the folder, a folder, too big).
    static constexpr std::string_view kNoSuchFile = "no such file";

    virtual ~ContentSource() = default;
    // `path` is already known to stay inside the root by its spelling; a source still refuses
    // files that lead out of it another way (a symbolic link).
    virtual ReadResult Read(std::string_view path) const = 0;
    // Empty when the file is there (and inside the root); why not otherwise.
    virtual std::string Probe(std::string_view path) const = 0;
    // Relative paths of the .json files under `folder`, sorted.
    virtual std::vector<std::string> List(std::string_view folder) const = 0;
    // The path as errors show it: "content/scenes/level01.json".
    virtual std::string Display(std::string_view path) const = 0;
};

class DirectorySource final : public ContentSource {
  public:
    explicit DirectorySource(std::string root);
    ReadResult Read(std::string_view path) const override;
    std::string Probe(std::string_view path) const override;
    std::vector<std::string> List(std::string_view folder) const override;
    std::string Display(std::string_view path) const override;

  private:
    std::string root_;
};

class MemorySource final : public ContentSource {
  public:
    explicit MemorySource(std::string displayRoot = "content")
        : displayRoot_(std::move(displayRoot)) {}
    void Add(std::string path, std::string text) { files_[std::move(path)] = std::move(text); }
    ReadResult Read(std::string_view path) const override;
    std::string Probe(std::string_view path) const override;
    std::vector<std::string> List(std::string_view folder) const override;
    std::string Display(std::string_view path) const override;

  private:
    std::string displayRoot_;
    std::map<std::string, std::string, std::less<>> files_;
};

}  // namespace sk
