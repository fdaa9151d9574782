#pragma once
#include <functional>
#include <string>

namespace fb {

class RunServices;

enum class ShowResult { Failed, Skipped, Finished };
const char* ShowResultName(ShowResult r);  // "failed", "skipped", "finished"

// A source of full-screen advertisements. Services never call a result handler themselves: they
// report the outcome, and the owning AdsSystem delivers it on the main thread at a later frame
// start.
class AdvertisingService {
 public:
  using ResultHandler = std::function<void(ShowResult)>;
  static constexpr const char* kDefaultPlacement = "default";

  AdvertisingService() = default;
  AdvertisingService(const AdvertisingService&) = delete;
  AdvertisingService& operator=(const AdvertisingService&) = delete;
  virtual ~AdvertisingService() = default;

  virtual void Initialize(const std::string& gameId, bool testMode = false) = 0;
  virtual bool IsReady(const std::string& placement = kDefaultPlacement) const = 0;
  // The default placement, outcome not observed.
  void Show() { Show(kDefaultPlacement, nullptr); }
  virtual void Show(const std::string& placement, ResultHandler onResult) = 0;

 protected:
  // Queues the outcome of a show; a null handler is fine (the outcome is dropped).
  void Report(ResultHandler onResult, ShowResult result);
  // The engine the owning system runs in; null until installed.
  RunServices* engine() const { return engine_; }

 private:
  friend class AdsSystem;
  std::function<void(ResultHandler, ShowResult)> report_;
  RunServices* engine_ = nullptr;
};

}  // namespace fb
