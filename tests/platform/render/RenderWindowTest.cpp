#include <GL/gl.h>
#include <SDL.h>
#include <gtest/gtest.h>
#include <stb_image.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/mesh/MeshBuilder.h"
#include "platform/render/KeyNames.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screenshot.h"
#include "platform/render/UiPainter.h"
#include "platform/render/Window.h"
#include "tests/support/ModelGrid.h"

namespace fb {
namespace {

// Needs a GL 3.3 context: SDL's offscreen driver gives one without any display server. Where
// neither it nor a display works, the tests skip rather than fail.
class RenderWindow : public ::testing::Test {
 protected:
  // Runs before each test, so each one gets a window and a renderer of its own.
  void SetUp() override {
    WindowConfig config;
    config.width = 640;
    config.height = 360;
    config.vsync = false;
    config.maxFps = 0;
    config.offscreen = true;
    // The skip returns from SetUp, so Init is not reached without a context, and gtest then leaves
    // out the test body. Once there is a context, a renderer that does not start is a failure and
    // no longer a reason to skip.
    if (!window_.Open(config)) GTEST_SKIP() << "no GL 3.3 context: " << window_.Error();
    ASSERT_TRUE(renderer_.Init()) << renderer_.Error();
  }

  // Drains the queue. Tests also call it before they push events, to throw away what opening the
  // window has queued.
  std::vector<WindowEvent> Pump() {
    std::vector<WindowEvent> events;
    window_.PollEvents(events);
    return events;
  }

  // Members are destroyed in reverse order, so the renderer goes first, while the window it draws
  // to still exists.
  Window window_;
  Renderer renderer_;
};

TEST_F(RenderWindow, ModelsScreenshotIsADrawnPicture) {
  UiPainter ui;
  ASSERT_TRUE(ui.Init(window_, &renderer_)) << ui.Error();
  fbtest::ModelGrid grid;
  std::string error;
  ASSERT_TRUE(grid.Build(renderer_, FB_CONTENT_DIR "/models", &error)) << error;
  DrawList list;
  grid.Fill(list, 120, 1.0f);
  renderer_.Render(list, window_.Width(), window_.Height());
  EXPECT_GT(renderer_.Stats().drawn, 50);
  EXPECT_EQ(renderer_.Stats().skipped, 0);
  ui.BeginFrame({1280, 720}, 0.5f);
  ui.FillRect({20, 20, 300, 40}, {1, 0, 0, 1}, 8);
  ui.Text({20, 20, 300, 40}, "SCORE", {28, Color::White(), TextAlign::Center, TextVAlign::Middle});
  ui.EndFrame();

  PixelImage img = Screenshot::Capture(window_.Width(), window_.Height());
  ASSERT_EQ(img.width, 640);
  ASSERT_EQ(img.height, 360);
  EXPECT_GT(Screenshot::CountColors(img, 1000), 200) << "nearly flat image";
  // The red panel sits top-left in a top-row-first image.
  const uint8_t* px = &img.rgba[(static_cast<size_t>(15) * img.width + 15) * 4];
  EXPECT_GT(px[0], 200);
  EXPECT_LT(px[1], 60);
  // The backdrop is brighter looking up than looking down.
  auto lum = [&](int x, int y) {
    const uint8_t* p = &img.rgba[(static_cast<size_t>(y) * img.width + x) * 4];
    return p[0] + p[1] + p[2];
  };
  EXPECT_GT(lum(320, 5), lum(320, 355));

  auto path =
      std::filesystem::temp_directory_path() / ("fb_shot_" + std::to_string(getpid()) + ".png");
  ASSERT_TRUE(Screenshot::SavePng(img, path.string(), &error)) << error;
  // A PNG reader gets back every byte of the picture.
  int w = 0, h = 0, channels = 0;
  unsigned char* back = stbi_load(path.string().c_str(), &w, &h, &channels, 4);
  ASSERT_NE(back, nullptr) << stbi_failure_reason();
  EXPECT_EQ(w, img.width);
  EXPECT_EQ(h, img.height);
  EXPECT_EQ(std::memcmp(back, img.rgba.data(), img.rgba.size()), 0);
  stbi_image_free(back);
  std::filesystem::remove(path);
  // Saved straight from the framebuffer a strip at a time (360 rows is not a whole number of
  // strips): the same picture, the same way up.
  ASSERT_TRUE(
      Screenshot::SaveFramebufferPng(window_.Width(), window_.Height(), path.string(), &error))
      << error;
  back = stbi_load(path.string().c_str(), &w, &h, &channels, 4);
  ASSERT_NE(back, nullptr) << stbi_failure_reason();
  EXPECT_EQ(w, img.width);
  EXPECT_EQ(h, img.height);
  EXPECT_EQ(std::memcmp(back, img.rgba.data(), img.rgba.size()), 0);
  stbi_image_free(back);
  std::filesystem::remove(path);
  EXPECT_FALSE(Screenshot::SaveFramebufferPng(window_.Width(), window_.Height(),
                                              "/nonexistent-dir/x.png", &error));
  EXPECT_FALSE(Screenshot::SavePng(img, "/nonexistent-dir/x.png", &error));
  EXPECT_NE(error.find("cannot be written"), std::string::npos);
}

// Drawn at a quarter of the size and stretched, the models cover the same picture: the same
// backdrop gradient, objects where they were, and what is drawn after it at full size.
TEST_F(RenderWindow, ReducedScaleDrawsTheSameViewStretchedOverTheWindow) {
  fbtest::ModelGrid grid;
  std::string error;
  ASSERT_TRUE(grid.Build(renderer_, FB_CONTENT_DIR "/models", &error)) << error;
  DrawList list;
  grid.Fill(list, 120, 1.0f);
  auto lum = [](const PixelImage& img, int x, int y) {
    const uint8_t* p = &img.rgba[(static_cast<size_t>(y) * img.width + x) * 4];
    return p[0] + p[1] + p[2];
  };
  // The reference picture. It has to be captured before the next render overwrites the
  // framebuffer.
  renderer_.Render(list, window_.Width(), window_.Height(), 1.0f);
  EXPECT_EQ(renderer_.Stats().width, 640);
  PixelImage full = Screenshot::Capture(window_.Width(), window_.Height());
  glClearColor(1, 0, 1, 1);  // what shows wherever the stretched view fails to land
  glClear(GL_COLOR_BUFFER_BIT);
  renderer_.Render(list, window_.Width(), window_.Height(), 0.25f);
  EXPECT_EQ(renderer_.Stats().width, 160);
  EXPECT_EQ(renderer_.Stats().height, 90);
  // An item is either drawn, culled or skipped, so the three counts add up to the length of the
  // list at a reduced size too.
  EXPECT_EQ(renderer_.Stats().drawn, static_cast<int>(list.items.size()) -
                                         renderer_.Stats().culled - renderer_.Stats().skipped);
  PixelImage scaled = Screenshot::Capture(window_.Width(), window_.Height());
  ASSERT_EQ(scaled.width, 640);
  EXPECT_GT(Screenshot::CountColors(scaled, 1000), 100) << "nearly flat image";
  // Coarse blocks of the two pictures agree.
  int agree = 0, blocks = 0;
  // Block centres lie 40 pixels apart from 20 on, which makes 9 rows of 16, or 144 blocks.
  for (int y = 20; y < 360; y += 40) {
    for (int x = 20; x < 640; x += 40, ++blocks) {
      int a = 0, b = 0;
      // Takes 5 x 5 samples, 4 pixels apart. A pixel of the reduced picture covers 4 window pixels
      // each way, so the samples fall on different ones.
      for (int dy = -8; dy <= 8; dy += 4)
        for (int dx = -8; dx <= 8; dx += 4) {
          a += lum(full, x + dx, y + dy);
          b += lum(scaled, x + dx, y + dy);
        }
      // The limit of 25 * 60 = 1500 allows an average difference of 60 a sample over three
      // channels, or about 20 a channel.
      agree += std::abs(a - b) < 25 * 60 ? 1 : 0;
    }
  }
  // In whole numbers 144 * 8 / 10 is 115, so at least 116 blocks have to agree. The rest leaves
  // room for object edges, which the stretching moves or softens.
  EXPECT_GT(agree, blocks * 8 / 10);
  // Rendering at full size again leaves the window's framebuffer bound for what follows.
  renderer_.Render(list, window_.Width(), window_.Height(), 2.0f);
  // A scale of 2 is held to the window's own width.
  EXPECT_EQ(renderer_.Stats().width, 640);
}

// A view whose size keeps changing is drawn into a corner of a larger target: stretched, it is the
// picture a target of its own size gives, with nothing of the larger view drawn before it showing.
TEST_F(RenderWindow, AViewInACornerOfALargerTargetStretchesAsInItsOwn) {
  fbtest::ModelGrid grid;
  std::string error;
  ASSERT_TRUE(grid.Build(renderer_, FB_CONTENT_DIR "/models", &error)) << error;
  DrawList list;
  grid.Fill(list, 120, 1.0f);
  Renderer own;
  ASSERT_TRUE(own.Init()) << own.Error();
  fbtest::ModelGrid ownGrid;
  ASSERT_TRUE(ownGrid.Build(own, FB_CONTENT_DIR "/models", &error)) << error;
  DrawList ownList;
  ownGrid.Fill(ownList, 120, 1.0f);
  for (float scale : {0.5f, 0.35f}) {
    SCOPED_TRACE(scale);
    own.Render(ownList, window_.Width(), window_.Height(), scale);
    PixelImage expected = Screenshot::Capture(window_.Width(), window_.Height());
    // Larger views first: what they leave past the smaller one's corner must not show.
    renderer_.Render(list, window_.Width(), window_.Height(), 1.0f);
    renderer_.Render(list, window_.Width(), window_.Height(), 0.75f);
    renderer_.Render(list, window_.Width(), window_.Height(), scale);
    EXPECT_EQ(renderer_.Stats().width, std::lround(640 * scale));
    PixelImage got = Screenshot::Capture(window_.Width(), window_.Height());
    ASSERT_EQ(got.rgba.size(), expected.rgba.size());
    int off = 0;
    for (size_t i = 0; i < got.rgba.size(); ++i)
      off += std::abs(got.rgba[i] - expected.rgba[i]) > 2;
    EXPECT_LT(off, 40) << "bytes that differ";
  }
}

// A wall of copies of one mesh, more triangles than a software rasteriser takes in one piece: every
// copy lands in its own cell, none twice or missing, whether the copies go in one call or several.
TEST_F(RenderWindow, ManyCopiesOfOneMeshEachLandWhereTheyStand) {
  MeshHandle box = renderer_.UploadMesh(MeshBuilder::Box({0.6f, 0.6f, 0.6f}));
  ASSERT_TRUE(renderer_.IsValid(box));
  constexpr int kCols = 24, kRows = 14;
  DrawList list;
  // A box is recognised by its red further down, so the scene is drawn without the underwater
  // mode.
  list.water.underwater = false;
  list.camera.position = {0, 0, -20};
  list.camera.fovY = 60;
  for (int r = 0; r < kRows; ++r)
    for (int c = 0; c < kCols; ++c) {
      // Every other cell left empty: a copy drawn at another's place shows there.
      if ((r + c) % 2) continue;
      // Centres the grid on the origin: columns run from x = -11.5 to 11.5 and rows from y = -6.5
      // to 6.5. Boxes 0.6 wide in cells of 1 leave a gap between neighbours.
      list.items.push_back(
          {box,
           Mat4::Translate({(c - (kCols - 1) / 2.0f) * 1.0f, (r - (kRows - 1) / 2.0f) * 1.0f, 0}),
           Color{1, 0.2f, 0.2f}});
    }
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  renderer_.Render(list, window_.Width(), window_.Height(), 1.0f);
  EXPECT_EQ(renderer_.Stats().drawn, static_cast<int>(list.items.size()));
  // Half of the 24 * 14 = 336 cells are filled, so 168 boxes of 12 triangles make 2016. A copy
  // sent twice or dropped at a split between calls would change the sum.
  EXPECT_EQ(renderer_.Stats().triangles, 12 * static_cast<int64_t>(list.items.size()));
  PixelImage img = Screenshot::Capture(window_.Width(), window_.Height());
  // The wall spans 24 x 14 metres at 20 m with a 60 degree view: cell centres in pixels.
  const float pxPerMetre = (img.height / 2.0f) / (20 * std::tan(30 * 3.14159265f / 180));
  // The scale comes to 180 / (20 * 0.577), about 15.6 pixels a metre. A box is then some 9 pixels
  // wide, and the pixel at its centre is well clear of its edges.
  int wrong = 0;
  for (int r = 0; r < kRows; ++r)
    for (int c = 0; c < kCols; ++c) {
      int x = static_cast<int>(img.width / 2.0f + (c - (kCols - 1) / 2.0f) * pxPerMetre);
      // Subtracted because rows go up in the world and down in the image.
      int y = static_cast<int>(img.height / 2.0f - (r - (kRows - 1) / 2.0f) * pxPerMetre);
      const uint8_t* p = &img.rgba[(static_cast<size_t>(y) * img.width + x) * 4];
      // Red has to be twice the blue as well as bright, so a grey or bluish background does not
      // count as a box.
      const bool red = p[0] > 100 && p[0] > 2 * p[2];
      // Counts both a filled cell without a box and an empty cell that shows one, so a misplaced
      // copy cannot go unnoticed.
      wrong += red != ((r + c) % 2 == 0);
    }
  EXPECT_EQ(wrong, 0);
}

// A big mesh goes in pieces only where some of them are out of view: wholly in view it is one
// draw of all its triangles; deep in the fog, where the water hides its shape, its far outline.
TEST_F(RenderWindow, BigMeshIsOneDrawInViewPiecesAtTheEdgeAndItsOutlineInTheFog) {
  const Mesh sphere = MeshBuilder::Sphere(2.0f, 64, 48);
  const int64_t full = static_cast<int64_t>(sphere.indices.size() / 3);
  MeshHandle h = renderer_.UploadMesh(sphere);
  ASSERT_TRUE(renderer_.IsValid(h));
  struct Case {
    const char* what;
    float distance;
    bool fog;
    int minCalls, maxCalls;  // the scene's own, the backdrop's left out
    int64_t minTriangles, maxTriangles;
  };
  for (const Case& c : {Case{"in view", 20, false, 1, 1, full, full},
                        Case{"past the edges", 2.6f, false, 2, 400, 1, full - 1},
                        Case{"near in the fog", 30, true, 1, 1, full, full},
                        Case{"deep in the fog", 80, true, 1, 1, 1, full / 2}}) {
    DrawList list;
    list.water.underwater = c.fog;
    list.water.fogDensity = 0.035f;
    list.camera.position = {0, 0, -c.distance};
    list.items.push_back({h, Mat4::Identity(), Color{1, 0.2f, 0.2f}});
    renderer_.Render(list, window_.Width(), window_.Height(), 1.0f);
    const RenderStats& st = renderer_.Stats();
    EXPECT_EQ(st.drawn, 1) << c.what;
    EXPECT_GE(st.drawCalls - 1, c.minCalls) << c.what;
    EXPECT_LE(st.drawCalls - 1, c.maxCalls) << c.what;
    EXPECT_GE(st.triangles, c.minTriangles) << c.what;
    EXPECT_LE(st.triangles, c.maxTriangles) << c.what;
  }
}

TEST_F(RenderWindow, ReleasedMeshesAreSkippedAndTheirHandlesNeverAlias) {
  MeshHandle a = renderer_.UploadMesh(MeshBuilder::Box({1, 1, 1}));
  ASSERT_TRUE(renderer_.IsValid(a));
  renderer_.ReleaseMesh(a);
  EXPECT_FALSE(renderer_.IsValid(a));
  // Both handles now have the same index and yet only the new one is valid, so code that keeps
  // handles has to compare them whole and not by index.
  MeshHandle b = renderer_.UploadMesh(MeshBuilder::Sphere(1));
  EXPECT_EQ(b.index, a.index);         // the slot is reused...
  EXPECT_FALSE(renderer_.IsValid(a));  // ...but the old handle stays dead
  renderer_.ReleaseMesh(a);            // and releasing it again does not free b
  EXPECT_TRUE(renderer_.IsValid(b));

  Mesh broken = MeshBuilder::Box({1, 1, 1});
  // A box has 24 vertices, so index 1000 points past the end and the upload is refused with a null
  // handle.
  broken.indices[0] = 1000;
  EXPECT_TRUE(renderer_.UploadMesh(broken).IsNull());
  EXPECT_TRUE(renderer_.UploadMesh(Mesh{}).IsNull());

  // One item for each outcome that matters: a dead handle and a null one are skipped, two are
  // culled by position and one is drawn. The camera at z = -5 looks along +z, which puts z = -20
  // behind it.
  DrawList list;
  list.camera.position = {0, 0, -5};
  list.items.push_back({a, Mat4::Identity()});
  list.items.push_back({MeshHandle{}, Mat4::Identity()});
  list.items.push_back({b, Mat4::Identity()});
  list.items.push_back({b, Mat4::Translate({0, 0, -20})});   // behind the camera
  list.items.push_back({b, Mat4::Translate({0, 0, 1e9f})});  // far beyond any fog
  renderer_.Render(list, window_.Width(), window_.Height());
  const RenderStats& st = renderer_.Stats();
  EXPECT_EQ(st.items, 5);
  EXPECT_EQ(st.skipped, 2);
  EXPECT_EQ(st.culled, 2);
  EXPECT_EQ(st.drawn, 1);
}

TEST_F(RenderWindow, ReleasedTexturesDrawUntextured) {
  const uint8_t red[4] = {255, 0, 0, 255};
  TextureHandle t = renderer_.UploadTexture(1, 1, red);
  ASSERT_TRUE(renderer_.IsValid(t));
  // A texture with no width, or with no pixels to read, gives a null handle.
  EXPECT_TRUE(renderer_.UploadTexture(0, 4, red).IsNull());
  EXPECT_TRUE(renderer_.UploadTexture(4, 4, nullptr).IsNull());
  renderer_.ReleaseTexture(t);
  EXPECT_FALSE(renderer_.IsValid(t));
  DrawList list;
  list.camera.position = {0, 0, -3};
  // The item still carries the dead texture handle. Unlike a dead mesh, which makes its item count
  // as skipped, this must not make the object disappear.
  list.items.push_back(
      {renderer_.UploadMesh(MeshBuilder::Box({1, 1, 1})), Mat4::Identity(), Color::White(), t});
  renderer_.Render(list, window_.Width(), window_.Height());
  EXPECT_EQ(renderer_.Stats().drawn, 1);
}

// Builds the event SDL would queue for a key. It starts zeroed, so the fields not set here are 0
// and not leftovers.
SDL_Event KeyEvent(Uint32 type, SDL_Scancode code, bool repeat = false) {
  SDL_Event e{};
  e.type = type;
  e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.key.repeat = repeat;
  e.key.keysym.scancode = code;
  return e;
}

// Each button event carries the same made-up controller id, so all of them seem to come from one
// pad.
SDL_Event PadButton(Uint32 type, SDL_GameControllerButton b) {
  SDL_Event e{};
  e.type = type;
  e.cbutton.which = 7;
  e.cbutton.button = static_cast<Uint8>(b);
  return e;
}

// Turns events into short strings, "+" for a press and "-" for a release, so that a test can
// compare a whole sequence and its order at once. Other kinds of events are dropped and cannot
// disturb the comparison.
std::vector<std::string> Keys(const std::vector<WindowEvent>& events) {
  std::vector<std::string> out;
  for (const WindowEvent& e : events) {
    if (e.type == WindowEvent::Type::KeyDown) out.push_back("+" + e.key);
    if (e.type == WindowEvent::Type::KeyUp) out.push_back("-" + e.key);
    if (e.type == WindowEvent::Type::FocusLost) out.push_back("focus lost");
  }
  return out;
}

TEST_F(RenderWindow, KeysHeldByTwoSourcesGoUpWhenTheLastLetsGo) {
  Pump();
  // The left shoulder button also stands for LeftShift, so that key has two holders. When the
  // keyboard lets go, the pad still holds it, and the release comes only with the shoulder button,
  // after Space has gone down. Space is not let go in this sequence, so no "-Space" is expected.
  SDL_Event seq[] = {
      KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_LSHIFT),
      PadButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_LEFTSHOULDER),
      KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_LSHIFT, true),  // auto-repeat is not a new press
      KeyEvent(SDL_KEYUP, SDL_SCANCODE_LSHIFT),
      PadButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A),
      PadButton(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_LEFTSHOULDER),
      KeyEvent(SDL_KEYUP, SDL_SCANCODE_W),  // never went down
  };
  for (SDL_Event& e : seq) SDL_PushEvent(&e);
  EXPECT_EQ(Keys(Pump()), (std::vector<std::string>{"+LeftShift", "+Space", "-LeftShift"}));
}

TEST_F(RenderWindow, LosingFocusReleasesHeldKeys) {
  Pump();
  SDL_Event down = KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_W);
  SDL_PushEvent(&down);
  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  SDL_PushEvent(&focus);
  SDL_Event up = KeyEvent(SDL_KEYUP, SDL_SCANCODE_W);  // arrives later: no second release
  SDL_PushEvent(&up);
  // W is released before the loss of focus is reported, so whoever handles that event finds no key
  // still held.
  EXPECT_EQ(Keys(Pump()), (std::vector<std::string>{"+W", "-W", "focus lost"}));
}

TEST(KeyNames, MapsKeysAndGamepadButtons) {
  // Scancodes name a key by its place on the keyboard, so these names do not follow the user's
  // layout. A key without a name gives an empty string.
  const std::pair<int, const char*> keys[] = {
      {SDL_SCANCODE_ESCAPE, "Escape"},
      {SDL_SCANCODE_SPACE, "Space"},
      {SDL_SCANCODE_LSHIFT, "LeftShift"},
      {SDL_SCANCODE_LCTRL, "LeftControl"},
      {SDL_SCANCODE_W, "W"},
      {SDL_SCANCODE_Z, "Z"},
      {SDL_SCANCODE_UP, "UpArrow"},
      {SDL_SCANCODE_LEFT, "LeftArrow"},
      {SDL_SCANCODE_0, "Alpha0"},
      {SDL_SCANCODE_9, "Alpha9"},
      {SDL_SCANCODE_F12, "F12"},
      {SDL_SCANCODE_PAUSE, "Pause"},
      {SDL_SCANCODE_CAPSLOCK, ""},
  };
  for (auto [code, name] : keys) EXPECT_EQ(KeyNames::FromScancode(code), name) << code;
  // Buttons share the names of keys, so code that handles Space gets the A button as well. Two
  // buttons may have the same name, as both shoulders do, which is why a key can have several
  // holders at once.
  const std::pair<int, const char*> buttons[] = {
      {SDL_CONTROLLER_BUTTON_A, "Space"},
      {SDL_CONTROLLER_BUTTON_B, "Escape"},
      {SDL_CONTROLLER_BUTTON_X, "LeftControl"},
      {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, "LeftShift"},
      {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, "LeftShift"},
      {SDL_CONTROLLER_BUTTON_DPAD_UP, "UpArrow"},
      {SDL_CONTROLLER_BUTTON_Y, "R"},
      {SDL_CONTROLLER_BUTTON_START, "Pause"},
      {SDL_CONTROLLER_BUTTON_BACK, "F2"},
      {SDL_CONTROLLER_BUTTON_LEFTSTICK, "T"},
      {SDL_CONTROLLER_BUTTON_RIGHTSTICK, "C"},
      {SDL_CONTROLLER_BUTTON_GUIDE, ""},
  };
  for (auto [b, name] : buttons) EXPECT_EQ(KeyNames::FromGamepadButton(b), name) << b;
}

TEST(UiPainter, CanvasScaleMatchesWidthHeightOrBetween) {
  struct Case {
    Vec2 window;
    float match;
    float scale;
  };
  // The match value blends the width and height ratios by powers. At 2560 x 720 the ratios are 2
  // and 1, and 0.5 gives sqrt(2 * 1) = 1.41421, where a plain average would give 1.5; at 640 x
  // 1440 the ratios 0.5 and 2 cancel to 1. A window without width falls back to 1, and a match
  // that is not a number does not spread into the result.
  const Case cases[] = {
      {{1280, 720}, 0.5f, 1}, {{2560, 1440}, 0.0f, 2}, {{2560, 1440}, 1.0f, 2},
      {{2560, 720}, 0.0f, 2}, {{2560, 720}, 1.0f, 1},  {{2560, 720}, 0.5f, 1.41421f},
      {{640, 1440}, 0.5f, 1}, {{0, 720}, 0.5f, 1},     {{1280, 720}, NAN, 1},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(UiPainter::CanvasScale(c.window, {1280, 720}, c.match), c.scale, 1e-4f)
        << c.window.x << "x" << c.window.y << " match " << c.match;
  }
}

TEST(UiPainter, AlignPlacesABlockInsideItsRect) {
  UiRect r{100, 50, 200, 100};
  Vec2 size{40, 20};
  struct Case {
    TextAlign h;
    TextVAlign v;
    Vec2 at;
  };
  // The free space is 200 - 40 = 160 across and 100 - 20 = 80 down. The middle takes half of it,
  // 100 + 80 = 180 and 50 + 40 = 90, and the far corner takes all of it, 260 and 130.
  const Case cases[] = {
      {TextAlign::Left, TextVAlign::Top, {100, 50}},
      {TextAlign::Center, TextVAlign::Middle, {180, 90}},
      {TextAlign::Right, TextVAlign::Bottom, {260, 130}},
  };
  for (const Case& c : cases) EXPECT_EQ(UiPainter::Align(r, size, c.h, c.v), c.at);
}

}  // namespace
}  // namespace fb
