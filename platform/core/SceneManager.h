#pragma once

namespace fb {

// Scenes by build index, as game code uses them. A load replaces the current scene at the start
// of the next frame; objects marked to survive loads are kept.
struct SceneManager {
  static void LoadScene(int buildIndex);
  static int GetActiveSceneBuildIndex();
  // Number of scenes listed by build index; -1 outside a run.
  static int sceneCountInBuildSettings();
};

}  // namespace fb
