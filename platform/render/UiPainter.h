#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vec2.h"
#include "platform/render/RenderTypes.h"

namespace fb {

class Renderer;
class Window;

// A rectangle in canvas units: origin top-left, y down.
struct UiRect {
  float x = 0, y = 0, width = 0, height = 0;
};

enum class TextAlign { Left, Center, Right };
enum class TextVAlign { Top, Middle, Bottom };

struct TextStyle {
  float size = 24;  // canvas units (line height of the font)
  Color color = Color::White();
  TextAlign align = TextAlign::Left;
  TextVAlign valign = TextVAlign::Top;
  bool bold = false;
  bool wrap = false;  // break lines at the rect's width
};

// Drawing primitives for the interface, in a canvas of a reference resolution scaled to the window.
// Per frame: BeginFrame, any primitives (drawn in call order, over the 3D scene), optional overlay,
// EndFrame. Calls outside BeginFrame/EndFrame are ignored.
class UiPainter {
 public:
  UiPainter();
  ~UiPainter();
  UiPainter(const UiPainter&) = delete;
  UiPainter& operator=(const UiPainter&) = delete;

  // `textures` resolves TextureHandles for Image(); may be null. Both must outlive the painter.
  // False with Error() when the interface layer cannot start; a missing font file only falls back
  // to a built-in font and is reported in Error().
  bool Init(Window& window, const Renderer* textures = nullptr);
  const std::string& Error() const;

  // match 0 scales with the window's width, 1 with its height, in between blends the two (in log
  // space, so 0.5 treats halving one side like doubling the other).
  void BeginFrame(Vec2 referenceResolution, float match = 0.5f);
  void EndFrame();

  float Scale() const;      // window pixels per canvas unit
  Vec2 CanvasSize() const;  // the window in canvas units
  Vec2 WindowToCanvas(Vec2 windowPixels) const;
  Vec2 CanvasToWindow(Vec2 canvas) const;

  void FillRect(const UiRect& rect, Color color, float rounding = 0);
  // Shows the left `fill` fraction (0..1) of the rect; the texture is cropped, not squeezed. A
  // null texture fills with the colour alone.
  void Image(const UiRect& rect, Color tint, float fill = 1, TextureHandle texture = {});
  void Text(const UiRect& rect, std::string_view text, const TextStyle& style);
  // Size of `text` in canvas units at `size`, without wrapping.
  Vec2 MeasureText(std::string_view text, float size, bool bold = false) const;

  // Developer overlay: ImGui windows between BeginOverlay and EndOverlay, drawn over the interface.
  // Game code uses the Overlay* helpers (or Overlay(fn) to bracket them), never ImGui itself.
  void BeginOverlay();
  void EndOverlay();
  void Overlay(const std::function<void()>& draw);
  // True when open; always call OverlayWindowEnd after. Position and size (window pixels) apply
  // the first time the window shows; a size makes it scrollable instead of fitting its content.
  // `fontScale` enlarges its text (a players' panel at a large window size).
  bool OverlayWindow(const char* title, Vec2 position = {-1, -1}, Vec2 size = {0, 0},
                     float fontScale = 1);
  void OverlayWindowEnd();
  void OverlayText(std::string_view text);
  bool OverlayButton(const char* label);
  bool OverlayCheckbox(const char* label, bool* value);
  bool OverlaySlider(const char* label, float* value, float min, float max);
  // Coloured text, wrapped at the window's width.
  void OverlayText(std::string_view text, Color color);
  // Bars of `layers` values each, stacked bottom up in `colors` (values[bar * layers + layer]),
  // scaled so `top` fills `size` (window pixels); a value beyond is cut at the top. A line marks
  // `line` when it is above zero.
  void OverlayStackedGraph(const std::vector<float>& values, size_t layers,
                           const std::vector<Color>& colors, float top, float line, Vec2 size);
  // True while an overlay window wants the pointer or keyboard (the game should ignore them).
  bool WantsPointer() const;
  bool WantsKeyboard() const;
  // Whether a press at `point` (window pixels) belongs to an overlay window drawn last frame.
  // Unlike WantsPointer it does not lag a finger that jumps there: a tap beside the panel right
  // after a tap on it still reaches the game.
  bool OverlayAt(Vec2 point) const;

  // Pure helpers, exposed for tests.
  static float CanvasScale(Vec2 windowSize, Vec2 referenceResolution, float match);
  // Top-left corner of a block of `size` placed inside `rect`.
  static Vec2 Align(const UiRect& rect, Vec2 size, TextAlign align, TextVAlign valign);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace fb
