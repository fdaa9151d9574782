/*
 * Answers shows from a preset readiness and outcome, and records initialisations and shows.
 */
#include "platform/ads/ScriptedAdService.h"

namespace fb {

void ScriptedAdService::Initialize(const std::string& gameId, bool testMode) {
  inits_.push_back({gameId, testMode});
}

bool ScriptedAdService::IsReady(const std::string&) const {
  return ready_;
}

void ScriptedAdService::Show(const std::string& placement, ResultHandler onResult) {
  ShowResult r = ShowResult::Failed;
  if (ready_) {
    r = next_;
    // Only a ready show uses up the preset outcome; a failed one leaves it waiting.
    next_ = ShowResult::Finished;
  }
  shows_.push_back({placement, static_cast<bool>(onResult), r});
  Report(std::move(onResult), r);
}

}  // namespace fb
