#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/List.h"
#include "platform/ui/Text.h"

namespace game {

// The bus-stop mission: its stops are served in order. Only the stop in service is active, with
// its parking zone, its waiting passengers and, in `gauges`, its progress image. A stop is served
// once the bus is parked there and nobody waits any more; serving the last completes the level.
class BusRoute : public fb::Component {
 public:
  fb::List<fb::ObjectRef> stops;
  fb::List<fb::ObjectRef> gauges;                      // one per stop, activated with it
  fb::TransformRef playerStart;                        // where the shark starts, behind the bus
  fb::Ref<fb::Text> stopText;                          // "STOP 1/3"; optional
  std::string caption = "Push the bus to every stop";  // the HUD's mission caption here
  int current = 0;                                     // index of the stop in service
  bool finished = false;

  void Start() override;
  void Update() override;

 private:
  void ShowStop(int index);
};

}  // namespace game
