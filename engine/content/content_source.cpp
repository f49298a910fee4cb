/*
 * Reads content files from a folder on disk or from a map in memory, behind one interface. On
 * disk, reading and probing share one path check, so a file refused by a probe is refused by a
 * read for the same reason; reading adds a size limit. Listing skips that check and only gathers
 * names. Failures come back as text, where an empty problem means success.
 */
#include "engine/content/content_source.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace sk {
namespace fs = std::filesystem;
namespace {

// Bigger files are refused unread: the whole shipped game is about a megabyte, and a parsed
// document takes some twenty times its file's size.
constexpr uintmax_t kMaxFileBytes = 8u << 20;

// Compares whole path components, not characters: with root /a/content, /a/content/x.json is
// inside but /a/content2/x.json is not, though the strings share a prefix. Both paths must already
// be canonical, or links and ".." would hide where they lead.
bool Inside(const fs::path& root, const fs::path& path) {
    auto r = root.begin();
    auto p = path.begin();
    for (; r != root.end(); ++r, ++p) {
        if (p == path.end() || *r != *p) {
            return false;
        }
    }
    return true;
}

// Where `path` really is, or why it cannot be used.
std::string Locate(const std::string& root, std::string_view path, fs::path& out) {
    std::error_code ec;
    const fs::path realRoot = fs::canonical(root, ec);
    if (ec) {
        return "the content folder " + root + " cannot be opened";
    }
    const fs::path full = fs::path(root) / fs::path(path);
    // Tested before canonical, which also fails on a missing path, so that a missing file gets
    // exactly kNoSuchFile and other problems keep their own text.
    if (!fs::exists(full, ec)) {
        return std::string(ContentSource::kNoSuchFile);
    }
    out = fs::canonical(full, ec);
    if (ec) {
        return "cannot be opened";
    }
    // Checked on the resolved path. An absolute `path` replaces the root when joined, and a link
    // may point anywhere; both show up here.
    if (!Inside(realRoot, out)) {
        return "leads out of the content folder";
    }
    if (!fs::is_regular_file(out, ec)) {
        return "is not a file";
    }
    return {};
}

}  // namespace

DirectorySource::DirectorySource(std::string root) : root_(std::move(root)) {
    // "content//" becomes "content", so Display joins with a single slash. The size test keeps a
    // root of "/" from becoming empty.
    while (root_.size() > 1 && root_.back() == '/') {
        root_.pop_back();
    }
}

ReadResult DirectorySource::Read(std::string_view path) const {
    fs::path real;
    if (std::string problem = Locate(root_, path, real); !problem.empty()) {
        return {false, {}, std::move(problem)};
    }
    std::error_code ec;
    // The limit itself is allowed: 8388608 bytes are read, 8388609 are refused. When the size
    // cannot be had, the read below decides.
    if (const uintmax_t size = fs::file_size(real, ec); !ec && size > kMaxFileBytes) {
        return {false,
                {},
                "is " + std::to_string(size) + " bytes, more than the " +
                    std::to_string(kMaxFileBytes) + " a content file may have"};
    }
    std::ifstream in(real, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // Catches a file that did not open. An empty file sets the fail bit on `text`, not on `in`, so
    // it reads as ok with empty text.
    if (!in && !in.eof()) {
        return {false, {}, "cannot be read"};
    }
    return {true, std::move(text).str(), {}};
}

std::string DirectorySource::Probe(std::string_view path) const {
    fs::path real;
    return Locate(root_, path, real);
}

std::vector<std::string> DirectorySource::List(std::string_view folder) const {
    std::vector<std::string> out;
    std::error_code ec;
    const fs::path base = fs::path(root_);
    // The error_code overloads don't throw: a folder that is not there gives an empty list.
    for (fs::recursive_directory_iterator it(base / fs::path(folder), ec), end; !ec && it != end;
         it.increment(ec)) {
        // Links and anything else that is not a folder are listed too, so the checker names a
        // link out of the folder or to a device instead of passing over it.
        if (!it->is_directory(ec) && it->path().extension() == ".json") {
            // Relative by spelling, without resolving links, so a link is listed under its own
            // name.
            out.push_back(it->path().lexically_relative(base).generic_string());
        }
    }
    // Directory iteration has no set order; sorting gives the same list on every machine.
    std::sort(out.begin(), out.end());
    return out;
}

std::string DirectorySource::Display(std::string_view path) const {
    return root_ + "/" + std::string(path);
}

ReadResult MemorySource::Read(std::string_view path) const {
    auto it = files_.find(path);
    if (it == files_.end()) {
        return {false, {}, std::string(kNoSuchFile)};
    }
    return {true, it->second, {}};
}

std::string MemorySource::Probe(std::string_view path) const {
    return files_.contains(path) ? std::string() : std::string(kNoSuchFile);
}

std::vector<std::string> MemorySource::List(std::string_view folder) const {
    std::vector<std::string> out;
    // The slash keeps "scenes" from matching "scenes2/a.json". No sort is needed below, as the map
    // iterates in key order.
    const std::string prefix = std::string(folder) + "/";
    for (const auto& [path, _] : files_) {
        if (path.starts_with(prefix) && path.ends_with(".json")) {
            out.push_back(path);
        }
    }
    return out;
}

std::string MemorySource::Display(std::string_view path) const {
    return displayRoot_ + "/" + std::string(path);
}

}  // namespace sk
