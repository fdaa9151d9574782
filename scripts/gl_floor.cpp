// The memory floor of a window drawn through the system's OpenGL driver, with nothing of the game
// in it: a 1280x720 core-profile window, one shader, one triangle, a few frames, then the peak.
// Built and run by scripts/gl_floor; not part of the game.
#include <SDL.h>
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

namespace {

const char* kVs = R"(#version 330 core
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  gl_Position = vec4(p * 0.5, 0.0, 1.0);
}
)";
const char* kFs = R"(#version 330 core
out vec4 color;
void main() { color = vec4(0.2, 0.5, 0.8, 1.0); }
)";

GLuint Compile(GLenum type, const char* src) {
  GLuint s = glCreateShader(type);
  glShaderSource(s, 1, &src, nullptr);
  glCompileShader(s);
  return s;
}

// Prints the lines of a /proc/self file whose keys are listed.
void Print(const char* path, std::initializer_list<const char*> keys) {
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line))
    for (const char* k : keys)
      if (line.compare(0, std::strlen(k), k) == 0) std::printf("%s %s\n", path, line.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  const int frames = argc > 1 ? std::atoi(argv[1]) : 60;
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "gl_floor: %s\n", SDL_GetError());
    return 1;
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  // The same window the game asks for (platform/render/Window.cpp): no depth or stencil of its
  // own. A floor with a depth buffer the game never has would hide 3.5 MiB of the game's cost.
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
  SDL_Window* w = SDL_CreateWindow("gl_floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280,
                                   720, SDL_WINDOW_OPENGL);
  SDL_GLContext ctx = w ? SDL_GL_CreateContext(w) : nullptr;
  if (!ctx) {
    std::fprintf(stderr, "gl_floor: %s\n", SDL_GetError());
    return 1;
  }
  SDL_GL_SetSwapInterval(0);
  GLuint p = glCreateProgram();
  glAttachShader(p, Compile(GL_VERTEX_SHADER, kVs));
  glAttachShader(p, Compile(GL_FRAGMENT_SHADER, kFs));
  glLinkProgram(p);
  GLuint vao = 0;
  glGenVertexArrays(1, &vao);
  glBindVertexArray(vao);
  glUseProgram(p);
  for (int i = 0; i < frames; ++i) {
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
    }
    glClearColor(0.05f, 0.1f, 0.15f, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    SDL_GL_SwapWindow(w);
  }
  glFinish();
  std::printf("renderer %s\n", reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
  {
    // In the unit scripts/window_bench prints the game's peak in.
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
      if (line.compare(0, 6, "VmHWM:") == 0)
        std::printf("peak %.1f MiB\n", std::atof(line.c_str() + 6) / 1024);
  }
  Print("/proc/self/status", {"VmHWM", "VmRSS", "RssAnon", "RssFile", "RssShmem"});
  Print("/proc/self/smaps_rollup", {"Pss:", "Pss_Anon", "Pss_File", "Pss_Shmem", "Private_Clean",
                                    "Private_Dirty", "Shared_Clean"});
  // Stopped with its driver still loaded, so scripts/gl_floor can read its mappings.
  std::fflush(stdout);
  if (argc > 2) std::raise(SIGSTOP);
  SDL_GL_DeleteContext(ctx);
  SDL_DestroyWindow(w);
  SDL_Quit();
  return 0;
}
