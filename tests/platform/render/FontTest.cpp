/*
 * Checks that a face can be found, opened and rendered to textures, and that a bad one fails in a
 * controlled way. The default path is shared by the whole process: each test sets it before asking
 * Fonts for a size, and the fixture clears it afterwards so that no later test inherits it.
 */
#include "platform/core/Console.h"
#include "platform/render/Font.h"
#include "platform/render/RenderError.h"
#include "platform/render/Texture.h"

#include "RenderTestSupport.h"

#include <gtest/gtest.h>

#include <fstream>

namespace engine {
namespace {

class FontTest : public ::testing::Test {
protected:
    void TearDown() override { Fonts::SetDefaultPath({}); }
    testing::TempDir _dir;
};

TEST_F(FontTest, ShippedFaceRendersTextTallerForLargerSizes) {
    const auto path = Fonts::FindDefault(TANKS_ASSET_DIR);
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(path.parent_path().filename(), "fonts");  // the shipped copy wins over the system's
    Fonts::SetDefaultPath(path);
    const auto small = Fonts::Get(12), large = Fonts::Get(48);
    ASSERT_NE(small, nullptr);
    EXPECT_EQ(Fonts::Get(12), small);  // cached per size
    const auto a = small->Render("LEVEL 1"), b = large->Render("LEVEL 1");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    // 48 against 12 is a factor of four; asking for more than three leaves room for rounding.
    EXPECT_GT(b->Height(), a->Height() * 3);
    EXPECT_GT(b->Width(), b->Height());
    EXPECT_EQ(small->Render(""), nullptr);
}

TEST_F(FontTest, ANewlineStartsASecondLine) {
    Fonts::SetDefaultPath(Fonts::FindDefault(TANKS_ASSET_DIR));
    const auto font = Fonts::Get(32);
    ASSERT_NE(font, nullptr);
    const auto one = font->Render("STAGE 1-1 START"), two = font->Render("STAGE 1-1\nSTART");
    ASSERT_NE(one, nullptr);
    ASSERT_NE(two, nullptr);
    EXPECT_GE(two->Height(), one->Height() * 2 - 4);
    // The longest line sets the width, and "STAGE 1-1" alone is shorter than the whole text.
    EXPECT_LT(two->Width(), one->Width());
}

TEST_F(FontTest, MissingOrBrokenFaceIsAnErrorAndTheDefaultReportsItOnce) {
    EXPECT_THROW(Font::Open(_dir.Path() / "none.ttf", 12), RenderError);
    std::ofstream(_dir.Path() / "broken.ttf") << "not a font";
    EXPECT_THROW(Font::Open(_dir.Path() / "broken.ttf", 12), RenderError);
    EXPECT_THROW(Font::Open(Fonts::FindDefault(TANKS_ASSET_DIR), 0), RenderError);

    Fonts::SetDefaultPath(_dir.Path() / "broken.ttf");
    ConsoleCapture capture;
    EXPECT_EQ(Fonts::Get(12), nullptr);
    EXPECT_EQ(Fonts::Get(14), nullptr);
    // Two sizes failed on the same path, yet the count across both calls stays at one.
    EXPECT_EQ(capture.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "broken.ttf"));
}

}  // namespace
}  // namespace engine
