/*
 * Holds the nodes of a build-file tree and the operations that search and edit them. Blocks,
 * content lines and comments share one base class, so the searches tell them apart by runtime
 * type. Edits and name searches look at direct children only; walking the whole tree or following
 * a path goes deeper. Each child is owned by its parent's vector and points back with a plain
 * pointer, so the two links must be set together.
 */
#include "core/tooling/BuildFileNode.h"

#include <stdexcept>
#include <vector>

#include "platform/core/Console.h"

namespace Orvane {

// Sets only the link upwards; the caller still has to put the node into the parent's children.
GradleNode::GradleNode(std::string name, IGradleNode* parent) : _name(std::move(name)), _parent(parent) {}

namespace {

// Comments and blocks fail the cast and are passed over. The match is on plain text, so "minSdk"
// also finds "minSdkVersion 21", and an empty prefix finds the first content line.
GradleContentNode* FirstContentStartingWith(IGradleNode& node, std::string_view prefix) {
    for (const GradleNodePtr& child : node.Children()) {
        if (auto* content = dynamic_cast<GradleContentNode*>(child.get());
            content && content->Name().starts_with(prefix)) {
            return content;
        }
    }
    return nullptr;
}

}  // namespace

bool GradleNode::ReplaceContentStartsWith(std::string_view prefix, std::string value) {
    GradleContentNode* content = FirstContentStartingWith(*this, prefix);
    if (content == nullptr) {
        return false;
    }
    // The whole line is replaced, not just the prefix: to turn "minSdk 21" into "minSdk 24", pass
    // the full new line.
    content->SetContent(std::move(value));
    return true;
}

// The value is not compared with prefix. It should start with it, or a later call with the same
// prefix will not find this line again.
GradleContentNode& GradleNode::ReplaceContentOrAddStartsWith(std::string_view prefix, std::string value) {
    if (GradleContentNode* content = FirstContentStartingWith(*this, prefix)) {
        content->SetContent(std::move(value));
        return *content;
    }
    auto added = std::make_unique<GradleContentNode>(std::move(value), this);
    GradleContentNode& result = *added;
    _children.push_back(std::move(added));
    return result;
}

bool GradleNodeExtensions::IsContent(const IGradleNode& node) {
    return dynamic_cast<const GradleContentNode*>(&node) != nullptr;
}

bool GradleNodeExtensions::IsComment(const IGradleNode& node) {
    return dynamic_cast<const GradleCommentNode*>(&node) != nullptr;
}

void GradleNodeExtensions::Each(IGradleNode& node, const std::function<void(IGradleNode&)>& action) {
    // An explicit stack, so a deeply nested tree cannot exhaust the call stack.
    std::vector<IGradleNode*> pending{&node};
    while (!pending.empty()) {
        IGradleNode* current = pending.back();
        pending.pop_back();
        action(*current);
        // Read after the action has run, so children it adds to this node are visited too. Removal
        // is barred because pending holds plain pointers to nodes still to come.
        const auto& children = current->Children();
        // Pushed last to first so that the first child is popped next: a node with children b and
        // c is visited as itself, b, then c.
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            pending.push_back(it->get());
        }
    }
}

IGradleNode& GradleNodeExtensions::AppendChildNode(IGradleNode& node, std::unique_ptr<GradleNode> child) {
    if (!child) {
        throw std::invalid_argument("AppendChildNode: the child is null");
    }
    if (IsContent(node) || IsComment(node)) {
        throw std::invalid_argument("AppendChildNode: \"" + node.Name() +
                                    "\" is a content or comment line and cannot hold children");
    }
    // Both checks come before this point, so a throw leaves the tree unchanged.
    child->_parent = &node;
    IGradleNode& result = *child;
    node.Children().push_back(std::move(child));
    return result;
}

// When several blocks share the name, the later ones cannot be reached through this search.
IGradleNode* GradleNodeExtensions::FindChildNodeByName(const IGradleNode& node, std::string_view name) {
    for (const GradleNodePtr& child : node.Children()) {
        if (!IsContent(*child) && !IsComment(*child) && child->Name() == name) {
            return child.get();
        }
    }
    return nullptr;
}

// For "android/defaultConfig" the first round finds android among node's children, the second
// finds defaultConfig inside it. "/a//b/" works like "a/b", and an empty path answers node itself.
IGradleNode* GradleNodeExtensions::TryGetNode(IGradleNode& node, std::string_view path) {
    IGradleNode* current = &node;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty()) {
            continue;
        }
        current = FindChildNodeByName(*current, part);
        if (current == nullptr) {
            engine::Console::Warning("Can't find Node:" + std::string(part));
            return nullptr;
        }
    }
    return current;
}

GradleContentNode* GradleNodeExtensions::AppendContentNode(IGradleNode& node, std::string content) {
    for (const GradleNodePtr& child : node.Children()) {
        // The comparison is exact, so a difference in spacing alone counts as a new line.
        if (IsContent(*child) && child->Name() == content) {
            engine::Console::Warning("GradleContentNode with " + content + " already exists!");
            return nullptr;
        }
    }
    auto added = std::make_unique<GradleContentNode>(std::move(content), &node);
    auto* result = added.get();
    AppendChildNode(node, std::move(added));
    return result;
}

bool GradleNodeExtensions::RemoveContentNode(IGradleNode& node, std::string_view pattern) {
    auto& children = node.Children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if (IsContent(**it) && (*it)->Name().find(pattern) != std::string::npos) {
            // A reverse iterator's base lies one element past it, so the next one's base is the
            // match itself. The loop must end here because erase invalidates its iterators. An
            // empty pattern matches the last content line.
            children.erase(std::next(it).base());
            return true;
        }
    }
    return false;
}

}  // namespace Orvane
