#include "platform/core/Application.h"

#include <spawn.h>
#include <sys/wait.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <cctype>
#include <utility>
#include <vector>

#include "platform/core/Debug.h"
#include "platform/core/RunServices.h"

extern char** environ;

namespace fb {

void Application::Quit() {
  if (RunServices* e = RunServices::Current()) e->RequestQuit();
}

namespace {
bool controlsToggle = false;
bool controlsShown = false;
}  // namespace

bool Application::ControlsShown() {
  return controlsShown;
}

void Application::SetControlsShown(bool shown) {
  controlsShown = shown;
}

void Application::ToggleControls() {
  controlsToggle = !controlsToggle;
}

bool Application::TakeControlsToggle() {
  return std::exchange(controlsToggle, false);
}

bool Application::IsSafeWebAddress(const std::string& url) {
  std::string lower;
  for (char c : url.substr(0, 8))
    lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  bool scheme = lower.rfind("http://", 0) == 0 || lower.rfind("https://", 0) == 0;
  if (!scheme || url.size() > 2048) return false;
  for (unsigned char c : url)
    if (c <= 0x20 || c == 0x7f) return false;  // no spaces or control characters
  return true;
}

void Application::OpenURL(const std::string& url) {
  RunServices* e = RunServices::Current();
  if (!IsSafeWebAddress(url)) {
    Debug::LogWarning("refused to open web address '" + url + "': only http and https are opened");
    return;
  }
  if (!e || e->headless()) {
    Debug::Log("open web address " + url);
    return;
  }
#ifdef __EMSCRIPTEN__
  // A new tab, given the address as a string: no script is built from it. The body is JavaScript,
  // which the C++ formatter would break ("!==").
  // clang-format off
  EM_ASM({
    if (typeof window !== "undefined") window.open(UTF8ToString($0), "_blank", "noopener");
  }, url.c_str());
  // clang-format on
  Debug::Log("open web address " + url);
#else
  // The address is one argument to the opener; no shell ever sees it.
  std::vector<char*> argv = {const_cast<char*>("xdg-open"), const_cast<char*>(url.c_str()),
                             nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv.data(), environ) != 0) {
    Debug::LogWarning("could not start the web browser for " + url);
    return;
  }
  Debug::Log("open web address " + url);
  // Reap later: the opener returns quickly, and a zombie until the next call is harmless.
  int status = 0;
  waitpid(-1, &status, WNOHANG);
#endif
}

}  // namespace fb
