/*
 * Draws the game's interface and a developer overlay through Dear ImGui. Init creates the ImGui
 * context, bakes the fonts, uploads their atlas and hooks the window's events. BeginFrame then
 * fixes the canvas scale, the primitives add to ImGui's background draw list, the overlay helpers
 * build ImGui windows above it, and EndFrame renders everything at once. Primitives take canvas
 * units, which are scaled to framebuffer pixels and then divided into ImGui's own units. The state
 * shared between the calls sits in Impl, where inFrame and inOverlay decide whether a drawing call
 * has any effect.
 */
#include "platform/render/UiPainter.h"

#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <set>
#include <vector>

#include "platform/render/GlslPrelude.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/render/WindowNative.h"

namespace fb {

namespace {

// Baked pixel sizes: text is drawn from the nearest size at or above what it needs, so scaling
// is always a slight reduction and glyphs stay crisp.
constexpr float kFontSizes[] = {12, 15, 18, 22, 27, 33, 40, 48, 58, 70, 84};
constexpr int kFontCount = sizeof(kFontSizes) / sizeof(kFontSizes[0]);
// Every text the game shows is plain ASCII; accented Latin would double the atlas for nothing.
const ImWchar kGlyphs[] = {0x20, 0x7E, 0};
const char* kRegularFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char* kBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// Non-finite channels become 0 before the clamp, since a NaN would pass through it and has no
// valid integer. Channels are rounded, so 0.5 gives 128.
ImU32 ToImColor(Color c) {
  auto ch = [](float v) {
    return static_cast<int>(std::lround(std::clamp(std::isfinite(v) ? v : 0.0f, 0.0f, 1.0f) * 255));
  };
  return IM_COL32(ch(c.r), ch(c.g), ch(c.b), ch(c.a));
}

// The glyph atlas goes to the GPU as one channel and keeps no copy in memory. Left to itself the
// GL backend expands it to RGBA on first use and keeps that too: with every baked size that is tens
// of megabytes twice over. The backend makes its objects here around a one-pixel stand-in, then its
// texture is given the atlas itself, white with the glyphs' coverage as alpha, as it expects.
bool UploadAtlas() {
  ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
  unsigned char* coverage = nullptr;
  int width = 0, height = 0;
  // Rounding its height up to a power of two would only add rows of nothing.
  atlas.Flags |= ImFontAtlasFlags_NoPowerOfTwoHeight;
  // Builds the atlas if needed. The pixels belong to the atlas and last until ClearTexData below,
  // so the upload has to come first.
  atlas.GetTexDataAsAlpha8(&coverage, &width, &height);
  if (!coverage) return false;
  // Allocated with ImGui's allocator because ClearTexData frees it with the matching one.
  auto* standIn = static_cast<unsigned int*>(IM_ALLOC(sizeof(unsigned int)));
  *standIn = 0xFFFFFFFFu;
  // With RGBA pixels already present, the atlas hands these to the backend instead of expanding
  // the coverage. The size must say 1 by 1 at the same time, or the backend would read past the
  // single pixel.
  atlas.TexPixelsRGBA32 = standIn;
  atlas.TexWidth = atlas.TexHeight = 1;
  const bool made = ImGui_ImplOpenGL3_CreateDeviceObjects();
  atlas.TexWidth = width;
  atlas.TexHeight = height;
  const auto id = static_cast<GLuint>(reinterpret_cast<intptr_t>(atlas.TexID));
  if (made && id) {
    // The binding and the unpack alignment are saved and put back, so GL code that relies on them
    // sees no change.
    GLint bound = 0, alignment = 4;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    glBindTexture(GL_TEXTURE_2D, id);
    // Atlas rows are one byte per pixel, so a width that is no multiple of 4 would be read skewed
    // under the default alignment.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
#ifdef __EMSCRIPTEN__
    // WebGL has no swizzle: white with coverage as alpha is luminance 255 and alpha, two bytes.
    std::vector<unsigned char> la(static_cast<size_t>(width) * height * 2, 255);
    for (size_t i = 0; i < static_cast<size_t>(width) * height; ++i) la[2 * i + 1] = coverage[i];
    glTexImage2D(GL_TEXTURE_2D, 0, GL_LUMINANCE_ALPHA, width, height, 0, GL_LUMINANCE_ALPHA,
                 GL_UNSIGNED_BYTE, la.data());
#else
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, coverage);
    // Sampling yields (1, 1, 1, coverage), so the backend's usual shader works on the one-channel
    // texture.
    const GLint swizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
    glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
#endif
    glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
  }
  atlas.ClearTexData();
  // The fonts' inputs (each size's own copy of its font file) are only read to build the atlas.
  atlas.ClearInputData();
  return made && id;
}

// A font file in memory the atlas can free (it frees with IM_FREE); null when unreadable.
struct FontFile {
  void* data = nullptr;
  int size = 0;
};

FontFile ReadFont(const char* path) {
  // Opening at the end makes tellg return the file's size; a file that does not open counts as
  // size 0 and is refused below.
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : 0;
  if (size <= 0 || size > (64 << 20)) return {};
  FontFile f{IM_ALLOC(static_cast<size_t>(size)), static_cast<int>(size)};
  in.seekg(0);
  if (!in.read(static_cast<char*>(f.data), size)) {
    IM_FREE(f.data);
    return {};
  }
  return f;
}

// Callers need this beside their size checks, because a NaN width is not <= 0 and would slip
// through.
bool FiniteRect(const UiRect& r) {
  return std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.width) &&
         std::isfinite(r.height);
}

}  // namespace

struct UiPainter::Impl {
  Window* window = nullptr;
  const Renderer* textures = nullptr;
  // Null until Init runs and again after it fails, so other methods and the destructor test it to
  // see whether the painter has started.
  ImGuiContext* context = nullptr;
  std::string error;
  bool inFrame = false;
  bool inOverlay = false;
  // Filled by OverlayWindowEnd and cleared by the next BeginFrame, so it stays available to
  // OverlayAt between frames.
  std::vector<UiRect> overlayWindows;  // where this frame's overlay windows were drawn
  // Framebuffer pixels per canvas unit. BeginFrame sets it, and it keeps its value after EndFrame
  // for measuring and converting.
  float scale = 1;
  Vec2 canvas{1280, 720};
  float pixelsPerPoint = 1;  // framebuffer pixels per ImGui unit (HiDPI)
  ImFont* regular[kFontCount] = {};
  ImFont* bold[kFontCount] = {};

  // The 3% tolerance lets a face be enlarged slightly rather than jump a size: 18.5 px needs 17.9
  // and takes the 18 face, while 19 px needs 18.4 and takes 22. Requests beyond the largest face
  // use that face, scaled up. `drawSize` is the size asked for, not the face's.
  ImFont* Pick(float pixelSize, bool wantBold, float& drawSize) const {
    ImFont* const* set = wantBold ? bold : regular;
    int i = 0;
    while (i + 1 < kFontCount && kFontSizes[i] < pixelSize * 0.97f) ++i;
    drawSize = pixelSize;
    return set[i];
  }

  // With scale 1.5 and 2 pixels per ImGui unit, canvas 100 becomes 150 pixels and then 75 units.
  ImVec2 ToScreen(Vec2 canvasPoint) const {
    return {canvasPoint.x * scale / pixelsPerPoint, canvasPoint.y * scale / pixelsPerPoint};
  }
};

UiPainter::UiPainter() : impl_(std::make_unique<Impl>()) {}

UiPainter::~UiPainter() {
  Impl& s = *impl_;
  if (!s.context) return;
  ImGui::SetCurrentContext(s.context);
  // The listener holds the raw context pointer, so it goes before the context is destroyed. The
  // two backends also shut down first, as they keep their state in that context.
  if (s.window) WindowNative::SetRawEventListener(*s.window, {});
  ImGui_ImplOpenGL3_Shutdown();
  ImGui_ImplSDL2_Shutdown();
  ImGui::DestroyContext(s.context);
}

bool UiPainter::Init(Window& window, const Renderer* textures) {
  Impl& s = *impl_;
  if (s.context) return true;
  if (!window.IsOpen()) {
    s.error = "the window is not open";
    return false;
  }
  s.window = &window;
  s.textures = textures;
  IMGUI_CHECKVERSION();
  s.context = ImGui::CreateContext();
  ImGui::SetCurrentContext(s.context);
  ImGuiIO& io = ImGui::GetIO();
  // No imgui.ini next to wherever the game was started from.
  io.IniFilename = nullptr;
  io.LogFilename = nullptr;
  ImGui::StyleColorsDark();

  // Each face is read once and shared by all its sizes. The atlas copies a file it does not own
  // for every size, tens of megabytes while it is built; it owns each file through its first
  // size instead, so that it frees each file once.
  FontFile regularFile = ReadFont(kRegularFont), boldFile = ReadFont(kBoldFont);
  bool haveFonts = regularFile.data && boldFile.data;
  // One face alone is not used: if either file is unreadable, the other is freed here, as the
  // atlas never took it over.
  if (!haveFonts) {
    IM_FREE(regularFile.data);
    IM_FREE(boldFile.data);
  }
  for (int i = 0; i < kFontCount; ++i) {
    ImFontConfig cfg;
    // Sideways oversampling sharpens small text only; on big glyphs it just doubles the atlas.
    cfg.OversampleH = kFontSizes[i] < 27 ? 2 : 1;
    cfg.OversampleV = 1;
    cfg.PixelSnapH = false;
    cfg.GlyphRanges = kGlyphs;
    if (haveFonts) {
      s.regular[i] =
          io.Fonts->AddFontFromMemoryTTF(regularFile.data, regularFile.size, kFontSizes[i], &cfg);
      s.bold[i] = io.Fonts->AddFontFromMemoryTTF(boldFile.data, boldFile.size, kFontSizes[i], &cfg);
    }
    // Both weights get the built-in font at this size, so Pick has a font in each slot. Clearing
    // the flag moves the remaining sizes to it too and causes the message below.
    if (!s.regular[i] || !s.bold[i]) {
      cfg.SizePixels = kFontSizes[i];
      s.regular[i] = s.bold[i] = io.Fonts->AddFontDefault(&cfg);
      haveFonts = false;
    }
  }
  // insert reports a pointer it has already seen, so of the eleven sizes sharing a file only the
  // first stays owner. Otherwise the atlas would free the same block repeatedly. Built-in fonts
  // have separate data and are unaffected.
  std::set<void*> owned;
  for (ImFontConfig& c : io.Fonts->ConfigData)
    if (c.FontDataOwnedByAtlas && !owned.insert(c.FontData).second) c.FontDataOwnedByAtlas = false;
  if (!haveFonts) s.error = "DejaVu fonts not found; using the built-in font";
  // The overlay's own widgets use the 15 px face.
  io.FontDefault = s.regular[1];

  SDL_Window* sdl = WindowNative::Sdl(window);
  if (!ImGui_ImplSDL2_InitForOpenGL(sdl, WindowNative::GlContext(window)) ||
      !ImGui_ImplOpenGL3_Init(kGlslVersion)) {
    s.error = "the interface layer could not start";
    ImGui::DestroyContext(s.context);
    s.context = nullptr;
    return false;
  }
  // Needs both backends running, as it asks the GL one to create its objects. On failure they are
  // taken down in reverse order, and the null context lets Init be tried again.
  if (!UploadAtlas()) {
    s.error = "the interface's font texture could not be made";
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext(s.context);
    s.context = nullptr;
    return false;
  }
  ImGuiContext* ctx = s.context;
  // Installed last, so events reach the SDL backend only once everything is up. The context is
  // made current for each event because the backend works on whichever one is current.
  WindowNative::SetRawEventListener(window, [ctx](const SDL_Event& ev) {
    ImGui::SetCurrentContext(ctx);
    ImGui_ImplSDL2_ProcessEvent(&ev);
  });
  return true;
}

const std::string& UiPainter::Error() const {
  return impl_->error;
}

float UiPainter::CanvasScale(Vec2 windowSize, Vec2 reference, float match) {
  // Written as a negated test so that NaN sizes also fall back to 1.
  if (!(windowSize.x > 0 && windowSize.y > 0 && reference.x > 0 && reference.y > 0)) return 1;
  match = std::isfinite(match) ? std::clamp(match, 0.0f, 1.0f) : 0.5f;
  float lw = std::log2(windowSize.x / reference.x);
  float lh = std::log2(windowSize.y / reference.y);
  // Blending logarithms makes opposite changes cancel. A 2560x360 window against a 1280x720
  // reference gives 1 and -1, so match 0.5 yields 2^0 = 1, where averaging the plain ratios 2 and
  // 0.5 would give 1.25.
  return std::exp2(lw + (lh - lw) * match);
}

// A block larger than the rect is not clamped: 140 wide, centred in 100, starts 20 to the left and
// sticks out equally on both sides.
Vec2 UiPainter::Align(const UiRect& r, Vec2 size, TextAlign align, TextVAlign valign) {
  float x = r.x, y = r.y;
  if (align == TextAlign::Center) x += (r.width - size.x) * 0.5f;
  if (align == TextAlign::Right) x += r.width - size.x;
  if (valign == TextVAlign::Middle) y += (r.height - size.y) * 0.5f;
  if (valign == TextVAlign::Bottom) y += r.height - size.y;
  return {x, y};
}

void UiPainter::BeginFrame(Vec2 reference, float match) {
  Impl& s = *impl_;
  if (!s.context || s.inFrame) return;
  ImGui::SetCurrentContext(s.context);
  // Both backends go before ImGui::NewFrame, since the SDL one supplies the display size and
  // framebuffer scale that the frame and the lines below use.
  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  ImGui::NewFrame();
  ImGuiIO& io = ImGui::GetIO();
  s.pixelsPerPoint = io.DisplayFramebufferScale.x > 0 ? io.DisplayFramebufferScale.x : 1;
  Vec2 window{io.DisplaySize.x * s.pixelsPerPoint, io.DisplaySize.y * s.pixelsPerPoint};
  s.scale = CanvasScale(window, reference, match);
  // The canvas matches the reference only when the proportions agree. A 2560x720 window with
  // reference 1280x720 and match 1 has scale 1 and a canvas 2560 wide.
  s.canvas = {window.x / s.scale, window.y / s.scale};
  s.overlayWindows.clear();
  s.inFrame = true;
}

void UiPainter::EndFrame() {
  Impl& s = *impl_;
  if (!s.inFrame) return;
  // An overlay left open is closed here, so its flag does not carry into the next frame.
  if (s.inOverlay) EndOverlay();
  ImGui::SetCurrentContext(s.context);
  ImGui::Render();
  ImGuiIO& io = ImGui::GetIO();
  // The display size is in ImGui units while the viewport takes pixels: 1280 units at a
  // framebuffer scale of 2 make 2560.
  glViewport(0, 0, static_cast<int>(io.DisplaySize.x * io.DisplayFramebufferScale.x),
             static_cast<int>(io.DisplaySize.y * io.DisplayFramebufferScale.y));
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
  s.inFrame = false;
}

float UiPainter::Scale() const {
  return impl_->scale;
}
Vec2 UiPainter::CanvasSize() const {
  return impl_->canvas;
}
// Canvas and window share the top-left origin, so a factor is enough. It is the scale of the
// latest BeginFrame, or 1 before the first.
Vec2 UiPainter::WindowToCanvas(Vec2 p) const {
  return p * (1.0f / impl_->scale);
}
Vec2 UiPainter::CanvasToWindow(Vec2 p) const {
  return p * impl_->scale;
}

void UiPainter::FillRect(const UiRect& r, Color color, float rounding) {
  Impl& s = *impl_;
  if (!s.inFrame || !FiniteRect(r) || r.width <= 0 || r.height <= 0) return;
  // The background list is drawn beneath ImGui's windows, which keeps the interface under the
  // overlay whatever the call order.
  ImDrawList* dl = ImGui::GetBackgroundDrawList();
  float round = std::isfinite(rounding) ? std::max(rounding, 0.0f) * s.scale / s.pixelsPerPoint : 0;
  dl->AddRectFilled(s.ToScreen({r.x, r.y}), s.ToScreen({r.x + r.width, r.y + r.height}),
                    ToImColor(color), round);
}

void UiPainter::Image(const UiRect& r, Color tint, float fill, TextureHandle texture) {
  Impl& s = *impl_;
  if (!s.inFrame || !FiniteRect(r) || r.width <= 0 || r.height <= 0) return;
  fill = std::isfinite(fill) ? std::clamp(fill, 0.0f, 1.0f) : 0.0f;
  if (fill <= 0) return;
  ImDrawList* dl = ImGui::GetBackgroundDrawList();
  ImVec2 a = s.ToScreen({r.x, r.y});
  // The same fraction shortens the rect and the texture's u range. With fill 0.25, a 200-wide rect
  // shows 50 units holding the left quarter of the texture, at its normal proportions.
  ImVec2 b = s.ToScreen({r.x + r.width * fill, r.y + r.height});
  // An id of 0, from a missing renderer or an unresolved handle, selects the plain fill below.
  unsigned id = s.textures ? s.textures->GlTexture(texture) : 0;
  if (id == 0) {
    dl->AddRectFilled(a, b, ToImColor(tint));
  } else {
    dl->AddImage(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(id)), a, b, {0, 0}, {fill, 1},
                 ToImColor(tint));
  }
}

Vec2 UiPainter::MeasureText(std::string_view text, float size, bool wantBold) const {
  const Impl& s = *impl_;
  if (!s.context || text.empty() || !(size > 0)) return {0, 0};
  ImGui::SetCurrentContext(s.context);
  float drawSize;
  // Measures with the face and pixel size that Text would choose, then divides by the scale, so
  // the result agrees with what is drawn. It needs a context but no open frame.
  ImFont* font = s.Pick(size * s.scale, wantBold, drawSize);
  ImVec2 px = font->CalcTextSizeA(drawSize, FLT_MAX, 0, text.data(), text.data() + text.size());
  return {px.x / s.scale, px.y / s.scale};
}

void UiPainter::Text(const UiRect& r, std::string_view text, const TextStyle& style) {
  Impl& s = *impl_;
  if (!s.inFrame || text.empty() || !FiniteRect(r) || !(style.size > 0) ||
      !std::isfinite(style.size)) {
    return;
  }
  float pixelSize = style.size * s.scale;
  float drawSize;
  ImFont* font = s.Pick(pixelSize, style.bold, drawSize);
  // Work in framebuffer pixels, then hand ImGui its own units.
  float wrapWidth = style.wrap ? std::max(r.width * s.scale, 1.0f) : 0;
  // The lines are views into `text`, so splitting copies no characters.
  std::vector<std::string_view> lines;
  size_t start = 0;
  // The test includes the end position so that a trailing newline counts: "a\n" gives "a" and an
  // empty line.
  while (start <= text.size()) {
    size_t nl = text.find('\n', start);
    std::string_view line =
        text.substr(start, nl == std::string_view::npos ? text.npos : nl - start);
    if (wrapWidth > 0) {
      const char* b = line.data();
      const char* e = line.data() + line.size();
      while (b < e) {
        // The first argument is the scale from the baked face to the drawn size, so the wrap width
        // can stay in framebuffer pixels. Text at 24 px uses the 27 face with a scale of about
        // 0.89.
        const char* cut = font->CalcWordWrapPositionA(drawSize / font->FontSize, b, e, wrapWidth);
        if (cut == b) cut = b + 1;  // a single glyph wider than the rect still has to go somewhere
        lines.emplace_back(b, static_cast<size_t>(cut - b));
        b = cut;
        while (b < e && *b == ' ') ++b;
      }
      // A blank line produces no pieces above, so it is added here to keep its height in the
      // block.
      if (line.empty()) lines.emplace_back();
    } else {
      lines.push_back(line);
    }
    if (nl == std::string_view::npos) break;
    start = nl + 1;
  }
  float lineHeight = drawSize;
  float blockHeight = lineHeight * static_cast<float>(lines.size());
  float blockWidth = 0;
  std::vector<float> widths;
  for (std::string_view l : lines) {
    float w = font->CalcTextSizeA(drawSize, FLT_MAX, 0, l.data(), l.data() + l.size()).x;
    widths.push_back(w);
    blockWidth = std::max(blockWidth, w);
  }
  UiRect px{r.x * s.scale, r.y * s.scale, r.width * s.scale, r.height * s.scale};
  // Only y is used from this result, as each line finds its own x below. Three 20 px lines in the
  // middle of a 100 px rect start 20 px down.
  Vec2 origin = Align(px, {blockWidth, blockHeight}, style.align, style.valign);
  ImDrawList* dl = ImGui::GetBackgroundDrawList();
  ImU32 col = ToImColor(style.color);
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].empty()) continue;
    UiRect lineRect{px.x, origin.y + lineHeight * i, px.width, lineHeight};
    Vec2 at = Align(lineRect, {widths[i], lineHeight}, style.align, TextVAlign::Top);
    // Whole pixels keep glyph edges sharp.
    ImVec2 pos{std::round(at.x) / s.pixelsPerPoint, std::round(at.y) / s.pixelsPerPoint};
    dl->AddText(font, drawSize / s.pixelsPerPoint, pos, col, lines[i].data(),
                lines[i].data() + lines[i].size());
  }
}

// Opens no window itself; it only raises the flag that the Overlay helpers check.
void UiPainter::BeginOverlay() {
  Impl& s = *impl_;
  if (!s.inFrame || s.inOverlay) return;
  s.inOverlay = true;
  ImGui::SetCurrentContext(s.context);
}

void UiPainter::EndOverlay() {
  impl_->inOverlay = false;
}

void UiPainter::Overlay(const std::function<void()>& draw) {
  if (!impl_->inFrame || !draw) return;
  BeginOverlay();
  draw();
  EndOverlay();
}

bool UiPainter::OverlayWindow(const char* title, Vec2 position, Vec2 size, float fontScale) {
  // Nothing is begun outside the overlay, and OverlayWindowEnd makes the same check, so ImGui's
  // Begin and End stay paired.
  if (!impl_->inOverlay) return false;
  ImGui::SetNextWindowBgAlpha(0.75f);
  ImGuiWindowFlags flags = ImGuiWindowFlags_AlwaysAutoResize;
  if (position.x >= 0 && position.y >= 0)
    ImGui::SetNextWindowPos({position.x, position.y}, ImGuiCond_FirstUseEver);
  // An explicit size must drop the auto-resize flag, which would otherwise fit the window to its
  // content again.
  if (size.x > 0 && size.y > 0) {
    ImGui::SetNextWindowSize({size.x, size.y}, ImGuiCond_FirstUseEver);
    flags = 0;
  }
  // Begin returns false for a collapsed window but still has to be matched by End, which is why
  // callers end the window in either case.
  bool open = ImGui::Begin(title ? title : "Overlay", nullptr, flags);
  ImGui::SetWindowFontScale(fontScale > 0 ? fontScale : 1);
  return open;
}

void UiPainter::OverlayWindowEnd() {
  if (!impl_->inOverlay) return;
  // Position and size are those of ImGui's current window, so they are read before End makes
  // another one current.
  ImVec2 at = ImGui::GetWindowPos(), size = ImGui::GetWindowSize();
  impl_->overlayWindows.push_back({at.x, at.y, size.x, size.y});
  ImGui::End();
}

void UiPainter::OverlayText(std::string_view text) {
  if (impl_->inOverlay) ImGui::TextUnformatted(text.data(), text.data() + text.size());
}

bool UiPainter::OverlayButton(const char* label) {
  // The chain stops before ImGui sees the widget when the overlay is closed or the label is null.
  // The result is true in the frame of the click; the checkbox and slider below report a changed
  // value likewise.
  return impl_->inOverlay && label && ImGui::Button(label);
}

bool UiPainter::OverlayCheckbox(const char* label, bool* value) {
  return impl_->inOverlay && label && value && ImGui::Checkbox(label, value);
}

bool UiPainter::OverlaySlider(const char* label, float* value, float min, float max) {
  return impl_->inOverlay && label && value && ImGui::SliderFloat(label, value, min, max);
}

void UiPainter::OverlayText(std::string_view text, Color c) {
  if (!impl_->inOverlay) return;
  ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(c.r, c.g, c.b, c.a));
  // A wrap position of 0 means the edge of the window's content area. Each push has its pop below,
  // as ImGui keeps these stacks beyond this call.
  ImGui::PushTextWrapPos(0.0f);
  ImGui::TextUnformatted(text.data(), text.data() + text.size());
  ImGui::PopTextWrapPos();
  ImGui::PopStyleColor();
}

void UiPainter::OverlayStackedGraph(const std::vector<float>& values, size_t layers,
                                    const std::vector<Color>& colors, float top, float line,
                                    Vec2 size) {
  if (!impl_->inOverlay || layers == 0 || top <= 0) return;
  ImVec2 origin = ImGui::GetCursorScreenPos();
  // Drawing into the list does not move ImGui's cursor, so this reserves the area and the next
  // widget lands below the graph.
  ImGui::Dummy({size.x, size.y});
  ImDrawList* draw = ImGui::GetWindowDrawList();
  ImVec2 end{origin.x + size.x, origin.y + size.y};
  draw->AddRectFilled(origin, end, IM_COL32(10, 14, 22, 200));
  auto colour = [](Color c) { return ImGui::ColorConvertFloat4ToU32({c.r, c.g, c.b, c.a}); };
  // Rounds down, so an incomplete last bar is left out: 10 values in 3 layers make 3 bars.
  size_t bars = values.size() / layers;
  float width = bars ? size.x / float(bars) : 0;
  for (size_t b = 0; b < bars; ++b) {
    // Bars are at least one unit wide even when more crowd in: 800 bars over 400 units step by 0.5
    // and overlap.
    float x0 = origin.x + width * float(b), x1 = x0 + std::max(1.0f, width);
    float sum = 0;
    for (size_t l = 0; l < layers; ++l) {
      float v = values[b * layers + l];
      // Skips NaN as well as zero and negative values, so none of them can disturb the running
      // sum.
      if (!(v > 0)) continue;
      // The layer spans from the sum before it to the sum after it. With top 10 and height 100,
      // values 4 and 8 fill 0 to 40 and 40 to 100, the second cut because the sum reaches 12.
      float y0 = end.y - size.y * std::min(1.0f, sum / top);
      sum += v;
      float y1 = end.y - size.y * std::min(1.0f, sum / top);
      // Slivers under half a unit are not drawn, but they are already in the sum, so the layers
      // above keep their true height.
      if (y0 - y1 >= 0.5f)
        draw->AddRectFilled({x0, y1}, {x1, y0},
                            colour(l < colors.size() ? colors[l] : Color::White()));
    }
  }
  if (line > 0 && line < top) {
    float y = end.y - size.y * line / top;
    // A wider dark line goes first so that the white one stays visible over bright bars.
    draw->AddLine({origin.x, y}, {end.x, y}, IM_COL32(0, 0, 0, 200), 4.0f);
    draw->AddLine({origin.x, y}, {end.x, y}, IM_COL32(255, 255, 255, 255), 2.0f);
  }
}

bool UiPainter::WantsPointer() const {
  if (!impl_->context) return false;
  ImGui::SetCurrentContext(impl_->context);
  return ImGui::GetIO().WantCaptureMouse;
}

// Tests the recorded rectangles directly, with right and bottom edges excluded. During a frame the
// list holds just the windows ended so far.
bool UiPainter::OverlayAt(Vec2 point) const {
  if (!impl_->context) return false;
  ImGui::SetCurrentContext(impl_->context);
  if (ImGui::IsAnyItemActive()) return true;  // a slider dragged off its window keeps the pointer
  for (const UiRect& r : impl_->overlayWindows)
    if (point.x >= r.x && point.x < r.x + r.width && point.y >= r.y && point.y < r.y + r.height)
      return true;
  return false;
}

bool UiPainter::WantsKeyboard() const {
  if (!impl_->context) return false;
  ImGui::SetCurrentContext(impl_->context);
  return ImGui::GetIO().WantCaptureKeyboard;
}

}  // namespace fb
