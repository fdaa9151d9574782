#include "game/demo/Autopilot.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "game/enemies/CameraPath.h"
#include "game/enemies/Movenav.h"
#include "game/level/LookAtTargetController.h"
#include "game/side/BusGate.h"
#include "game/side/BusRoute.h"
#include "game/side/ImageController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/math/Trig.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace game {

namespace {

// Within this distance a hunter or a bomb ahead is worth a swerve: the shark turns wide.
constexpr float kDodgeRadius = 12;
// How wide of a threat the swerve passes: a hunter's reach and a margin.
constexpr float kDodgeClearance = 6;
// How far off the straight line to the goal a threat still counts as in the way.
constexpr float kDodgeLane = 2.5f;
// How far off the shark's nose, in radians, a chaser is still worth a bite on the way to a gate.
constexpr float kBiteCone = 0.8f;
// A hunter within this distance is worth the boost button.
constexpr float kBoostRadius = 6;
// The shark's speed on the boost, in units a second.
constexpr float kBoostSpeed = 5;
// How high above the street the shark pushes the bus: over the roofs of the parked cars.
constexpr float kOverTheCars = 2.2f;
// Within this distance a target is run at directly rather than cut off.
constexpr float kCloseIn = 10;
// How far out from a wall's corner the shark rounds it: its own width and a margin to turn in.
constexpr float kCornerClearance = 2.5f;
// The widest shark's half width and a margin, for whether it passes between two things.
constexpr float kSharkRadius = 0.9f;
// A box wider than this is ground or the sky, not a wall to go round.
constexpr float kWidestWall = 150;
constexpr float kNoWay = 1e30f;
// How many walls one look learns at most: the way round is planned on what is known by then.
constexpr int kMostWalls = 8;

bool IsHunter(const fb::GameObject& o) {
  const Movenav* brain = o.GetComponent<Movenav>();
  return brain && brain->isActiveAndEnabled();
}

// Ahead between the shark and its goal, near the straight line: the shark outswims a chaser
// from behind or from the side, but one in front it meets head on.
bool InTheWay(fb::Vec3 at, fb::Vec3 threat, fb::Vec3 goal) {
  fb::Vec3 toGoal = goal - at;
  float length = toGoal.Magnitude();
  if (length < 1e-3f) return false;
  toGoal = toGoal / length;
  float along = fb::Vec3::Dot(threat - at, toGoal);
  return along > 0 && along < length && (threat - at - toGoal * along).Magnitude() < kDodgeLane;
}

enum class Which { Any, Prey, Hunter };

fb::Transform* NearestEnemy(fb::GameObject& shark, Which which = Which::Any) {
  fb::Transform* best = nullptr;
  float bestDistance = 1e30f;
  for (fb::GameObject* enemy : fb::GameObject::FindGameObjectsWithTag("Enemy")) {
    if (which != Which::Any && IsHunter(*enemy) != (which == Which::Hunter)) continue;
    float d = fb::Vec3::Distance(enemy->transform().position(), shark.transform().position());
    if (d < bestDistance) {
      bestDistance = d;
      best = &enemy->transform();
    }
  }
  return best;
}

float Clamp1(float v) {
  return std::clamp(v, -1.0f, 1.0f);
}

bool Passable(const fb::Collider& c) {
  return c.CompareTag("Enemy") || c.CompareTag("Player") ||
         c.gameObject().GetComponent<fb::Rigidbody>();
}

// What solid stands between `from` and `to`, if anything, along a line or (radius > 0) a body that
// wide: enemies are the goal, fish and wrecks drift aside, and ground underneath is swum along, so
// the look goes on past them.
std::optional<fb::RaycastHit> Blocked(fb::Vec3 from, fb::Vec3 to, float radius = 0) {
  for (int passed = 0; passed < 4; ++passed) {
    fb::Vec3 d = to - from;
    float length = d.Magnitude();
    if (length < 1e-3f) return std::nullopt;
    auto hit = radius > 0 ? fb::Physics::SphereCast(from, radius, d, length)
                          : fb::Physics::Raycast(from, d, length);
    if (!hit || !(Passable(*hit->collider) || hit->normal.y > 0.7f)) return hit;
    from = from + d / length * (hit->distance + 1.5f);
    if (fb::Vec3::Dot(to - from, d) <= 0) return std::nullopt;
  }
  return std::nullopt;
}

bool Clear(fb::Vec3 from, fb::Vec3 to) {
  return !Blocked(from, to, kSharkRadius);
}

// Where to meet a target driving its route: the first point along it, a lap at most, that the
// boosting shark reaches before the target does (a target outruns a shark that only follows),
// else the target itself.
fb::Vec3 Intercept(fb::Transform& shark, fb::Transform& prey) {
  fb::Vec3 at = prey.position();
  const CameraPath* driver = prey.gameObject().GetComponent<CameraPath>();
  if (!driver || !driver->enabled() || driver->Path.empty() ||
      fb::Vec3::Distance(at, shark.position()) < kCloseIn)
    return at;
  // Each target drives at its own step a frame; a weaving one swings across its line, which
  // takes nothing from its pace along the route worth leading it by.
  float preySpeed = driver->step / std::max(fb::Time::unscaledDeltaTime(), 1e-3f);
  float travelled = 0;
  fb::Vec3 from = at;
  int n = driver->Path.Length();
  for (int k = 0; k <= n; ++k) {
    const fb::Transform* corner = driver->Path[(driver->Currentpoint + k) % n].Get();
    if (!corner) break;
    fb::Vec3 to = corner->position();
    float leg = fb::Vec3::Distance(from, to);
    for (float along = 0; along < leg; along += 2) {
      fb::Vec3 p = from + (to - from) * (along / leg);
      if (fb::Vec3::Distance(shark.position(), p) / kBoostSpeed + 0.5f <
          (travelled + along) / preySpeed)
        return p;
    }
    travelled += leg;
    from = to;
  }
  return at;
}

// Ways round what stands between the shark and its aim: the route corners in view, and points
// beside and above the first thing the line meets (the shark swims over a pier as readily as round
// it).
std::vector<fb::Vec3> WaysRound(fb::Vec3 at, fb::Vec3 aim, const fb::RaycastHit& hit) {
  std::vector<fb::Vec3> out;
  for (fb::GameObject* enemy : fb::GameObject::FindGameObjectsWithTag("Enemy")) {
    const CameraPath* driver = enemy->GetComponent<CameraPath>();
    if (!driver) continue;
    for (int k = 0; k < driver->Path.Length(); ++k)
      if (const fb::Transform* c = driver->Path[k].Get())
        out.push_back({c->position().x, at.y, c->position().z});
  }
  fb::Vec3 flat{aim.x - at.x, 0, aim.z - at.z};
  fb::Vec3 side = fb::Vec3::Cross(fb::Vec3::Up(), flat).Normalized();
  fb::Vec3 ahead = hit.point + flat.Normalized() * 2;
  for (float d : {4.0f, 8.0f, 13.0f, 19.0f}) {
    out.push_back(ahead + side * d);
    out.push_back(ahead - side * d);
  }
  for (float h : {3.0f, 6.0f, 10.0f, 14.0f}) out.push_back({ahead.x, at.y + h, ahead.z});
  return out;
}

}  // namespace

// A wall's corners, a shark's width out, for the way round it: the footprint of each box on it.
void Autopilot::Learn(fb::GameObject& solid) {
  for (const fb::ObjectRef& w : walls_)
    if (w.Get() == &solid) return;
  walls_.push_back(&solid);
  const fb::Transform& t = solid.transform();
  for (fb::BoxCollider* box : solid.GetComponents<fb::BoxCollider>()) {
    if (box->isTrigger) continue;
    fb::Vec3 c = t.TransformPoint(box->center);
    fb::Vec3 ax = t.TransformPoint(box->center + fb::Vec3{box->size.x / 2, 0, 0}) - c;
    fb::Vec3 az = t.TransformPoint(box->center + fb::Vec3{0, 0, box->size.z / 2}) - c;
    ax.y = az.y = 0;
    if (ax.Magnitude() > kWidestWall || az.Magnitude() > kWidestWall) continue;
    for (float sx : {-1.0f, 1.0f})
      for (float sz : {-1.0f, 1.0f}) {
        fb::Vec3 corner = c + ax * sx + az * sz +
                          (ax.Normalized() * sx + az.Normalized() * sz) * kCornerClearance;
        corners_.push_back({corner.x, 0, corner.z});
      }
  }
  sees_.assign(corners_.size() * corners_.size(), -1);
}

// The shortest swim from each known corner to the aim by way of the other corners, looked across
// at depth y; kNoWay where none is seen. A wall met on the way is learned and the ways worked out
// again with its corners.
std::vector<float> Autopilot::CornerWays(fb::Vec3 aim, float y) {
  auto at = [&](size_t i) { return fb::Vec3{corners_[i].x, y, corners_[i].z}; };
  auto sees = [&](fb::Vec3 from, fb::Vec3 to) {
    auto wall = Blocked(from, to, kSharkRadius);
    if (wall) Learn(wall->collider->gameObject());
    return !wall;
  };
  for (int pass = 0;; ++pass) {
    size_t n = corners_.size();
    std::vector<float> way(n, kNoWay);
    std::vector<bool> done(n, false);
    for (size_t i = 0; i < n; ++i)
      if (sees(at(i), aim)) way[i] = fb::Vec3::Distance(at(i), aim);
    for (size_t round = 0; round < n && corners_.size() == n; ++round) {
      size_t next = n;
      for (size_t i = 0; i < n; ++i)
        if (!done[i] && way[i] < kNoWay && (next == n || way[i] < way[next])) next = i;
      if (next == n) break;
      done[next] = true;
      for (size_t i = 0; i < n && corners_.size() == n; ++i) {
        if (done[i]) continue;
        float leg = fb::Vec3::Distance(at(i), at(next));
        if (way[next] + leg >= way[i]) continue;
        // Looking may learn a wall, which rebuilds the table: index it again afterwards.
        const size_t pair = std::min(i, next) * n + std::max(i, next);
        signed char seen = sees_[pair];
        if (seen < 0) {
          seen = sees(at(i), at(next)) ? 1 : 0;
          if (corners_.size() != n) break;
          sees_[pair] = seen;
        }
        if (seen) way[i] = way[next] + leg;
      }
    }
    if (corners_.size() == n || pass >= kMostWalls) return way;
  }
}

// Where to head for the aim past the walls that stand out of the water (what lies under the
// surface the shark swims over or round on the way, below): the aim when no such wall is in the
// line, else the corner that starts the shortest way round the walls met so far. Looked across
// just under the surface, so sunken blocks do not count; the corner held unless another way is
// clearly shorter, so the shark does not waver between two.
fb::Vec3 Autopilot::Route(fb::Transform& shark, fb::Vec3 aim) {
  fb::Vec3 at = shark.position();
  if (level_.Get() != &shark.gameObject()) {
    level_ = &shark.gameObject();
    walls_.clear();
    corners_.clear();
    sees_.clear();
    routing_ = -1;
    fb::GameObject* water = fb::GameObject::FindWithTag("WaterSurface");
    planDepth_ = water ? water->transform().position().y - 1 : at.y;
  }
  auto level = [&](fb::Vec3 p) { return fb::Vec3{p.x, planDepth_, p.z}; };
  auto wall = Blocked(level(at), level(aim), kSharkRadius);
  if (!wall) {
    routing_ = -1;
    return aim;
  }
  Learn(wall->collider->gameObject());
  std::vector<float> ways = CornerWays(level(aim), planDepth_);
  int best = -1;
  float bestWay = kNoWay, heldWay = kNoWay;
  for (size_t i = 0; i < corners_.size(); ++i) {
    fb::Vec3 c = level(corners_[i]);
    float near = fb::Vec3::Distance(level(at), c);
    if (ways[i] >= kNoWay || near < kCornerClearance || near + ways[i] >= bestWay + 4 ||
        !Clear(level(at), c))
      continue;
    if (static_cast<int>(i) == routing_) heldWay = near + ways[i];
    if (near + ways[i] < bestWay) {
      bestWay = near + ways[i];
      best = static_cast<int>(i);
    }
  }
  if (heldWay < bestWay + 4) best = routing_;
  routing_ = best;
  if (best < 0) return aim;
  return {corners_[best].x, at.y, corners_[best].z};
}

// The aim when something solid stands between the shark and it: the way round (or over) that
// makes the shortest swim, held until it is reached or the aim comes in view, so the shark does
// not waver between two ways.
fb::Vec3 Autopilot::Detour(fb::Transform& shark, fb::Vec3 aim) {
  fb::Vec3 at = shark.position();
  aim = Route(shark, aim);
  auto hit = Blocked(at, aim);
  if (!hit) {
    detouring_ = false;
    return aim;
  }
  if (detouring_ && fb::Vec3::Distance(detour_, at) > 2 && !Blocked(at, detour_)) return detour_;
  fb::Vec3 best = aim;
  float bestWay = 1e30f;
  for (fb::Vec3 p : WaysRound(at, aim, *hit)) {
    if (fb::Vec3::Distance(p, at) < 2 || Blocked(at, p)) continue;
    float way = fb::Vec3::Distance(at, p) + fb::Vec3::Distance(p, aim) * (Blocked(p, aim) ? 2 : 1);
    if (way < bestWay) {
      bestWay = way;
      best = p;
    }
  }
  detouring_ = bestWay < 1e30f;
  detour_ = best;
  return best;
}

std::optional<Autopilot::Axes> Autopilot::Steer() {
  fb::GameObject* shark = fb::GameObject::FindWithTag("Player");
  if (shark)
    if (auto bus = SteerBus(*shark)) return bus;
  fb::Transform* goal = Goal(shark);
  if (!shark || !goal) return std::nullopt;
  fb::Transform& self = shark->transform();
  fb::Vec3 local = self.InverseTransformDirection(goal->position() - self.position());
  fb::Vec3 aim = checkpoint_ ? goal->position() : Intercept(self, *goal);
  aim = Detour(self, aim);
  auto swerve = dodge ? Swerve(self, aim, &goal->gameObject()) : std::nullopt;
  Axes axes = Towards(self, swerve ? *swerve : aim);
  // A target drives faster than the shark cruises: hunting is done on the boost.
  axes.boost = Chased(*shark) || (!checkpoint_ && !IsHunter(goal->gameObject()));
  if (swerve) return axes;
  // A shark cannot turn on the spot: a chaser right beside it is bitten on a pass, swimming
  // off a little and coming back at it, as a player does.
  float distance = local.Magnitude();
  if (extending_ && distance > 7) extending_ = false;
  if (!extending_ && distance < 3.5f && std::fabs(fb::Atan2(local.x, local.z)) > 1.2f &&
      !checkpoint_)
    extending_ = true;
  if (extending_) axes.horizontal = 0;
  return axes;
}

Autopilot::Axes Autopilot::Towards(fb::Transform& shark, fb::Vec3 goal) const {
  fb::Vec3 local = shark.InverseTransformDirection(goal - shark.position());
  float yaw = fb::Atan2(local.x, local.z);
  float pitch = fb::Atan2(local.y, fb::Hypot(local.x, local.z));
  return Axes{Clamp1(yaw * 3.0f), Clamp1(pitch * 3.0f)};
}

// A point to head for instead of the goal while a hunter or a bomb (not the goal itself) is close
// and closing: wide of it, on the side the goal lies on.
std::optional<fb::Vec3> Autopilot::Swerve(fb::Transform& shark, fb::Vec3 goal,
                                          fb::GameObject* target) {
  fb::Vec3 at = shark.position();
  // Near the goal a swerve only circles it with a chaser in tow: straight in, on the boost.
  if (fb::Vec3::Distance(at, goal) < kDodgeClearance + 2) return std::nullopt;
  fb::GameObject* nearest = nullptr;
  float distance = kDodgeRadius;
  for (const char* tag : {"Enemy", "Bomb"})
    for (fb::GameObject* o : fb::GameObject::FindGameObjectsWithTag(tag)) {
      if (o == target || (o->CompareTag("Enemy") && !IsHunter(*o))) continue;
      float d = fb::Vec3::Distance(o->transform().position(), at);
      if (d < distance) {
        distance = d;
        nearest = o;
      }
    }
  bool nearer = nearest && threat_.Get() == nearest && distance < threatDistance_;
  threat_ = nearest;
  threatDistance_ = distance;
  fb::Vec3 threat = nearest ? nearest->transform().position() : at;
  // Once begun, a swerve holds until the threat is abreast: turning back for the goal any
  // sooner swims straight into its reach.
  bool going = nearest && dodged_.Get() == nearest && fb::Vec3::Dot(threat - at, goal - at) > 0;
  if (!going && (!nearer || !InTheWay(at, threat, goal))) return std::nullopt;
  dodged_ = nearest;
  // Past it on the goal's side, wide of its reach: the shark turns too slowly to weave closer.
  fb::Vec3 toGoal = goal - at;
  fb::Vec3 side = fb::Vec3::Cross(fb::Vec3::Up(), fb::Vec3{toGoal.x, 0, toGoal.z}).Normalized();
  fb::Vec3 offLine =
      threat - at - toGoal.Normalized() * fb::Vec3::Dot(threat - at, toGoal.Normalized());
  if (fb::Vec3::Dot(side, offLine) > 0) side = -side;
  // Never into a wall: the other side when that one is walled in, else straight on at full speed.
  for (fb::Vec3 s : {side, -side}) {
    fb::Vec3 wide = threat + s * kDodgeClearance;
    wide.y = at.y;
    if (!Blocked(at, wide)) return wide;
  }
  return std::nullopt;
}

// Held while a hunter is close on the way to a gate: at full speed the shark outswims any chaser
// and so gets away from its bites instead of trading them. Not when hunting: it overshoots.
bool Autopilot::Chased(fb::GameObject& shark) const {
  if (!checkpoint_) return false;
  for (fb::GameObject* o : fb::GameObject::FindGameObjectsWithTag("Enemy"))
    if (IsHunter(*o) &&
        fb::Vec3::Distance(o->transform().position(), shark.transform().position()) < kBoostRadius)
      return true;
  return false;
}

// The bus only rolls where it faces and only when pushed from behind: the shark keeps behind it
// and swims up the street; in a bay it circles on the spot until the stop is served.
std::optional<Autopilot::Axes> Autopilot::SteerBus(fb::GameObject& shark) {
  BusGate* gate = BusGate::instance.Get();
  if (!gate || !gate->gameObject().activeInHierarchy()) return std::nullopt;
  fb::GameObject* bus = gate->gameObject().parent();
  BusRoute* route = bus && bus->parent() ? bus->parent()->GetComponent<BusRoute>() : nullptr;
  if (!route || route->finished) return std::nullopt;
  if (ImageController::isparked || gate->isbusparked) return Axes{1, 0};
  fb::Transform& b = bus->transform();
  fb::Vec3 behind = b.InverseTransformPoint(shark.transform().position());
  fb::Vec3 local;
  if (behind.z < -1.5f && std::fabs(behind.x) < 2.5f)
    local = {0, 0, 10};  // right behind it: push
  else if (behind.z < -4.0f)
    local = {0, 0, -3};  // behind, off to a side: line up
  else
    local = {behind.x < 0 ? -5.0f : 5.0f, 0, -7};  // beside or ahead: round it, never into its nose
  fb::Vec3 goal = b.TransformPoint(local);
  // Level with the top of the bus's flanks, clear of the cars parked along its lane.
  goal.y = b.position().y + kOverTheCars;
  return Towards(shark.transform(), goal);
}

// The current checkpoint, unless a chaser is close enough to be worth a bite first.
fb::Transform* Autopilot::Goal(fb::GameObject* shark) {
  if (!shark) return nullptr;
  fb::Transform* checkpoint = LookAtTargetController::Target.Get();
  if (!checkpoint || !checkpoint->gameObject().activeInHierarchy()) {
    checkpoint_ = false;
    // The level's target first: the hunters never tire, and trading bites with them is lost.
    fb::Transform* prey = dodge ? NearestEnemy(*shark, Which::Prey) : nullptr;
    return prey ? prey : NearestEnemy(*shark);
  }
  // A target driving by is no threat on the way to a gate, and a big one takes longer to fight
  // than the hunters take to close in: only hunters are worth a bite there.
  fb::Transform* chaser = NearestEnemy(*shark, dodge ? Which::Hunter : Which::Any);
  fb::Vec3 at = shark->transform().position();
  if (!chaser || fb::Vec3::Distance(chaser->position(), at) >= 6) {
    checkpoint_ = true;
    return checkpoint;
  }
  // A hunter met head on is swerved around, and left behind, rather than fought; so is one at the
  // shark's tail or side, outswum on the boost: turning for it circles inside its reach, bitten at
  // every pass. Only one about to cross the shark's jaws gets a bite.
  fb::Vec3 local = shark->transform().InverseTransformPoint(chaser->position());
  bool aside = std::fabs(fb::Atan2(local.x, local.z)) > kBiteCone;
  bool fight = !(dodge && IsHunter(chaser->gameObject()) &&
                 (aside || dodged_.Get() == &chaser->gameObject() ||
                  InTheWay(at, chaser->position(), checkpoint->position())));
  checkpoint_ = !fight;
  return checkpoint_ ? checkpoint : chaser;
}

}  // namespace game
