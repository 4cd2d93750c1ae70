/*
 * Turns the text of a build file into a tree of nodes, prints the tree back as text, and saves
 * that text by swapping in a finished temporary file. Reading is one pass over the characters:
 * text gathers in a buffer until a line feed, brace or comment turns it into a node under the
 * innermost open block. Quotes and block comments switch the pass to a second set of rules that
 * copies braces and slashes as text. Saving prints the whole tree first, so a file is touched only
 * once its new text is complete.
 */
#include "core/tooling/BuildFileConfig.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Orvane {

namespace {

// Printing recurses once per level, so this also bounds the call stack for a tree that was read
// from text.
constexpr std::size_t MaxDepth = 1000;

// Text of spaces alone gives an empty string, which is how blank lines drop out and nameless
// blocks are recognised.
std::string Trimmed(std::string_view text) {
    constexpr std::string_view spaces = " \t\r\n\v\f";
    const std::size_t first = text.find_first_not_of(spaces);
    if (first == std::string_view::npos) {
        return {};
    }
    const std::size_t last = text.find_last_not_of(spaces);
    return std::string(text.substr(first, last - first + 1));
}

// Where the reader is: plain text, or inside a span whose characters are kept as they are.
enum class Span { None, Quote, TripleQuote, BlockComment };

// Good for one run: position, line and span state are never reset. The text and the source name
// are borrowed, so both must outlive the reader.
class Reader {
public:
    Reader(std::string_view text, GradleNode& root, const std::string& source)
        : _text(text), _current(&root), _source(source) {}

    // Handlers may move _at forward themselves. They must leave it on the last character they
    // consumed, because the loop then adds one.
    void Run() {
        for (_at = 0; _at < _text.size(); ++_at) {
            const char c = _text[_at];
            // This sees only characters the loop lands on; code that skips ahead makes the same
            // check itself.
            if (c == '\0') {
                Fail("holds a NUL character");
            }
            if (_span != Span::None) {
                InSpan(c);
            } else {
                Plain(c);
            }
        }
        // The last line counts even without a line feed after it.
        FlushContent();
        if (!_openLines.empty()) {
            // The innermost unclosed block is reported, at the line of its brace rather than at
            // the end of the text.
            _line = _openLines.back();
            Fail("has a \"{\" that is never closed");
        }
    }

private:
    [[noreturn]] void Fail(const std::string& what) const {
        throw BuildFileError("Build file " + _source + " " + what + " (line " + std::to_string(_line) + ")");
    }

    // Near the end substr returns a shorter piece, which compares unequal, so callers need no
    // length check. The index must not exceed the text size.
    bool At(std::size_t index, std::string_view what) const { return _text.substr(index, what.size()) == what; }

    void FlushContent() {
        std::string content = Trimmed(_buffer);
        _buffer.clear();
        if (!content.empty()) {
            Append(std::make_unique<GradleContentNode>(std::move(content), _current));
        }
    }

    // The node lives on the heap, so the reference survives the move and later growth of the
    // vector. Returning the concrete type lets a new block become _current.
    template <class Node>
    Node& Append(std::unique_ptr<Node> node) {
        Node& result = *node;
        _current->Children().push_back(std::move(node));
        return result;
    }

    void Plain(char c) {
        switch (c) {
            case '\r':
                return;
            case '\t':
                // A tab between two words still separates them; indentation is trimmed away.
                _buffer += ' ';
                return;
            case '\n':
                FlushContent();
                ++_line;
                return;
            case '{': {
                // Checked before the block is added: with 1000 blocks open, the next brace is
                // refused.
                if (_openLines.size() >= MaxDepth) {
                    Fail("nests blocks deeper than " + std::to_string(MaxDepth));
                }
                // The pending text becomes the block's name instead of a content line, so
                // FlushContent must not run here.
                std::string name = Trimmed(_buffer);
                _buffer.clear();
                _current = &Append(std::make_unique<GradleNode>(std::move(name), _current));
                _openLines.push_back(_line);
                return;
            }
            case '}':
                // Flushing before moving up keeps text ahead of the brace inside the closing
                // block: in "a { b }", b becomes a child of a.
                FlushContent();
                if (_openLines.empty()) {
                    Fail("has a \"}\" with no open block");
                }
                // The cast holds because the reader gives each node it creates _current, a
                // GradleNode, as its parent. The check above keeps this from climbing past the
                // root.
                _current = static_cast<GradleNode*>(_current->Parent());
                _openLines.pop_back();
                return;
            case '/':
                if (At(_at, "//") && !(_at > 0 && _text[_at - 1] == ':')) {
                    Comment();
                    return;
                }
                if (At(_at, "/*")) {
                    Open(Span::BlockComment, "/*");
                    return;
                }
                _buffer += c;
                return;
            case '"':
            case '\'':
                // Three quotes must be tested first, or they would read as an empty string
                // followed by a newly opened quote.
                if (At(_at, std::string(3, c))) {
                    Open(Span::TripleQuote, std::string(3, c));
                } else {
                    Open(Span::Quote, std::string(1, c));
                }
                _quote = c;
                return;
            default:
                _buffer += c;
        }
    }

    void Open(Span span, const std::string& opening) {
        _span = span;
        _buffer += opening;
        _at += opening.size() - 1;
    }

    // The rest of the line after "//" is the comment; the line feed is read as usual. Text before
    // the comment stays a line of its own, ahead of it.
    void Comment() {
        FlushContent();
        const std::size_t start = _at + 2;
        std::size_t end = _text.find('\n', start);
        if (end == std::string_view::npos) {
            end = _text.size();
        }
        std::string comment(_text.substr(start, end - start));
        if (comment.find('\0') != std::string::npos) {
            Fail("holds a NUL character");
        }
        std::erase(comment, '\r');
        Append(std::make_unique<GradleCommentNode>(std::move(comment), _current));
        // Stops just before the line feed, so that Plain reads it next and counts the line.
        _at = end - 1;
    }

    void InSpan(char c) {
        if (c == '\r') {
            return;
        }
        switch (_span) {
            case Span::Quote:
                if (c == '\n') {
                    // A quote left open ends with its line, as it would for the build tool.
                    _span = Span::None;
                    Plain(c);
                    return;
                }
                _buffer += c;
                // The escaped character is consumed together with its backslash, so an escaped
                // quote does not close the span. A line feed is left for the loop, which must end
                // the quote and count the line there.
                if (c == '\\' && _at + 1 < _text.size() && _text[_at + 1] != '\n') {
                    if (_text[_at + 1] == '\0') {
                        Fail("holds a NUL character");
                    }
                    _buffer += _text[++_at];
                } else if (c == _quote) {
                    _span = Span::None;
                }
                return;
            case Span::TripleQuote:
                if (c == '\\' && _at + 1 < _text.size()) {
                    _buffer += c;
                    // The escaped character goes through the shared code below, so an escaped line
                    // feed is still counted and a NUL still refused.
                    c = _text[++_at];
                } else if (At(_at, std::string(3, _quote))) {
                    _buffer.append(3, _quote);
                    _at += 2;
                    _span = Span::None;
                    return;
                }
                break;
            case Span::BlockComment:
                if (At(_at, "*/")) {
                    _buffer += "*/";
                    _at += 1;
                    _span = Span::None;
                    return;
                }
                break;
            case Span::None:
                break;
        }
        if (c == '\0') {
            Fail("holds a NUL character");
        }
        // Only the count moves on; nothing is flushed, so a span over several lines stays within
        // one node's text.
        if (c == '\n') {
            ++_line;
        }
        _buffer += c;
    }

    std::string_view _text;
    // The innermost open block, where new nodes go; the root while _openLines is empty.
    GradleNode* _current;
    const std::string& _source;
    // Text read since the last node was made, including quoted text and block comments with their
    // delimiters.
    std::string _buffer;
    std::vector<int> _openLines;  // the line of each open "{"
    std::size_t _at = 0;
    int _line = 1;
    Span _span = Span::None;
    char _quote = '"';
};

// The root is passed level -1 and prints only its children, which therefore start at no
// indentation. A block a holding the line b prints as a line feed, "a {", a line feed, a tab, b, a
// line feed and "}". Line feeds inside a node's text are written as they are, without added tabs.
void PrintNode(const IGradleNode& node, int level, std::string& out) {
    const bool content = GradleNodeExtensions::IsContent(node);
    const bool comment = GradleNodeExtensions::IsComment(node);
    const bool hasParent = node.Parent() != nullptr;
    if (hasParent) {
        out += '\n';
        out.append(level > 0 ? static_cast<std::size_t>(level) : 0u, '\t');
        if (comment) {
            out += "//";
        }
        out += node.Name();
    }
    if (content || comment) {
        return;
    }
    if (hasParent) {
        out += node.Name().empty() ? "{" : " {";
    }
    for (const GradleNodePtr& child : node.Children()) {
        PrintNode(*child, level + 1, out);
    }
    if (hasParent) {
        out += '\n';
        out.append(level > 0 ? static_cast<std::size_t>(level) : 0u, '\t');
        out += '}';
    }
}

std::string ReadWholeFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw BuildFileError("Build file " + path.string() + " cannot be read");
    }
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        throw BuildFileError("Build file " + path.string() + " cannot be read");
    }
    return text;
}

// Closes a descriptor and removes the temporary file unless the rename went through.
class TemporaryFile {
public:
    explicit TemporaryFile(std::string pattern) : _path(std::move(pattern)) {
        // mkstemp writes the chosen name over the trailing X characters, so _path then holds the
        // real name. On failure it is emptied, leaving the destructor nothing to remove.
        _fd = ::mkstemp(_path.data());
        if (_fd < 0) {
            _path.clear();
        }
    }
    ~TemporaryFile() {
        Close();
        if (!_path.empty()) {
            ::unlink(_path.c_str());
        }
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    [[nodiscard]] int Fd() const { return _fd; }
    [[nodiscard]] const std::string& Path() const { return _path; }
    // The descriptor is forgotten even when close fails, so the destructor cannot close it a
    // second time. The result matters because a write error may surface only here.
    bool Close() {
        if (_fd < 0) {
            return true;
        }
        const int result = ::close(_fd);
        _fd = -1;
        return result == 0;
    }
    void Keep() { _path.clear(); }

private:
    std::string _path;
    int _fd = -1;
};

// Reads errno, so call it directly after the failing step, before another call can overwrite the
// value.
[[noreturn]] void SaveFailed(const std::filesystem::path& path, const char* step) {
    throw BuildFileError("Build file " + path.string() + " cannot be saved: " + step + " failed (" +
                         std::strerror(errno) + ")");
}

void ReplaceAtomically(const std::filesystem::path& requested, const std::string& text) {
    std::error_code error;
    // Write through a symbolic link to the file it names, rather than replacing the link.
    std::filesystem::path target = requested;
    if (std::filesystem::is_symlink(requested, error)) {
        target = std::filesystem::weakly_canonical(requested, error);
        if (error) {
            target = requested;
        }
    }
    // The temporary file shares the target's folder because rename cannot cross file systems. A
    // bare file name has no parent path, hence ".".
    const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
    TemporaryFile temporary((folder / ("." + target.filename().string() + ".tmp-XXXXXX")).string());
    if (temporary.Fd() < 0) {
        SaveFailed(target, "creating a temporary file");
    }
    // Keep the permissions of the file being replaced; a new file gets the usual 0666 less umask.
    struct stat existing {};
    mode_t mode;
    if (::stat(target.c_str(), &existing) == 0) {
        mode = existing.st_mode & 07777;
    } else {
        // The umask can be read only by setting it, so it is set to 0 and put straight back. With
        // a mask of 022 the mode becomes 0644.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    // mkstemp creates the file for its owner alone; without this step the saved file would keep
    // that mode.
    if (::fchmod(temporary.Fd(), mode) != 0) {
        SaveFailed(target, "setting permissions");
    }
    std::size_t written = 0;
    // write may accept only part of the data, so each round continues after the bytes already
    // taken.
    while (written < text.size()) {
        const ssize_t count = ::write(temporary.Fd(), text.data() + written, text.size() - written);
        if (count < 0) {
            if (errno == EINTR) continue;
            SaveFailed(target, "writing");
        }
        written += static_cast<std::size_t>(count);
    }
    // The data must reach the disk before the rename, or a crash could leave the target's name on
    // an incomplete file.
    if (::fsync(temporary.Fd()) != 0) {
        SaveFailed(target, "flushing");
    }
    if (!temporary.Close()) {
        SaveFailed(target, "closing");
    }
    if (::rename(temporary.Path().c_str(), target.c_str()) != 0) {
        SaveFailed(target, "replacing the file");
    }
    // The temporary name is gone now, so the destructor must not unlink it. A failure at an
    // earlier step leaves the target as it was and removes the temporary file.
    temporary.Keep();
    // Make the rename itself durable.
    if (const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY); dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

}  // namespace

GradleConfig::GradleConfig(std::filesystem::path filePath) : _filePath(std::move(filePath)), _root("root", nullptr) {
    // The parameter has been moved from, so the member is used. A refused file throws here, and no
    // half-read object comes to exist.
    Read(ReadWholeFile(_filePath), _root, _filePath.string());
}

void GradleConfig::Read(std::string_view text, GradleNode& root, const std::string& source) {
    Reader(text, root, source).Run();
}

std::string GradleConfig::Print() const {
    std::string out;
    PrintNode(_root, -1, out);
    return out;
}

void GradleConfig::Save(const std::filesystem::path& path) {
    // Saving to another path leaves _filePath alone, so a later call without a path still writes
    // to the file first read.
    ReplaceAtomically(path.empty() ? _filePath : path, Print());
}

}  // namespace Orvane
