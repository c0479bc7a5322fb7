#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/TextLayout.h"
#include "engine/render/TextMeasurer.h"
#include "engine/render/TextRasterizer.h"
#include "engine/scene/OpacityGroup.h"

namespace eng::testing {
namespace {

const Color kPaper{240, 230, 200, 255};
const Color kInk{20, 20, 20, 255};
const Color kRed{255, 0, 0, 255};

// Canvas rect {100, 500, 550, 300} in pixels: x 100..650, y 534..834.
constexpr Rect kRect{100, 500, 550, 300};
// Pixel rows run down, so the top is 1334 - (500 + 300) = 534 and the bottom 1334 - 500 = 834.
constexpr int kRectLeft = 100, kRectRight = 650, kRectTop = 534, kRectBottom = 834;

using TextDrawing = RenderTest;

TEST_F(TextDrawing, AlignmentPlacesTheTextInItsRect) {
  struct Case {
    Text::Align align;
    int column;  // -1 left, 0 centre, 1 right
    int row;     // -1 top, 0 middle, 1 bottom
  };
  const Case cases[] = {
      {Text::Align::TopLeft, -1, -1},   {Text::Align::Top, 0, -1},   {Text::Align::TopRight, 1, -1},
      {Text::Align::Left, -1, 0},       {Text::Align::Center, 0, 0}, {Text::Align::Right, 1, 0},
      {Text::Align::BottomLeft, -1, 1}, {Text::Align::Bottom, 0, 1}, {Text::Align::BottomRight, 1, 1},
  };
  Panel(Canvas(), "back", {0, 0, 750, 1334}, kPaper);
  Text* text = Label(Canvas(), "label", kRect, "日本一", 60);
  text->color = kInk;
  // One label is drawn again for each alignment, so a change of alignment alone has to move the
  // text.
  for (const Case& c : cases) {
    text->alignment = c.align;
    Shoot();
    // Searches the whole canvas and not just the label's rect, so text that spills out is caught
    // by the four bounds below.
    const PixelBox ink = InkBox(kPaper);
    ASSERT_FALSE(ink.Empty()) << static_cast<int>(c.align);
    EXPECT_GE(ink.left, kRectLeft);
    EXPECT_LE(ink.right, kRectRight);
    EXPECT_GE(ink.top, kRectTop);
    EXPECT_LE(ink.bottom, kRectBottom);
    EXPECT_NEAR(ink.Width(), 180, 12);  // three full-width characters of 60
    const int centreX = (ink.left + ink.right) / 2, centreY = (ink.top + ink.bottom) / 2;
    // Glyphs have side bearings and a line is taller than its ink, hence the margins.
    const int align = static_cast<int>(c.align);
    // For a side alignment the gap is the distance to that side; for a centred one it is the
    // distance from the rect's middle, (375, 684) in pixels.
    const int gapX = c.column < 0   ? ink.left - kRectLeft
                     : c.column > 0 ? kRectRight - ink.right
                                    : std::abs(centreX - 375);
    const int gapY = c.row < 0   ? ink.top - kRectTop
                     : c.row > 0 ? kRectBottom - ink.bottom
                                 : std::abs(centreY - 684);
    EXPECT_LE(gapX, c.column == 0 ? 6 : 15) << align;
    // The limits are looser vertically because the line box has room above and below the glyphs,
    // most of all at the bottom.
    EXPECT_LE(gapY, c.row < 0 ? 30 : c.row > 0 ? 40 : 12) << align;
  }
}

TEST_F(TextDrawing, RichTextColoursAndSizesApply) {
  Panel(Canvas(), "back", {0, 0, 750, 1334}, kPaper);
  // Left aligned at size 50, the two red characters take x 100 to 200, the two plain ones 200 to
  // 300, and the size-100 one starts at 300. The pixel ranges below follow from this.
  Text* text = Label(Canvas(), "label", kRect, "<color=#FF0000>赤赤</color>黒黒<size=100>大</size>", 50);
  text->color = kInk;
  text->alignment = Text::Align::Left;
  Shoot();
  const PixelBox red = InkBox(kPaper, 100, 534, 650, 834);
  ASSERT_FALSE(red.Empty());
  // The first two characters are red, the next two ink, the last one twice as tall.
  int redPixels = 0, inkPixels = 0;
  for (int y = 534; y < 834; ++y)
    for (int x = 100; x < 200; ++x) {
      const Color c = shooter_->PixelAt(x, y);
      // Demands strong red with little green and blue, so edge pixels blended with the paper are
      // left out of the count.
      redPixels += c.r > 200 && c.g < 60 && c.b < 60;
    }
  for (int y = 534; y < 834; ++y)
    for (int x = 200; x < 300; ++x) {
      const Color c = shooter_->PixelAt(x, y);
      inkPixels += c.r < 60 && c.g < 60 && c.b < 60;
    }
  EXPECT_GT(redPixels, 300);
  EXPECT_GT(inkPixels, 300);
  const PixelBox small = InkBox(kPaper, 200, 534, 300, 834);
  const PixelBox big = InkBox(kPaper, 300, 534, 650, 834);
  ASSERT_FALSE(big.Empty());
  // Double the font size should give about double the ink height; asking for one and a half times
  // leaves room for the different shapes of the characters.
  EXPECT_GT(big.Height(), small.Height() * 3 / 2);
}

TEST_F(TextDrawing, LongTextWrapsAtTheRectWidth) {
  Panel(Canvas(), "back", {0, 0, 750, 1334}, kPaper);
  Text* text = Label(Canvas(), "label", {100, 300, 300, 700},
                     "天下統一を目指して、各地の城を一つずつ攻め落としていきましょう。", 40);
  text->color = kInk;
  text->alignment = Text::Align::TopLeft;
  Shoot();
  const PixelBox wrapped = InkBox(kPaper);
  EXPECT_LE(wrapped.right, 400);
  EXPECT_GT(wrapped.Height(), 4 * 40);  // 31 characters of 40 in 300 units: at least 5 lines
  // Unwrapped, the same text is a single row that runs past the rect and off the canvas, so only
  // its height is checked.
  text->wrap = false;
  Shoot();
  const PixelBox line = InkBox(kPaper);
  EXPECT_LT(line.Height(), 60);
}

TEST_F(TextDrawing, OutlineDrawsAroundTheGlyphs) {
  Panel(Canvas(), "back", {0, 0, 750, 1334}, Color::White());
  Text* text = Label(Canvas(), "label", kRect, "城", 80);
  text->color = Color::White();
  Shoot();
  // Shows that the fill leaves no ink by itself, so everything found in the next picture comes
  // from the outline.
  EXPECT_TRUE(InkBox(Color::White()).Empty());  // white on white
  text->outlineColor = Color::Black();
  text->outlineWidth = 3;
  Shoot();
  const PixelBox ink = InkBox(Color::White());
  ASSERT_FALSE(ink.Empty());
  EXPECT_NEAR(ink.Width(), 80, 12);
}

TEST_F(TextDrawing, FacesDiffer) {
  Panel(Canvas(), "back", {0, 0, 750, 1334}, kPaper);
  Text* text = Label(Canvas(), "label", kRect, "天下統一", 80);
  text->color = kInk;
  // Takes a new picture on each call, so the font has to be set before calling. The red channel is
  // enough to tell ink at 20 from paper at 240.
  auto darkPixels = [&] {
    Shoot();
    int n = 0;
    for (int y = kRectTop; y < kRectBottom; ++y)
      for (int x = kRectLeft; x < kRectRight; ++x) n += shooter_->PixelAt(x, y).r < 100;
    return n;
  };
  const int regular = darkPixels();
  text->font = Text::Font::Bold;
  const int bold = darkPixels();
  text->font = Text::Font::Brush;
  const int brush = darkPixels();
  EXPECT_GT(regular, 500);
  // The bold strokes must cover at least a quarter more pixels, which the regular face drawn twice
  // could not do.
  EXPECT_GT(bold, regular * 5 / 4);
  EXPECT_NE(brush, bold);
  EXPECT_NE(brush, regular);
}

TEST_F(TextDrawing, FadingTextIsNotRasterisedAgainButChangingItIs) {
  Panel(Canvas(), "back", {0, 0, 750, 1334}, kPaper);
  Node* group = Box(Canvas(), "group", {0, 0, 750, 1334});
  auto* fade = group->AddComponent<OpacityGroup>();
  Text* text = Label(*group, "label", kRect, "兵糧 120", 50);
  text->color = kInk;
  // A reference into the current renderer; it would dangle if shooter_ were replaced during the
  // test.
  const TextDrawer& texts = shooter_->Drawer().Texts();
  Shoot();
  // The count is taken after the first picture, so the checks below measure only what later
  // changes cost.
  const uint64_t once = texts.RasterisedCount();
  Shoot();
  text->color.a = 100;
  // Together 100/255 and 0.5 give an opacity near 0.2, which turns the paper to about (197, 189,
  // 165) under full ink. That differs by some 119 in total, still above the 60 InkBox needs.
  fade->alpha = 0.5f;
  Shoot();
  EXPECT_EQ(texts.RasterisedCount(), once);
  const PixelBox faded = InkBox(kPaper);
  ASSERT_FALSE(faded.Empty());
  const Color mid = shooter_->PixelAt((faded.left + faded.right) / 2, (faded.top + faded.bottom) / 2);
  EXPECT_GT(mid.r + mid.g + mid.b, 3 * 100);  // no pixel of the faded text is near black
  // Fully transparent text must leave no trace on the paper.
  text->color.a = 0;
  Shoot();
  EXPECT_TRUE(InkBox(kPaper).Empty());
  text->color.a = 255;
  text->SetText("兵糧 119");
  Shoot();
  EXPECT_EQ(texts.RasterisedCount(), once + 1);
  // Red, green and blue are part of the stored picture, so a new hue costs another rasterisation
  // where a new alpha did not.
  text->color = kRed;
  Shoot();
  EXPECT_EQ(texts.RasterisedCount(), once + 2);
}

TEST_F(TextDrawing, PreferredSizeComesFromTheFonts) {
  TextMeasurer::Install();
  Text* text = Label(Canvas(), "label", {0, 0, 200, 100}, "あいう", 28);
  EXPECT_NEAR(text->PreferredWidth(), 84, 2);  // full-width kana are one font size wide
  text->SetText("あいう<size=56>え</size>");
  EXPECT_NEAR(text->PreferredWidth(), 140, 3);
  text->SetText("iiii");
  const float narrow = text->PreferredWidth();
  text->SetText("WWWW");
  EXPECT_GT(text->PreferredWidth(), narrow * 2);
  // Wrapped at the rect's 200 units, 20 kana make three lines (plain wrapping: the
  // letters are no phrases).
  text->japaneseLineBreak = false;
  text->SetText("あいうえおかきくけこさしすせそたちつてと");
  const float oneLine = TextLayout::Build(TextStyle::Of(*text, 0), 1).Height();
  EXPECT_NEAR(text->PreferredHeight(), 3 * oneLine, 3);
  EXPECT_NEAR(text->PreferredWidth(), 20 * 28, 3);
}

TEST(TextLayout, JapaneseLinesBreakBetweenPhrasesAtRealFontWidths) {
  // 17 kana fit a 480-unit line at 28: "なの" would end the first line, "です。" start
  // the next. The whole phrase moves down instead; plain wrapping breaks where it must.
  Text text;
  text.fontSize = 28;
  text.text = "お米が無くなるとゲームオーバーなのです。";
  const auto lines = [&](bool japanese) {
    text.japaneseLineBreak = japanese;
    std::vector<std::string> out;
    const TextLayout layout = TextLayout::Build(TextStyle::Of(text, 480), 1);
    for (const TextLine& line : layout.Lines()) {
      std::string s;
      for (const TextSpan& span : line.spans) s += span.utf8;
      out.push_back(s);
    }
    return out;
  };
  EXPECT_EQ(lines(true), (std::vector<std::string>{"お米が無くなると", "ゲームオーバーなのです。"}));
  EXPECT_EQ(lines(false), (std::vector<std::string>{"お米が無くなるとゲームオーバーなの", "です。"}));
}

// Faces come from settings; a missing one falls back instead of failing.
class FontFallback : public RenderTest {
 protected:
  void TearDown() override {
    Settings::ClearOverrides();
    // Faces already loaded outlive the settings, so they are dropped after the overrides are
    // cleared; otherwise the next test would draw with this one's fonts.
    FontLibrary::Instance().Clear();
    RenderTest::TearDown();
  }
  std::string Picture(Text::Font font) {
    // Takes the canvas's last child, so the label has to be the last node added.
    Canvas().Children().back()->Get<Text>()->font = font;
    const SDL_Surface* s = Shoot();
    // Copies the raw pixels into a string, so the picture can be compared after another Shoot or a
    // new renderer.
    return std::string(static_cast<const char*>(s->pixels), s->pitch * s->h);
  }
};

TEST_F(FontFallback, MissingBrushFaceDrawsInBold) {
  Panel(Canvas(), "back", {0, 0, 750, 1334}, kPaper);
  Label(Canvas(), "title", kRect, "天下統一", 80);
  const std::string bold = Picture(Text::Font::Bold);
  // Brush has to look different to begin with, or the match with bold further down would prove
  // nothing.
  EXPECT_NE(Picture(Text::Font::Brush), bold);
  Settings::SetOverride("font_brush", "/nonexistent/brush.ttf");
  // The brush face has just been drawn and is loaded, so without this the override would not be
  // read.
  FontLibrary::Instance().Clear();
  LogCapture log;
  // A fresh renderer: pictures of the old brush face are not reused.
  shooter_ = std::make_unique<ScreenshotRenderer>();
  EXPECT_EQ(Picture(Text::Font::Brush), bold);
  EXPECT_TRUE(log.Contains(Log::Level::Error, "/nonexistent/brush.ttf"));
}

TEST_F(FontFallback, NoFaceAtAllDrawsNoTextAndMeasuresByEstimate) {
  Panel(Canvas(), "back", {0, 0, 750, 1334}, kPaper);
  Text* text = Label(Canvas(), "title", kRect, "天下統一", 80);
  Settings::SetOverride("font_regular", "/nonexistent/regular.ttc");
  Settings::SetOverride("font_bold", "/nonexistent/bold.ttc");
  FontLibrary::Instance().Clear();
  LogCapture log;
  shooter_ = std::make_unique<ScreenshotRenderer>();
  Shoot();
  EXPECT_TRUE(InkBox(kPaper).Empty());
  // With no face to measure by, the width must be exactly the estimate, not zero.
  EXPECT_FLOAT_EQ(text->PreferredWidth(), Text::Estimate(*text, 0).x);
  EXPECT_TRUE(log.Contains(Log::Level::Error, "/nonexistent/regular.ttc"));
}

// A character no face has is drawn as the missing-glyph box, and heard of once: the
// browser fetches its fuller face then. Line breaks and characters some face has are
// no news, whichever face the text asks for.
TEST_F(FontFallback, ACharacterNoFaceDrawsIsHeardOfOnce) {
  int heard = 0;
  FontLibrary::Instance().SetMissingGlyphHandler([&heard] { ++heard; });
  Panel(Canvas(), "back", {0, 0, 750, 1334}, kPaper);
  Text* text = Label(Canvas(), "name", kRect, "渡辺一郎・髙﨑123\n天下統一", 60);
  for (Text::Font face : {Text::Font::Regular, Text::Font::Bold, Text::Font::Brush}) {
    text->font = face;
    Shoot();
  }
  EXPECT_EQ(heard, 0);
  text->SetText("渡辺\U0001F600");  // no face here has emoji
  Shoot();
  EXPECT_EQ(heard, 1);
  EXPECT_FALSE(InkBox(kPaper).Empty());
  text->SetText("\U0001F601");
  Shoot();
  EXPECT_EQ(heard, 1) << "once, until the handler is set again";
}

TEST_F(TextDrawing, VeryTallTextIsCutIntoBandsThatLineUpAsTheyScrollIntoView) {
  Text* text = Label(Canvas(), "terms", {0, 0, 750, 1334}, "", 30);
  text->color = kInk;
  text->alignment = Text::Align::TopLeft;
  for (int i = 0; i < 80; ++i) text->text += "第" + std::to_string(i) + "条 利用規約\n";
  const TextLayout layout = TextLayout::Build(TextStyle::Of(*text, 750), 1);
  const std::vector<TextRasterizer::BandLines> bands = TextRasterizer::Bands(layout);
  ASSERT_GE(bands.size(), 2u);
  for (const TextRasterizer::BandLines& band : bands)
    EXPECT_LE(TextRasterizer::RasterizeBand(layout, band)->h, TextRasterizer::kMaxBandHeight);
  // The first line of the second band, and the line before it, drawn on screen.
  const auto& lines = layout.Lines();
  size_t first = 0;
  while (lines[first].top < bands[1].top) ++first;
  ASSERT_GT(first, 0u);
  const int shift = lines[first].top - 600;  // that line's top lands 600 pixels down
  Panel(Canvas(), "back", {0, 0, 750, 1334}, kPaper)->GetNode().SetAsFirstSibling();
  // Drawn first from the top, where the second band is out of sight (bands are made
  // as they come into view), then scrolled so that it shows.
  Shoot();
  text->GetNode().Rect().anchoredPosition.y += shift;
  Shoot();
  for (size_t i : {first - 1, first}) {
    const int top = lines[i].top - shift;
    const PixelBox ink = InkBox(kPaper, 0, top, 750, top + lines[i].height);
    ASSERT_FALSE(ink.Empty()) << i;
    EXPECT_LT(ink.left, 20) << i;
    // Ink of a line sits inside its own line box, not half in the next.
    EXPECT_GT(ink.top, top) << i;
    EXPECT_LT(ink.bottom, top + lines[i].height) << i;
  }
}

}  // namespace
}  // namespace eng::testing
