/*
 * Gives show outcomes their text names and hands reported outcomes to the function installed by
 * the owning system.
 */
#include "platform/ads/AdvertisingService.h"

namespace fb {

const char* ShowResultName(ShowResult r) {
  switch (r) {
    case ShowResult::Failed:
      return "failed";
    case ShowResult::Skipped:
      return "skipped";
    case ShowResult::Finished:
      return "finished";
  }
  return "?";
}

void AdvertisingService::Report(ResultHandler onResult, ShowResult result) {
  // Before installation report_ is empty and the outcome is dropped.
  if (report_) report_(std::move(onResult), result);
}

}  // namespace fb
