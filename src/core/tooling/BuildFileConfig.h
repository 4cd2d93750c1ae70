#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/tooling/BuildFileNode.h"

namespace Orvane {

// A build file that cannot be read, holds something the reader refuses, or cannot be saved.
class BuildFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A build file read into a tree, edited and printed back.
class IGradleConfig {
public:
    virtual ~IGradleConfig() = default;

    [[nodiscard]] virtual GradleNode& Root() = 0;
    // Writes Print() to path, or to the file read when path is empty, replacing the file atomically.
    virtual void Save(const std::filesystem::path& path = {}) = 0;
    [[nodiscard]] virtual std::string Print() const = 0;
};

// Reading: tabs and carriage returns are layout, a line feed ends a content line, "//" starts a
// comment running to the end of the line, "{" opens a block named by the text before it on its
// line and "}" closes the innermost block. Text in quotes ('...', "...", '''...''', """...""") and
// in /* ... */ comments is kept as it is: nothing in it is a comment or a brace. A "//" right after
// ":" is part of a URL, not a comment. Text before a comment on its line stays a line of its own,
// in front of the comment. The last line is kept without a line feed after it. A "{" with nothing
// before it on its line opens a block without a name.
//
// Refused with BuildFileError (so an edit can never save a damaged copy): a "}" with no open block,
// a "{" never closed, a NUL character, blocks nested deeper than 1000.
//
// Printing: a line feed before every node, one tab per level of nesting, "name {" ... "}" for
// blocks and "//" before comments; the text therefore starts with a line feed.
class GradleConfig final : public IGradleConfig {
public:
    // Reads the file; throws BuildFileError when it cannot be read or is refused (see above).
    explicit GradleConfig(std::filesystem::path filePath);

    [[nodiscard]] GradleNode& Root() override { return _root; }
    [[nodiscard]] const GradleNode& Root() const { return _root; }
    // Writes a temporary file beside the target, flushes it to disk and renames it over the
    // target, so a crash leaves either the old or the new file whole. Keeps the permissions of
    // the file it replaces. Throws BuildFileError when the file cannot be written.
    void Save(const std::filesystem::path& path = {}) override;
    [[nodiscard]] std::string Print() const override;

private:
    static void Read(std::string_view text, GradleNode& root, const std::string& source);

    std::filesystem::path _filePath;
    GradleNode _root;
};

}  // namespace Orvane
