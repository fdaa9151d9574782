#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/mesh/Mesh.h"
#include "platform/render/RenderTypes.h"

namespace fb {

class UiPainter;

// Draws DrawLists with OpenGL 3.3 core. Needs the window's context current on the calling thread
// for its whole life; knows nothing of scenes.
class Renderer {
 public:
  Renderer();
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Compiles shaders and makes the shared buffers; false with Error() when GL is not usable.
  bool Init();
  const std::string& Error() const;

  // Uploads once; draw the handle every frame. A null handle for an empty or malformed mesh.
  MeshHandle UploadMesh(const Mesh& mesh);
  void ReleaseMesh(MeshHandle handle);
  bool IsValid(MeshHandle handle) const;

  // RGBA8, rows top to bottom; null handle when the size or data is unusable.
  TextureHandle UploadTexture(int width, int height, const uint8_t* rgba);
  void ReleaseTexture(TextureHandle handle);
  bool IsValid(TextureHandle handle) const;

  // Draws one camera's view into the window's framebuffer of the given size, which needs no depth
  // buffer: the view is drawn offscreen and copied over its place. Items whose mesh is null or
  // released are skipped and counted, never drawn from freed memory. Below a scale of 1 the view
  // is drawn at that fraction of its size (at least kMinScale) and stretched, so what is drawn
  // after it (the interface) stays sharp. Under fog, `reach` (0.5 to 1) is the share of the usual
  // depth that is drawn.
  static constexpr float kMinScale = 0.25f;
  void Render(const DrawList& list, int framebufferWidth, int framebufferHeight, float scale = 1.0f,
              float reach = 1.0f);
  const RenderStats& Stats() const;
  // Blocks until everything submitted is drawn; for timing, never needed to show a frame.
  void Finish();

 private:
  friend class UiPainter;
  unsigned GlTexture(TextureHandle handle) const;  // 0 for null or released

  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace fb
