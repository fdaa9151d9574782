#pragma once
#include <string>
#include <vector>

#include "platform/ads/AdvertisingService.h"

namespace fb {

// The service of headless runs and tests: readiness and outcomes are set by the caller, and every
// call is recorded. A show that is not ready fails; the outcome comes at the next frame start.
class ScriptedAdService : public AdvertisingService {
 public:
  struct Initialization {
    std::string gameId;
    bool testMode = false;
  };
  struct ShowRecord {
    std::string placement;
    bool observed = false;  // a result handler was given
    ShowResult result = ShowResult::Failed;
  };

  explicit ScriptedAdService(bool ready = true) : ready_(ready) {}

  void Initialize(const std::string& gameId, bool testMode = false) override;
  bool IsReady(const std::string& placement = kDefaultPlacement) const override;
  using AdvertisingService::Show;
  void Show(const std::string& placement, ResultHandler onResult) override;

  void SetReady(bool ready) { ready_ = ready; }
  bool ready() const { return ready_; }
  // Outcome of the next ready show only; the one after that finishes again.
  void SetNextResult(ShowResult r) { next_ = r; }
  ShowResult nextResult() const { return next_; }

  const std::vector<Initialization>& initializations() const { return inits_; }
  const std::vector<ShowRecord>& shows() const { return shows_; }

 private:
  bool ready_;
  ShowResult next_ = ShowResult::Finished;
  std::vector<Initialization> inits_;
  std::vector<ShowRecord> shows_;
};

}  // namespace fb
