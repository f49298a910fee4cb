/*
 * Reads content files as JSON and turns failures into messages. ReadJsonFile fetches the text from
 * a ContentSource and passes it to ParseJson, which measures the nesting first and then lets the
 * JSON library parse. ParseJson catches the library's exceptions and rewrites them as plain text,
 * and ReadJsonFile adds the file's display name.
 */
#include "engine/content/internal/json_file.h"

#include "engine/content/internal/json_stop_pointer.h"
#include "engine/core/text.h"

namespace sk {
namespace {

// The deepest nesting of arrays and objects, skipping strings and comments.
int NestingDepth(std::string_view text) {
    // Only counts brackets and does not check that they match; "[[1],[2]]" gives 2. It uses no
    // recursion, so deep input costs it no stack.
    int depth = 0, deepest = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"') {
            for (++i; i < text.size() && text[i] != '"'; ++i) {
                // Steps over the character after a backslash, so an escaped quote does not end the
                // string.
                i += text[i] == '\\';
            }
        } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
            i = std::min(text.find('\n', i), text.size());
        } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
            const size_t end = text.find("*/", i + 2);
            // Leaves i on the closing slash, which the loop's ++i then passes. An unclosed comment
            // runs to the end of the text.
            i = end == std::string_view::npos ? text.size() : end + 1;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

}  // namespace

std::optional<Json> ParseJson(std::string_view text, std::string& error, std::string* pointer) {
    // 64 levels are accepted, 65 are not.
    if (NestingDepth(text) > kMaxJsonDepth) {
        error = "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
        return std::nullopt;
    }
    try {
        // The two flags turn on exceptions, which the handlers below rely on, and the skipping of
        // comments.
        return Json::parse(text, nullptr, true, true);
    } catch (const Json::out_of_range& e) {
        // The only one the parser raises: "number overflow parsing '1e400'".
        const std::string what = e.what();
        const size_t open = what.find('\'');
        const std::string number =
            open == std::string::npos ? what : what.substr(open + 1, what.size() - open - 2);
        // Set for an overflowing number alone; after other failures the caller's pointer is left
        // as it was.
        if (pointer) {
            *pointer = JsonStopPointer(text);
        }
        error = "expected a number from -1.8e308 to 1.8e308, got " + EscapedText(number);
        return std::nullopt;
    } catch (const Json::exception& e) {
        // "[json.exception.parse_error.101] parse error at line 3, column 5: ..." without the id.
        std::string what = e.what();
        const size_t close = what.find("] ");
        // The message quotes the bytes last read: escaped, since they may be anything.
        error = EscapedText(close == std::string::npos ? what : what.substr(close + 2));
        return std::nullopt;
    }
}

std::optional<Json> ReadJsonFile(const ContentSource& source, std::string_view path,
                                 ContentErrors& errors) {
    ReadResult read = source.Read(path);
    if (!read.ok) {
        errors.push_back({source.Display(path), {}, read.error});
        return std::nullopt;
    }
    std::string error, pointer;
    std::optional<Json> doc = ParseJson(read.text, error, &pointer);
    if (!doc) {
        // At most one error is added per call, and earlier entries stay, so one list can serve
        // several files.
        errors.push_back({source.Display(path), std::move(pointer), error});
    }
    return doc;
}

std::string ProbeContentFile(const ContentSource& source, std::string_view path) {
    std::string problem = source.Probe(path);
    return problem.empty() ? problem : source.Display(path) + ": " + problem;
}

}  // namespace sk
