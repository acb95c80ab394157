/*
 * Follows text from a string to a mesh of glyph quads, and tests the number formatting and font
 * loading it depends on. The label fixture loads the default font, places one label, and lets
 * tests set text, rebuild and inspect the same mesh. Other checks cover alignment, presses passing
 * through a label, and frames that must not allocate. The two tests without the fixture use a text
 * buffer directly and swap the default font file, a shared setting that has to be put back
 * afterwards.
 */
#include "UiTestSupport.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/PointerInput.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextBuffer.h"

#include "support/AllocationCounter.h"

#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Engine::Rect;
using Engine::Text;
using Engine::TextAlignment;
using Engine::Vector2;
using Testing::Place;

// A label in a 400 x 200 rectangle at (100, 100) of a 1080 x 1920 screen.
struct TextTest : testing::Test {
    Engine::Application app;
    Engine::Canvas* canvas = Engine::SceneObject::Create("Canvas")->AddComponent<Engine::Canvas>();
    Text* label = nullptr;

    void SetUp() override {
        Engine::Screen::SetResolution(1080, 1920);
        // A fatal failure here leaves the label null, but the test framework then skips the test
        // body, so nothing dereferences it.
        ASSERT_TRUE(Engine::Font::LoadDefault()) << "DejaVu Sans (fonts-dejavu-core) is needed";
        label = Place<Text>("Label", canvas->transform(), Rect(100.0f, 100.0f, 400.0f, 200.0f));
    }

    // Returns the label's own mesh, not a copy: a reference kept from one call shows the new
    // contents after the next rebuild.
    const Engine::Mesh& Built(std::string_view text) {
        label->SetText(text);
        label->Rebuild();
        return label->mesh();
    }

    // The coverage of the atlas at a point of a glyph quad given in fractions of the quad.
    float CoverageAt(int quad, Vector2 fraction) {
        const Engine::Mesh& mesh = label->mesh();
        // Each quad takes four vertices in a row, with vertex 0 at the lower left and vertex 2
        // diagonally opposite, so those two bound its area in the atlas. Quads count shadows
        // first: in a text with two visible glyphs, quad 2 is the first real glyph.
        const Vector2 uvMin = mesh.uv()[static_cast<std::size_t>(quad) * 4];
        const Vector2 uvMax = mesh.uv()[static_cast<std::size_t>(quad) * 4 + 2];
        const Vector2 uv = uvMin + (uvMax - uvMin) * fraction;
        const Engine::Texture& atlas = *label->mainTexture();
        return atlas
            .GetPixel(static_cast<int>(uv.x * static_cast<float>(atlas.width())),
                      static_cast<int>(uv.y * static_cast<float>(atlas.height())))
            .a;
    }
};

TEST_F(TextTest, ALabelIsAShadowAndAQuadPerVisibleGlyphAtItsFontSize) {
    label->SetFontSize(48.0f);
    label->SetColor({1.0f, 0.5f, 0.0f, 0.5f});
    const Engine::Mesh& mesh = Built("T I");
    // The space draws nothing: two shadow quads, then the two glyphs over them.
    ASSERT_EQ(mesh.vertexCount(), 16);
    // Two visible glyphs with a shadow each make four quads, at six indices per quad.
    EXPECT_EQ(mesh.triangles().size(), 24u);
    EXPECT_EQ(mesh.colors()[13], (Engine::Color{1.0f, 0.5f, 0.0f, 0.5f}));
    EXPECT_EQ(mesh.colors()[5], (Engine::Color{0.0f, 0.0f, 0.0f, Engine::Text::shadowAlpha * 0.5f}));
    // The shadow sits a little right and down of its glyph.
    const float drop = 48.0f * Engine::Text::shadowShare;
    EXPECT_FLOAT_EQ(mesh.vertices()[0].x, mesh.vertices()[8].x + drop);
    EXPECT_FLOAT_EQ(mesh.vertices()[0].y, mesh.vertices()[8].y - drop);
    EXPECT_EQ(label->mainTexture(), &Engine::Font::Default()->atlas());
    // Glyphs run left to right and the T stands upright in the atlas: its bar is at the top.
    EXPECT_LT(mesh.vertices()[10].x, mesh.vertices()[12].x);
    // The samples trace the shape of a T: ink at the upper left, none at the lower left, ink at
    // the bottom centre. An upside-down glyph would fail the first two. The last sample hits the
    // middle of the I.
    EXPECT_GT(CoverageAt(2, {0.1f, 0.9f}), 0.5f);
    EXPECT_EQ(CoverageAt(2, {0.1f, 0.1f}), 0.0f);
    EXPECT_GT(CoverageAt(2, {0.5f, 0.1f}), 0.5f);
    EXPECT_GT(CoverageAt(3, {0.5f, 0.5f}), 0.5f);

    // Widths add up per glyph and scale with the font size; lines stack downwards.
    label->SetText("II");
    // The preferred size follows the text at once; no rebuild is needed before reading it.
    const float two = label->preferredWidth();
    label->SetText("I");
    EXPECT_FLOAT_EQ(two, 2.0f * label->preferredWidth());
    label->SetFontSize(96.0f);
    // One letter at size 96 is as wide as two at size 48.
    EXPECT_FLOAT_EQ(label->preferredWidth(), two);
    const float oneLine = label->preferredHeight();
    label->SetText("I\nII");
    // The widest line decides, here the second one with two letters at the doubled size.
    EXPECT_FLOAT_EQ(label->preferredWidth(), two * 2.0f);
    EXPECT_GT(label->preferredHeight(), 1.8f * oneLine);
    label->Rebuild();
    // The earlier reference still shows this label's mesh. Quads 0 and 1 are the shadows of the
    // first letter on the first and second line, so they compare the height of the two lines.
    EXPECT_GT(mesh.vertices()[0].y, mesh.vertices()[4].y + 50.0f);
    // Characters the font does not hold draw as '?', broken UTF-8 too.
    const Engine::Mesh& unknown = Built("\xE2\x82\xAC\xFF");
    // The first three bytes form one character and the stray last byte counts as another. That
    // makes two replacement glyphs, each with eight vertices for itself and its shadow.
    EXPECT_EQ(unknown.vertexCount(), 2 * 8);
}

TEST_F(TextTest, AlignmentPlacesTheLinesInTheRectangle) {
    struct Case {
        TextAlignment alignment;
        float horizontal; // 0 left, 0.5 centre, 1 right
        float vertical;   // 0 bottom, 0.5 middle, 1 top
    };
    const Case cases[] = {{TextAlignment::TopLeft, 0.0f, 1.0f},    {TextAlignment::Top, 0.5f, 1.0f},
                          {TextAlignment::TopRight, 1.0f, 1.0f},   {TextAlignment::Left, 0.0f, 0.5f},
                          {TextAlignment::Centre, 0.5f, 0.5f},     {TextAlignment::Right, 1.0f, 0.5f},
                          {TextAlignment::BottomLeft, 0.0f, 0.0f}, {TextAlignment::Bottom, 0.5f, 0.0f},
                          {TextAlignment::BottomRight, 1.0f, 0.0f}};
    label->SetFontSize(40.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.alignment));
        label->SetAlignment(c.alignment);
        // Two lines of different width: the longer one sets the left edge of the ink and the
        // preferred width used below.
        const Engine::Bounds bounds = Built("HOH\nH").bounds();
        const Rect area = label->rectTransform()->rect();
        // Ink sits within a few pixels of where the line box is put (side bearings, the
        // descender space below the baseline).
        const float left = area.x + (area.width - label->preferredWidth()) * c.horizontal;
        // The space left over in the rectangle is shared out by the fraction: none of it lies left
        // of the text at 0, half at 0.5, all at 1.
        EXPECT_NEAR(bounds.min().x, left, 6.0f);
        const float top =
            area.y + label->preferredHeight() + (area.height - label->preferredHeight()) * c.vertical;
        // The ink may start up to 12 units below the top of the line box, but the next two checks
        // keep it from leaving the box above or below.
        EXPECT_NEAR(bounds.max().y, top, 12.0f);
        EXPECT_LT(bounds.max().y, top + 0.01f);
        EXPECT_GE(bounds.min().y, top - label->preferredHeight() - 0.01f);
    }
}

TEST_F(TextTest, PressesOnALabelReachWhatIsUnderIt) {
    Engine::PointerInput::Clear();
    // The log is reached through the class and shared between tests, so old entries would spoil
    // the exact comparison at the end.
    Testing::Touchable::Log().clear();
    auto* surface = Place<Testing::Touchable>("Surface", canvas->transform(), Rect(0.0f, 0.0f, 1080.0f, 1920.0f));
    // The label was created before the surface and would otherwise lie beneath it. The assertion
    // below makes sure the label really is in front, as the test would prove nothing without that.
    label->transform()->SetAsLastSibling();
    label->SetText("123m");
    ASSERT_TRUE(label->DrawsOver(*surface));
    // Inside both rectangles: the label covers x from 100 to 500 and y from 100 to 300.
    Engine::PointerInput::Press({150.0f, 250.0f});
    app.Step();
    EXPECT_EQ(Testing::Names(Testing::Touchable::Log()), std::vector<std::string>{"Surface.down"});
}

TEST_F(TextTest, SettingTheShownTextCostsNothingAndAReadoutAllocatesNothing) {
    label->SetText("x3");
    label->Rebuild();
    {
        // The inner scope limits the count to these two calls, one with a literal and one with a
        // string view.
        Testing::AllocationCounter allocations;
        label->SetText("x3");
        label->SetText(std::string_view("x3"));
        EXPECT_EQ(allocations.count(), 0u);
    }
    EXPECT_FALSE(label->geometryStale());

    // A distance readout changes every frame and is drawn every frame.
    long long metres = 1000;
    // The text is set in the update phase and the mesh rebuilt in the draw phase, so every frame
    // goes through the full path.
    app.AddPhaseHook(Engine::FramePhase::Update, [&] { label->SetFormatted("{0}m", metres++); });
    app.AddPhaseHook(Engine::FramePhase::Draw, [&] { label->Rebuild(); });
    // A few frames run before counting starts, so that storage set up on first use is not charged
    // to the steady state.
    app.Run(5);
    Testing::AllocationCounter allocations;
    app.Run(300);
    EXPECT_EQ(allocations.count(), 0u);
    // 5 + 300 frames have run and the counter is increased after use, so the last value shown is
    // 1000 + 304. The text keeps five characters throughout, each with two quads of four vertices.
    EXPECT_EQ(label->text(), "1304m");
    EXPECT_EQ(label->mesh().vertexCount(), 2 * 5 * 4);
}

TEST(TextBuffer, FormatsNumbersIntoItsOwnStorage) {
    // One buffer serves all the cases: Format replaces the previous contents, while Append adds to
    // them and needs a Clear first.
    Engine::TextBuffer line;
    EXPECT_EQ(line.Format("HIGH SCORE: {0}m", 120).view(), "HIGH SCORE: 120m");
    // Every placeholder takes the same number, and a pattern without one is copied as it is.
    EXPECT_EQ(line.Format("{0}/{0}", -7).view(), "-7/-7");
    EXPECT_EQ(line.Format("no number", 5).view(), "no number");
    // The smallest 64-bit value has no positive counterpart, so it is written as a subtraction;
    // its digits must come out without negating it.
    EXPECT_EQ(line.Clear().Append(-9223372036854775807LL - 1).view(), "-9223372036854775808");
    // Plain rounding, a negative value that rounds to zero but keeps its sign, a carry that adds a
    // digit, and a value beyond the range of a 64-bit integer.
    const std::pair<double, std::string_view> fixed[] = {
        {3.14159, "3.14"}, {-0.004, "-0.00"}, {99.999, "100.00"}, {1e20, "100000000000000000000.00"}};
    for (const auto& [value, expected] : fixed) {
        EXPECT_EQ(line.Clear().AppendFixed(value, 2).view(), expected);
    }
    // An exact tie goes to the even digit, so 2.5 without decimals gives 2.
    EXPECT_EQ(line.Clear().AppendFixed(2.5, 0).Append('|').AppendFixed(0.0 / 0.0, 1).view(), "2|nan");
    EXPECT_FALSE(line.truncated());

    // What does not fit is cut at a whole character.
    line.Clear().Append(std::string(Engine::TextBuffer::capacity - 1, 'a')).Append("\xC3\xA9");
    // One byte is free but the accented letter needs two, so it is left out entirely and the size
    // does not change.
    EXPECT_TRUE(line.truncated());
    EXPECT_EQ(line.size(), Engine::TextBuffer::capacity - 1);
}

TEST(FontFiles, AMissingOrBrokenFontIsOneLine) {
    std::string error;
    EXPECT_EQ(Engine::Font::Load("/no/such/font.ttf", error), nullptr);
    EXPECT_EQ(error, "font /no/such/font.ttf: cannot open the file");
    // This file can be opened but is no font, which must give a different message from a missing
    // file.
    EXPECT_EQ(Engine::Font::Load(CHUTE_SOURCE_DIR "/CMakeLists.txt", error), nullptr);
    EXPECT_EQ(error, "font " CHUTE_SOURCE_DIR "/CMakeLists.txt: not a TrueType font");

    // A setting naming a missing file: one logged line, and labels draw nothing.
    std::vector<std::string> logged;
    {
        Testing::LogCapture log;
        // The file is named before the label is created, so its first use of the default font
        // already meets the missing file.
        Engine::Font::SetDefaultFile("/no/such/font.ttf");
        Engine::Application app;
        auto* label = Engine::SceneObject::Create("Label")->AddComponent<Text>();
        label->SetText("lost");
        label->Rebuild();
        EXPECT_EQ(label->mesh().vertexCount(), 0);
        EXPECT_EQ(label->mainTexture(), nullptr);
        // By now the label has already run into the failure. Asking again still returns the
        // message, but must not log it a second time.
        EXPECT_FALSE(Engine::Font::LoadDefault(&error));
        // The lines are copied out while the capture is still alive, for the comparison after the
        // scope.
        logged = log.lines();
    }
    EXPECT_EQ(logged, std::vector<std::string>{"font /no/such/font.ttf: cannot open the file"});
    EXPECT_EQ(error, logged.front());
    // The setting outlives this test, so it is replaced here and a usable default font is
    // confirmed for whatever runs next.
    Engine::Font::SetDefaultFile("");
    EXPECT_NE(Engine::Font::Default(), nullptr);
}

} // namespace
