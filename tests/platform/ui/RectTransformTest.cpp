/*
 * Pins down how anchors, pivot, offset and size delta resolve to a rectangle, first against a bare
 * parent rect and then through a chain of scene objects up to their canvas. Further tests convert
 * points between window and canvas in both directions, and read the two-number JSON arrays that
 * fill Vec2 fields. The scene test builds its objects in the fixture's world; the layout and
 * scaling tests need no engine at all.
 */
#include <gtest/gtest.h>

#include "platform/core/SceneBuild.h"
#include "platform/data/DataError.h"
#include "platform/data/FieldCodec.h"
#include "tests/platform/ui/UiFixture.h"

using namespace fb;

namespace {

// EXPECT_FLOAT_EQ allows a few units of float rounding, and checking each side on its own makes a
// failure name the side that moved.
void ExpectRect(const CanvasRect& want, const CanvasRect& got) {
  EXPECT_FLOAT_EQ(want.x, got.x);
  EXPECT_FLOAT_EQ(want.y, got.y);
  EXPECT_FLOAT_EQ(want.width, got.width);
  EXPECT_FLOAT_EQ(want.height, got.height);
}

struct LayoutCase {
  const char* what;
  // The cases fill these by position, and five neighbours share one type, so a swapped pair still
  // compiles and only shows up as a wrong rect.
  Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
  CanvasRect want;
};

TEST(RectTransform, LayoutFollowsAnchorsPivotAndOffset) {
  // The parent's origin is not zero, so a layout that forgets to add it fails. Size is the anchor
  // span times the parent plus sizeDelta, and the pivot decides which point of the rect sits at
  // the anchor plus offset. With the bottom-right pivot, x is 100 + 400 - 5 - 50 = 445 and y is 50
  // + 200 - 5 - 20 = 225.
  const CanvasRect parent{100, 50, 400, 200};
  const LayoutCase cases[] = {
      {"centred, fixed size",
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0, 0},
       {40, 20},
       {280, 140, 40, 20}},
      {"stretched with a 10 px margin",
       {0, 0},
       {1, 1},
       {0.5f, 0.5f},
       {0, 0},
       {-20, -20},
       {110, 60, 380, 180}},
      {"top-left corner, moved right and down",
       {0, 0},
       {0, 0},
       {0, 0},
       {5, 7},
       {30, 10},
       {105, 57, 30, 10}},
      {"bottom-right pivot, pulled in",
       {1, 1},
       {1, 1},
       {1, 1},
       {-5, -5},
       {50, 20},
       {445, 225, 50, 20}},
      {"full width strip along the top",
       {0, 0},
       {1, 0},
       {0.5f, 0},
       {0, 8},
       {0, 30},
       {100, 58, 400, 30}},
      {"pivot offsets a stretched rect",
       {0, 0},
       {1, 1},
       {0, 0},
       {0, 0},
       {100, 0},
       {100, 50, 500, 200}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    RectTransform rt;
    rt.anchorMin = c.anchorMin;
    rt.anchorMax = c.anchorMax;
    rt.pivot = c.pivot;
    rt.anchoredPosition = c.anchoredPosition;
    rt.sizeDelta = c.sizeDelta;
    ExpectRect(c.want, rt.Layout(parent));
  }
}

using RectChain = uitest::UiTest;

TEST_F(RectChain, CanvasRectComesFromTheParentChain) {
  GameObject& canvas = MakeCanvas("Canvas");
  canvas.GetComponent<Canvas>()->referenceResolution = {1000, 500};
  GameObject& panel = Box(canvas, "Panel", {100, 50, 400, 200});
  GameObject& inner = Box(panel, "Inner", {10, 20, 30, 40});
  // A grouping object without a rect lays its children out in the whole canvas.
  GameObject& group = CreateObject(world, "Group");
  // Group hangs under Panel on purpose: if Panel's origin carried through, Grouped would land at
  // 110, 70 instead of 10, 20.
  Spawn(world, group, &panel);
  GameObject& grouped = Box(group, "Grouped", {10, 20, 30, 40});

  ExpectRect({0, 0, 1000, 500}, *CanvasRectOf(canvas));
  ExpectRect({100, 50, 400, 200}, *CanvasRectOf(panel));
  ExpectRect({110, 70, 30, 40}, *CanvasRectOf(inner));
  ExpectRect({0, 0, 1000, 500}, *CanvasRectOf(group));
  ExpectRect({10, 20, 30, 40}, *CanvasRectOf(grouped));

  // The canvas's own RectTransform (scene files carry one) does not shrink it.
  auto& own = canvas.AddComponent<RectTransform>();
  own.sizeDelta = {10, 10};
  ExpectRect({0, 0, 1000, 500}, *CanvasRectOf(canvas));

  GameObject& loose = CreateObject(world, "Loose");
  loose.AddComponent<RectTransform>();
  Spawn(world, loose);
  // With no canvas among its ancestors a rect has nothing to resolve against, so the result is
  // empty rather than a zero rect.
  EXPECT_FALSE(CanvasRectOf(loose).has_value());
}

// The scale is the smaller of the two window-to-reference ratios, and the space left over is split
// evenly. For 2560x1080 the ratios are 2 and 1.5, so the canvas is 1920 px wide and (2560 - 1920)
// / 2 = 320 px stay free on each side.
TEST(CanvasScaling, CanvasFitsTheWindowWholeAndIsCentred) {
  const Vec2 ref{1280, 720};
  struct Case {
    Vec2 window, windowPos, want;
  } cases[] = {
      {{1280, 720}, {640, 360}, {640, 360}},
      {{1920, 1080}, {960, 540}, {640, 360}},  // same aspect, scaled 1.5
      {{2560, 1080}, {320, 0}, {0, 0}},        // wider: 320 px margin on each side
      {{2560, 1080}, {2240, 1080}, {1280, 720}},
      {{1024, 768}, {0, 96}, {0, 0}},  // 4:3: scaled 0.8, 96 px above and below
      {{1024, 768}, {1024, 672}, {1280, 720}},
      {{390, 844}, {195, 422}, {640, 360}},         // portrait phone: width decides
      {{390, 844}, {0, 312.3125f}, {0, 0}},         // 219.375 px tall, centred
      {{390, 844}, {390, 531.6875f}, {1280, 720}},  // the far corner is still on screen
  };
  for (const auto& c : cases) {
    Vec2 got = Canvas::WindowToCanvas(c.windowPos, c.window, ref);
    EXPECT_NEAR(c.want.x, got.x, 1e-2) << c.window.x << "x" << c.window.y;
    EXPECT_NEAR(c.want.y, got.y, 1e-2) << c.window.x << "x" << c.window.y;
    // Going back from the computed point, not the expected one, checks that the two conversions
    // are inverses of each other.
    Vec2 back = Canvas::CanvasToWindow(got, c.window, ref);
    EXPECT_NEAR(c.windowPos.x, back.x, 1e-3);
    EXPECT_NEAR(c.windowPos.y, back.y, 1e-3);
  }
  // A minimised window (no height or no width) maps to the origin instead of dividing by zero.
  EXPECT_EQ(Vec2(0, 0), Canvas::WindowToCanvas({10, 10}, {0, 0}, ref));
  EXPECT_EQ(Vec2(0, 0), Canvas::WindowToCanvas({10, 10}, {0, 720}, ref));
  EXPECT_EQ(0.0f, Canvas::WindowScale({0, 720}, ref));
}

TEST(Vec2Field, ReadsPairsAndRefusesAnythingElse) {
  fbtest::TempDir content;
  fbtest::TestEngine e(content.path());
  LoadContext ctx(e->loader(), "t.json");
  Vec2 v;
  FieldCodec<Vec2>::Read(v, Json::parse("[3, -4.5]"), ctx);
  EXPECT_EQ(Vec2(3, -4.5f), v);
  EXPECT_EQ("3 -4.5", FieldCodec<Vec2>::Value(v).text);
  // In turn: too few numbers, too many, a string, a non-number inside a pair, and an object.
  for (const char* bad : {"[1]", "[1, 2, 3]", "\"1 2\"", "[1, \"x\"]", "{\"x\": 1}"}) {
    SCOPED_TRACE(bad);
    EXPECT_THROW(FieldCodec<Vec2>::Read(v, Json::parse(bad), ctx), DataError);
  }
}

}  // namespace
