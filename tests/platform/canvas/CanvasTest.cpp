/*
 * Draws on a small bitmap and compares the result with areas, bounds and colours worked out by
 * hand. Drawn supplies a fresh canvas for each picture, and InkOf and InkBounds boil the picture
 * down to a sum and a rectangle. DrawEverything mixes several operations in one scene, which is
 * drawn again in strips and with failing allocations and must come out the same.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>

#include "embedded/BuiltInFont.h"
#include "platform/canvas/Canvas.h"
#include "tests/host/Memory.h"

namespace {

constexpr Argb WHITE = 0xFFFFFFFF, RED = 0xFFFF0000;
constexpr float PI = std::numbers::pi_v<float>;
constexpr INT32 SIDE = 64;

using Drawing = std::function<void(Canvas&)>;

Bitmap Drawn(const Drawing& Draw) {
  Bitmap Picture = Bitmap::Create(SIDE, SIDE);
  Canvas On{Picture};
  Draw(On);
  return Picture;
}

Bitmap Noise(INT32 Width, INT32 Height, UINT32 Seed) {
  Bitmap Picture = Bitmap::Create(Width, Height);
  std::mt19937 Random{Seed};
  for (INT32 Y = 0; Y < Height; ++Y) {
    for (INT32 X = 0; X < Width; ++X) {
      // Blank, solid and translucent stretches, for each of the fast paths.
      const Argb Color = Random();
      // Diagonal bands seven pixels wide: X + Y from 0 to 6 is blank, 7 to 13 solid, 14 to 20
      // translucent, and then blank again.
      Picture.Row(Y)[X] = std::array{0U, Color | OPAQUE_BLACK, Premultiply(Color)}[(X + Y) / 7 % 3];
    }
  }
  return Picture;
}

// In pixels.
float InkOf(const Bitmap& Picture) {
  // Partly covered pixels count by their alpha, so two half-covered ones make one.
  float Sum = 0;
  for (const Pixel Value : Picture.Pixels()) Sum += AlphaOf(Value);
  return Sum / ALPHA_OPAQUE;
}

Rect InkBounds(const Bitmap& Picture) {
  Rect Bounds;
  for (INT32 Y = 0; Y < Picture.Height(); ++Y) {
    for (INT32 X = 0; X < Picture.Width(); ++X) {
      if (Picture.Row(Y)[X] != 0) Bounds = Bounds.Union(Rect::FromSize(X, Y, 1, 1));
    }
  }
  return Bounds;
}

TEST(Canvas, ShapesCoverTheirAreaAndNoMore) {
  // The two triangles share the one with corners (0, 0), (40, 0) and (20, 20), which is 40 * 20 /
  // 2 = 400.
  const auto Clipped = [](Canvas& On) {
    On.ClipPolygon(std::array<PointF, 3>{{{0, 0}, {40, 0}, {0, 40}}});
    On.ClipPolygon(std::array<PointF, 3>{{{0, 0}, {40, 0}, {40, 40}}});
    On.Fill(WHITE);
  };
  // The clip is 20 by 10 and turns about its own corner. Its far corners land near (46.1, 46.1),
  // (39.1, 53.2) and (24.9, 39.1), while its area stays 200.
  const auto Turned = [](Canvas& On) {
    On.Rotate(45, {32, 32});
    On.ClipRect({32, 32, 52, 42});
    On.Fill(WHITE);
  };
  // The rotation and the small clip end with Outer, but the scale set before it stays: 5 by 5
  // becomes 10 by 15, from (2, 3).
  const auto Restored = [](Canvas& On) {
    On.Scale(2, 3);
    {
      const auto Outer = On.Save();
      On.Rotate(10, {0, 0});
      On.ClipRect({0, 0, 1, 1});
    }
    On.FillRect({1, 1, 6, 6}, {WHITE});
  };
  const struct {
    const char* What;
    Drawing Draw;
    float Area;
    Rect Bounds;
  } Cases[] = {
      {"rectangle off the edge",
       [](Canvas& On) {
         // Five columns and the last four rows are on the bitmap: 20.
         On.FillRect({-9, 60, 5, 1e5}, {WHITE});
       },
       20,
       {0, 60, 5, 64}},
      {"between pixels",
       [](Canvas& On) {
         // 9.5 by 10 is 95. The pixels on the rim are covered in part, so the bounds are rounded
         // outwards.
         On.FillRect({1.5, 2.25, 11, 12.25}, {WHITE});
       },
       95,
       {1, 2, 11, 13}},
      {"circle",
       [](Canvas& On) {
         // The corner radius is cut down to half the side, 20, which makes the square a circle.
         On.FillRect({2, 2, 42, 42}, {WHITE}, 99);
       },
       PI * 400,
       {2, 2, 42, 42}},
      {"frame",
       [](Canvas& On) {
         // The line lies half inside and half outside: 21 * 11 - 19 * 9 = 60.
         On.StrokeRect({5, 5, 25, 15}, {WHITE, 1});
       },
       60,
       {4, 4, 26, 16}},
      {"ring",
       [](Canvas& On) {
         // From radius 18 to 22: 484 - 324 = 160 times pi.
         On.StrokeRect({10, 10, 50, 50}, {WHITE, 4}, 20);
       },
       PI * 160,
       {8, 8, 52, 52}},
      {"level hairline",
       [](Canvas& On) {
         // Without a width the line fills the one row that it names, and is not smeared over two.
         On.DrawLine({0, 63}, {64, 63}, {WHITE});
       },
       64,
       {0, 63, 64, 64}},
      {"caret",
       [](Canvas& On) {
         On.DrawLine({7, 20}, {7, 4}, {WHITE});
       },
       16,
       {7, 4, 8, 20}},
      {"polyline that doubles back",
       [](Canvas& On) {
         // The way back covers the same pixels and must not count twice. The strip is 40 by 2, and
         // the turn adds half a disc of radius 1.
         On.DrawPolyline(std::array<PointF, 4>{{{4, 9}, {44, 9}, {44, 9}, {24, 9}}}, {WHITE, 2});
       },
       80 + PI / 2,
       {4, 8, 45, 10}},
      {"blur",
       [](Canvas& On) {
         // The blur spreads the ink by four pixels on each side but neither adds nor loses any.
         On.FillRect({20, 20, 40, 40}, {WHITE, 0, 4});
       },
       400,
       {16, 16, 44, 44}},
      {"two polygon clips", Clipped, 400, {0, 0, 40, 20}},
      {"turned clip", Turned, 200, {25, 32, 47, 54}},
      {"scaled, after a restore", Restored, 150, {2, 3, 12, 18}},
  };
  for (const auto& Case : Cases) {
    const Bitmap Picture = Drawn(Case.Draw);
    EXPECT_NEAR(InkOf(Picture), Case.Area, Case.Area * 0.02) << Case.What;
    EXPECT_EQ(InkBounds(Picture), Case.Bounds) << Case.What;
  }
}

TEST(Canvas, BitmapsBlendAsTheFormulaSays) {
  // The upper bitmap is one column narrower and is drawn from column 1, so its pixel X - 1 lies
  // over X.
  const Bitmap Source = Noise(SIDE - 1, SIDE, 1), Below = Noise(SIDE, SIDE, 2);
  for (const UINT8 Alpha : {255, 128, 3}) {
    const Bitmap Result = Drawn([&](Canvas& On) {
      On.DrawBitmap(Below, 0, 0);
      On.DrawBitmap(Source, 1, 0, {Alpha});
    });
    for (INT32 Y = 0; Y < SIDE; ++Y) {
      for (INT32 X = 1; X < SIDE; ++X) {
        const Pixel Top = Source.Row(Y)[X - 1];
        for (auto Channel : {AlphaOf, RedOf, GreenOf, BlueOf}) {
          // Pixels are premultiplied, so the bitmap's alpha scales colour and coverage alike. At
          // 128 an opaque pixel has a share of about 0.5 and leaves about 0.5 of what is below.
          const double Share = Alpha / 255.0, Left = 1 - AlphaOf(Top) * Share / 255;
          ASSERT_NEAR(Channel(Result.Row(Y)[X]), Channel(Top) * Share + Channel(Below.Row(Y)[X]) * Left, 2);
        }
      }
    }
  }
}

TEST(Canvas, BitmapsAreCutStretchedTurnedAndRecoloured) {
  Bitmap Pair = Bitmap::Create(2, 1);
  Pair.Row(0)[0] = OPAQUE_BLACK;
  Pair.Row(0)[1] = RED;
  const Bitmap Stretched = Drawn([&](Canvas& On) { On.DrawBitmap(Pair, Pair.Bounds(), {0, 0, 4, 2}); });
  // Each target pixel's centre is mapped back: the second falls a quarter of the way from black to
  // red, 0.25 * 255 = 0x3F, and the third three quarters, 0xBF. The outer two keep the edge
  // colours, and the fifth is outside the target.
  EXPECT_EQ(std::vector(Stretched.Row(1), Stretched.Row(1) + 5),
            (std::vector<Pixel>{OPAQUE_BLACK, 0xFF3F0000, 0xFFBF0000, RED, 0}));

  const Bitmap Overhang = Drawn([&](Canvas& On) { On.DrawBitmap(Pair, {1, 0, 3, 1}, {0, 0, 8, 8}); });
  // Half of the source rectangle lies beyond the picture, so half of the target stays blank. The
  // black neighbour outside the rectangle does not bleed into the red.
  EXPECT_EQ(InkBounds(Overhang), (Rect{0, 0, 4, 8}));
  EXPECT_EQ(Overhang.Row(0)[0], RED);

  const Bitmap Turned = Drawn([&](Canvas& On) {
    On.Rotate(90, {10, 10});
    On.DrawBitmap(Pair, 10, 10);
  });
  // A quarter turn about the top left corner puts the row into the column left of it, with the
  // second pixel below the first.
  EXPECT_EQ(InkBounds(Turned), (Rect{9, 10, 10, 12}));
  EXPECT_EQ(Turned.Row(11)[9], RED);

  Pair.Erase(WithAlpha(RED, 0x80));
  const ColorMatrixValues RedToGreenPlusBlue{0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 64, 0, 0, 0, 1, 0};
  // The matrix works on the colour before premultiplication: red 255 becomes green 255, and blue
  // is 64. At alpha 0x80 that gives 0x80 and 0x20.
  EXPECT_EQ(Drawn([&](Canvas& On) { On.DrawBitmap(Pair, 0, 0, {.ColorMatrix = &RedToGreenPlusBlue}); }).Row(0)[0],
            0x80008020);
}

TEST(Canvas, OuterBlurLeavesTheShapeBlank) {
  const Bitmap Shadow = Drawn([](Canvas& On) { On.FillRect({20, 20, 44, 44}, {WHITE, 0, 8, BlurStyle::Outer}); });
  EXPECT_EQ(Shadow.Row(32)[20], 0U);
  // A blurred edge has half its strength on the edge itself; the centre of this pixel is half a
  // pixel further out, hence a little less than 128.
  EXPECT_NEAR(AlphaOf(Shadow.Row(32)[19]), 112, 16);
  EXPECT_LT(AlphaOf(Shadow.Row(32)[14]), 16);
}

TEST(Canvas, GradientFadesInHueOrThroughBlack) {
  // Both rims are fully transparent and differ only in colour. Halfway the alpha is one half: red
  // that keeps its hue is 255 / 2, but red that has also faded halfway to black is 255 / 4.
  for (const auto& [Rim, Halfway] : {std::pair{WithAlpha(RED, 0), 128}, {Argb{0}, 64}}) {
    const Bitmap Glow = Drawn([Rim = Rim](Canvas& On) {
      On.FillRect({0, 0, 64, 1}, {.Color = RED, .Gradient = {{0.5, 0.5}, 40, Rim}});
    });
    EXPECT_EQ(Glow.Row(0)[0], RED);
    EXPECT_NEAR(RedOf(Glow.Row(0)[20]), Halfway, 2);
    EXPECT_EQ(Glow.Row(0)[40], 0U);
  }
}

void DrawEverything(Canvas& On) {
  Typeface Face;
  Face.Open(BuiltInFont());
  Bitmap Picture = Bitmap::Create(21, 13);
  for (UINT32 Step = 0; Pixel & Value : Picture.Pixels()) Value = Premultiply(Step += 0x07130B05);
  On.FillRect({8, 8, 50, 50}, {RED, 0, 6, BlurStyle::Outer}, 5);
  On.DrawBitmap(Picture, 3, 20, {200});
  On.DrawGlyph(Face.GetGlyph(U'Ж', 30), {15, 40}, {WHITE, 0, 2});
  On.Rotate(20, {32, 32});
  On.DrawBitmap(Picture, Picture.Bounds(), {10, 10, 55, 40}, {128});
  On.ClipRect({10, 20, 50, 45});
  On.DrawGlyph(Face.GetGlyph(U'g', 30), {25, 40}, {WHITE});
}

// What lets the compositor repaint only the dirty rectangles.
TEST(Canvas, DrawingInStripsEqualsDrawingWhole) {
  const Bitmap Strips = Drawn([](Canvas& On) {
    // The last strip is only one column wide, as 9 * 7 = 63. Save takes back the clip and the
    // rotation before the next strip.
    for (INT32 Left = 0; Left < SIDE; Left += 7) {
      const auto Whole = On.Save();
      On.ClipRect(Rect::FromSize(Left, 0, 7, SIDE));
      DrawEverything(On);
    }
  });
  EXPECT_TRUE(std::ranges::equal(Strips.Pixels(), Drawn(DrawEverything).Pixels()));
}

TEST(Canvas, SurvivesFailedAllocationsAndRecovers) {
  const float Ink = InkOf(Drawn(DrawEverything));
  // First a single allocation fails, then every one from that point on.
  for (const UINTN Failures : {UINTN{1}, SIZE_MAX}) {
    // Each round lets one more allocation through before the failure. The sweep ends when a round
    // leaves the count of injected failures as it was, which means that the drawing needed no
    // more; SIZE_MAX only gets the loop started.
    for (UINTN Successes = 0, Injected = SIZE_MAX; Injected != Host::PoolUsage().InjectedFailures; ++Successes) {
      Injected = Host::PoolUsage().InjectedFailures;
      Host::FailAllocations(Successes, Failures);
      Drawn(DrawEverything);
      Host::FailAllocations(0, 0);
      // Nothing that failed may be remembered, such as a blank glyph in a cache: the next drawing
      // has all its ink.
      ASSERT_EQ(InkOf(Drawn(DrawEverything)), Ink);
    }
  }
}

TEST(Typeface, GlyphsSitOnTheBaselineAndAreRasterisedOnce) {
  Typeface Face;
  EXPECT_FALSE(Face.Open(BuiltInFont().first(100)));
  ASSERT_TRUE(Face.Open(BuiltInFont()));
  const Glyph& Capital = Face.GetGlyph(U'H', 20);
  const Rect Ink = InkBounds(Drawn([&](Canvas& On) { On.DrawGlyph(Capital, {10, 30}, {WHITE}); }));
  EXPECT_EQ(Ink.Bottom, 30);
  EXPECT_NEAR(Ink.Height(), 14, 1);
  // Ascent is negative, upwards from the baseline at 30.
  EXPECT_TRUE((Rect{10, RoundToPixel(30 + Face.Ascent(20)), 10 + Capital.Advance, 30}).Contains(Ink));
  EXPECT_GT(Face.GetGlyph(U'H', 40).Height, Capital.Height);
  // The same address, so the glyph was kept and did not move when another size was added.
  EXPECT_EQ(&Face.GetGlyph(U'H', 20), &Capital);
  EXPECT_EQ(Face.GetGlyph(U'\n', 20).Height, 0);
}

}  // namespace
