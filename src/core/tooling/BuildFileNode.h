#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Orvane {

class IGradleNode;
class GradleContentNode;
using GradleNodePtr = std::unique_ptr<IGradleNode>;

// A node of a build file read into a tree: a block ("android { ... }"), one content line, or a
// comment. A node owns its children; the parent pointer is non-owning and stays valid as long as
// the tree.
class IGradleNode {
public:
    virtual ~IGradleNode() = default;

    // A block's name, a content line's text, a comment's text after "//".
    [[nodiscard]] virtual const std::string& Name() const = 0;
    // None for the root.
    [[nodiscard]] virtual IGradleNode* Parent() const = 0;
    // In file order.
    [[nodiscard]] virtual const std::vector<GradleNodePtr>& Children() const = 0;
    [[nodiscard]] virtual std::vector<GradleNodePtr>& Children() = 0;
};

// A block. Content and comment nodes derive from it but never hold children.
class GradleNode : public IGradleNode {
public:
    GradleNode(std::string name, IGradleNode* parent);

    [[nodiscard]] const std::string& Name() const override { return _name; }
    [[nodiscard]] IGradleNode* Parent() const override { return _parent; }
    [[nodiscard]] const std::vector<GradleNodePtr>& Children() const override { return _children; }
    [[nodiscard]] std::vector<GradleNodePtr>& Children() override { return _children; }

    // Replaces the text of the first content child that starts with prefix; false when none does.
    bool ReplaceContentStartsWith(std::string_view prefix, std::string value);
    // As ReplaceContentStartsWith; when no content child starts with prefix, appends value as a
    // new content line. Answers the replaced or added node.
    GradleContentNode& ReplaceContentOrAddStartsWith(std::string_view prefix, std::string value);

protected:
    std::string _name;

private:
    friend struct GradleNodeExtensions;

    IGradleNode* _parent;
    std::vector<GradleNodePtr> _children;
};

// One content line (trimmed).
class GradleContentNode final : public GradleNode {
public:
    GradleContentNode(std::string content, IGradleNode* parent) : GradleNode(std::move(content), parent) {}

    void SetContent(std::string content) { _name = std::move(content); }
};

// A "//" comment; the name is the text after "//", untrimmed.
class GradleCommentNode final : public GradleNode {
public:
    GradleCommentNode(std::string comment, IGradleNode* parent) : GradleNode(std::move(comment), parent) {}

    [[nodiscard]] const std::string& GetComment() const noexcept { return _name; }
};

// Finding, adding and removing nodes of a build-file tree.
struct GradleNodeExtensions {
    // node, then each child's subtree in order (pre-order). The action must not remove nodes.
    static void Each(IGradleNode& node, const std::function<void(IGradleNode&)>& action);
    // Appends child to node's children and makes node its parent. Throws std::invalid_argument for
    // a null child or when node is a content or comment line, which never prints children.
    static IGradleNode& AppendChildNode(IGradleNode& node, std::unique_ptr<GradleNode> child);
    // The first child that is a block (not a content or comment line) named exactly name.
    [[nodiscard]] static IGradleNode* FindChildNodeByName(const IGradleNode& node, std::string_view name);
    // Descends by the "/"-separated parts of path (empty parts skipped); a missing part writes
    // "Can't find Node:" and the part to the console and answers null.
    [[nodiscard]] static IGradleNode* TryGetNode(IGradleNode& node, std::string_view path);
    // Appends a content line; when a content child with exactly that text exists, writes a warning
    // and answers null, leaving the tree unchanged.
    static GradleContentNode* AppendContentNode(IGradleNode& node, std::string content);
    // Removes the last content child whose text contains pattern; whether one was removed.
    static bool RemoveContentNode(IGradleNode& node, std::string_view pattern);

    [[nodiscard]] static bool IsContent(const IGradleNode& node);
    [[nodiscard]] static bool IsComment(const IGradleNode& node);
};

}  // namespace Orvane
