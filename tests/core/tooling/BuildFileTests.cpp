/*
 * Reads Gradle build files into a tree of blocks, content lines and comments, edits the tree and
 * writes it back. Layout is normalised on the way, so the tests compare the tree and then print
 * and read again to show that a second pass changes nothing. Each test works on real files in a
 * temporary folder of its own. The later tests cover saving over an existing file and refusing
 * text that could not be reproduced. A last short test checks what the editor helpers answer when
 * there is no editor.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "core/tooling/BuildFileConfig.h"
#include "core/tooling/BuildFileNode.h"
#include "core/tooling/EditorUtils.h"
#include "platform/core/Console.h"

namespace {

namespace fs = std::filesystem;
using namespace Orvane;
using Ext = GradleNodeExtensions;

class BuildFile : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep test processes that run side by side out of each
        // other's folder.
        _folder = fs::temp_directory_path() / ("buildfile-tests-" + std::to_string(::getpid()) + "-" +
                                               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(_folder);
        fs::create_directories(_folder);
    }
    void TearDown() override { fs::remove_all(_folder); }

    fs::path Write(const std::string& text, const std::string& name = "build.gradle") {
        const fs::path path = _folder / name;
        // Binary mode passes CRLF and NUL bytes through unchanged, which several tests depend on.
        // The temporary stream closes the file before the path is returned, and a second call with
        // the same name overwrites the file.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    // A file that cannot be opened reads as an empty string, so a missing file shows up as a
    // failed comparison.
    static std::string ReadBack(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Name and kind of every node, pre-order, indented by depth.
    static std::vector<std::string> Outline(IGradleNode& root) {
        std::vector<std::string> lines;
        Ext::Each(root, [&](IGradleNode& node) {
            int depth = 0;
            // Depth is the number of parents, so the root gets no indent and its children get one
            // space.
            for (IGradleNode* p = node.Parent(); p != nullptr; p = p->Parent()) ++depth;
            // Comments are tested first, so a node that counted as both comment and content would
            // appear as "#".
            const char* kind = Ext::IsComment(node) ? "#" : Ext::IsContent(node) ? "-" : "+";
            lines.push_back(std::string(depth, ' ') + kind + node.Name());
        });
        return lines;
    }

    fs::path _folder;
};

TEST_F(BuildFile, ReadsBlocksAndContentAndPrintsThemBack) {
    GradleConfig config(Write("android {\ncompileSdkVersion 31\n}"));
    ASSERT_EQ(config.Root().Children().size(), 1u);
    IGradleNode& android = *config.Root().Children()[0];
    EXPECT_EQ(android.Name(), "android");
    EXPECT_EQ(android.Parent(), &config.Root());
    ASSERT_EQ(android.Children().size(), 1u);
    EXPECT_TRUE(Ext::IsContent(*android.Children()[0]));
    EXPECT_EQ(android.Children()[0]->Name(), "compileSdkVersion 31");
    // Printing puts a line feed before each line, so the text begins with one and ends without
    // one. The indent is made of tabs, whatever the file used.
    EXPECT_EQ(config.Print(), "\nandroid {\n\tcompileSdkVersion 31\n}");
}

// The text the reader must never damage: strings and URLs holding "//" and braces, tabs between
// words, CRLF, a comment after code, a block comment with braces, a brace on its own line and a
// last line without a line feed.
constexpr const char* Awkward =
    "// top comment\r\n"
    "buildscript {\r\n"
    "    repositories {\r\n"
    "        maven { url \"https://maven.example.com/releases\" }\r\n"
    "        maven { url 'https://x.example/{id}/repo' }\r\n"
    "    }\r\n"
    "}\r\n"
    "android {\n"
    "\tdefaultConfig {\n"
    "\t\tminSdkVersion\t21 // lowest we test\n"
    "\t\tresValue \"string\", \"greeting\", \"Say \\\"hi\\\" // not a comment {\"\n"
    "\t}\n"
    "    /* a { b } c */\n"
    "    signingConfigs\n"
    "    {\n"
    "        release { storeFile file(\"key.jks\") }\n"
    "    }\n"
    "}\n"
    "distributionUrl=https\\://services.example.org/dist.zip\n"
    "apply plugin: 'com.example.tool'";

TEST_F(BuildFile, KeepsStringsUrlsCommentsAndTheLastLine) {
    GradleConfig config(Write(Awkward));
    // What normalising does shows here: the tab in the minSdkVersion line becomes a space, the
    // comment behind it becomes a node of its own, and the block comment counts as content. A
    // brace on its own line opens a block with an empty name, next to the content line
    // signingConfigs.
    const std::vector<std::string> expected = {
        "+root",
        " # top comment",
        " +buildscript",
        "  +repositories",
        "   +maven",
        "    -url \"https://maven.example.com/releases\"",
        "   +maven",
        "    -url 'https://x.example/{id}/repo'",
        " +android",
        "  +defaultConfig",
        "   -minSdkVersion 21",
        "   # lowest we test",
        "   -resValue \"string\", \"greeting\", \"Say \\\"hi\\\" // not a comment {\"",
        "  -/* a { b } c */",
        "  -signingConfigs",
        "  +",
        "   +release",
        "    -storeFile file(\"key.jks\")",
        " -distributionUrl=https\\://services.example.org/dist.zip",
        " -apply plugin: 'com.example.tool'",
    };
    EXPECT_EQ(Outline(config.Root()), expected);

    // Printing and reading again gives the same tree and the same text.
    const std::string printed = config.Print();
    // Reading the printed text is the real check: a string or comment damaged by printing would
    // change the outline.
    GradleConfig again(Write(printed, "again.gradle"));
    EXPECT_EQ(Outline(again.Root()), expected);
    EXPECT_EQ(again.Print(), printed);
    // The comment that stood behind the code is printed on a line of its own below it.
    EXPECT_NE(printed.find("\n\t\tminSdkVersion 21\n\t\t// lowest we test\n"), std::string::npos) << printed;
    EXPECT_NE(printed.find("\n\t{\n\t\trelease {"), std::string::npos) << printed;
}

TEST_F(BuildFile, MultiLineStringsAndCommentsStayWhole) {
    const std::string text =
        "ext {\n"
        "    notes = '''first line\n"
        "\tsecond } line // kept'''\n"
        "    /* spans\n"
        "       two lines { */\n"
        "}\n";
    GradleConfig config(Write(text));
    IGradleNode* ext = Ext::TryGetNode(config.Root(), "ext");
    ASSERT_NE(ext, nullptr);
    ASSERT_EQ(ext->Children().size(), 2u);
    // The tab inside the triple-quoted string must survive, although indents outside strings are
    // rewritten. Neither the brace nor the "//" in it may end the block or start a comment.
    EXPECT_EQ(ext->Children()[0]->Name(), "notes = '''first line\n\tsecond } line // kept'''");
    EXPECT_EQ(ext->Children()[1]->Name(), "/* spans\n       two lines { */");
    GradleConfig again(Write(config.Print(), "again.gradle"));
    EXPECT_EQ(again.Print(), config.Print());
}

TEST_F(BuildFile, FindsBlocksByPath) {
    GradleConfig config(Write("android {\n  defaultConfig\n  defaultConfig {\n    x 1\n  }\n}\n"));
    IGradleNode* found = Ext::TryGetNode(config.Root(), "android/defaultConfig");
    ASSERT_NE(found, nullptr);
    // The content line of the same name is not a block.
    EXPECT_EQ(found->Children().size(), 1u);
    // Empty path parts are ignored, so leading, doubled and trailing slashes make no difference,
    // and an empty path is the root itself.
    EXPECT_EQ(Ext::TryGetNode(config.Root(), "/android//defaultConfig/"), found);
    EXPECT_EQ(Ext::TryGetNode(config.Root(), ""), &config.Root());

    engine::ConsoleCapture console;
    // The search stops at the first missing part. It names buildTypes, logs one line and does not
    // go on to release.
    EXPECT_EQ(Ext::TryGetNode(config.Root(), "android/buildTypes/release"), nullptr);
    ASSERT_EQ(console.Lines().size(), 1u);
    EXPECT_EQ(console.Lines()[0].text, "Can't find Node:buildTypes");
}

TEST_F(BuildFile, EditsContentLines) {
    const fs::path path =
        Write("dependencies {\n  implementation 'a:b:1'\n  // implementation 'a:b:0'\n  implementation 'a:c:1'\n}\n");
    GradleConfig config(path);
    IGradleNode& deps = *Ext::TryGetNode(config.Root(), "dependencies");

    engine::ConsoleCapture console;
    // Adding a line that already exists changes nothing: the caller gets null and a warning is
    // logged. The three children counted below include the comment.
    EXPECT_EQ(Ext::AppendContentNode(deps, "implementation 'a:b:1'"), nullptr);
    EXPECT_TRUE(
        console.Contains(engine::LogLevel::Warning, "GradleContentNode with implementation 'a:b:1' already exists!"));
    EXPECT_EQ(deps.Children().size(), 3u);
    GradleContentNode* added = Ext::AppendContentNode(deps, "implementation 'x:y:2'");
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->Parent(), &deps);

    // Removal looks from the last line back and skips comments.
    EXPECT_TRUE(Ext::RemoveContentNode(deps, "implementation 'a:"));
    EXPECT_FALSE(Ext::RemoveContentNode(deps, "a:b:0"));
    // The replace methods are called on the concrete block class, so the cast is valid only
    // because a path look-up returned this node as a block.
    auto& block = static_cast<GradleNode&>(deps);
    EXPECT_TRUE(block.ReplaceContentStartsWith("implementation 'a:b", "implementation 'a:b:2'"));
    EXPECT_FALSE(block.ReplaceContentStartsWith("api ", "api 'q'"));
    // Finds the line added above and replaces it. The "api " call that follows finds no match and
    // adds a line instead, while plain ReplaceContentStartsWith reports false in that case.
    EXPECT_EQ(block.ReplaceContentOrAddStartsWith("implementation 'x:y", "implementation 'x:y:3'").Name(),
              "implementation 'x:y:3'");
    EXPECT_EQ(block.ReplaceContentOrAddStartsWith("api ", "api 'q:r:1'").Parent(), &deps);

    EXPECT_EQ(config.Print(),
              "\ndependencies {\n\timplementation 'a:b:2'\n\t// implementation 'a:b:0'\n\timplementation "
              "'x:y:3'\n\tapi 'q:r:1'\n}");

    // Content lines cannot hold children, so the attempt throws.
    EXPECT_THROW(Ext::AppendChildNode(*added, std::make_unique<GradleNode>("inner", nullptr)), std::invalid_argument);
    // Ownership moves to the tree with the unique_ptr. The node was made with a null parent, and
    // appending is what sets it.
    IGradleNode& inner = Ext::AppendChildNode(deps, std::make_unique<GradleNode>("inner", nullptr));
    EXPECT_EQ(inner.Parent(), &deps);
}

TEST_F(BuildFile, SaveReplacesTheFileAtomicallyAndKeepsItsPermissions) {
    const fs::path path = Write("android {\ncompileSdkVersion 31\n}\n");
    // 0640 is not the mode a new file usually gets, so keeping it shows that permissions are
    // carried over when the file is replaced.
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    GradleConfig config(path);
    Ext::AppendContentNode(*Ext::TryGetNode(config.Root(), "android"), "minSdkVersion 21");
    config.Save();
    EXPECT_EQ(ReadBack(path), "\nandroid {\n\tcompileSdkVersion 31\n\tminSdkVersion 21\n}");
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    // st_mode also holds the file type; the mask leaves the permission bits.
    EXPECT_EQ(info.st_mode & 0777, 0640u);

    const fs::path copy = _folder / "copy.gradle";
    config.Save(copy);
    EXPECT_EQ(ReadBack(copy), config.Print());
    // Only the two build files: no temporary file is left behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(_folder), fs::directory_iterator()), 2);

    // Saving into a folder that does not exist must throw and leave the original file as it was.
    EXPECT_THROW(config.Save(_folder / "missing" / "build.gradle"), BuildFileError);
    EXPECT_EQ(ReadBack(path), config.Print());
}

TEST_F(BuildFile, RefusesFilesItCannotReadFaithfully) {
    struct Case {
        const char* name;
        std::string text;
        const char* message;
    };
    const Case cases[] = {
        {"stray close", "android {\n}\n}\nafter\n", "no open block (line 3)"},
        {"close at top", "}", "no open block (line 1)"},
        {"never closed", "a {\n b {\n }\n", "never closed (line 1)"},
        {"nul", std::string("android {\0}\n", 11), "NUL"},
        {"nul in comment", std::string("// a\0b\n", 7), "NUL"},
        {"too deep", std::string(1001, '{') + std::string(1001, '}'), "deeper"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path path = Write(c.text);
        try {
            GradleConfig config(path);
            ADD_FAILURE() << "read without error";
        } catch (const BuildFileError& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
        // Refusing a file must not alter it.
        EXPECT_EQ(ReadBack(path), c.text);
    }
    EXPECT_THROW(GradleConfig(_folder / "absent.gradle"), BuildFileError);
    // Deep but allowed nesting still reads and prints.
    GradleConfig deep(Write(std::string(1000, '{') + std::string(1000, '}')));
    EXPECT_EQ(deep.Root().Children().size(), 1u);
}

TEST(EditorUtils, AnswerNothingOutsideTheEditor) {
    EXPECT_EQ(EditorUtils::LoadAsset<int>("guid"), nullptr);
    EXPECT_EQ(EditorUtils::LoadAssetAtPath<std::string>("Config/x.json"), nullptr);
    // The task is complete on return, so its null result can be read without stepping any frames.
    const engine::Task<int*> played = EditorUtils::PlayScene<int>("Scenes/MenuScene");
    ASSERT_TRUE(played.IsCompleted());
    EXPECT_EQ(played.Result(), nullptr);
}

}  // namespace
