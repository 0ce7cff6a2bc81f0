#include "hall_views.h"

#include <stdexcept>

#include "pp/assets/game_data_file.h"
#include "pp/scene/layout_screen.h"
#include "pp/scene/walkway_view.h"
#include "pp/settings/settings_schema.h"
#include "pp/world/hall_plan.h"
#include "pp/world/view_tilt.h"

namespace pp::scene::views {
namespace {

engine::ProxyObject& ProxyOf(engine::SceneObject& parent, engine::Actor& master) {
  auto& proxy = parent.AddNewChild<engine::ProxyObject>();
  proxy.MasterObject = &master;
  proxy.ProxyOptions = engine::pooObjects;
  proxy.SetDirection(master.Direction());
  proxy.SetUp(master.Up());
  return proxy;
}

// A finished burger at `at`: bun and meat, the ingredients stacked as the
// rules stack them (0.85 + 0.3 c, the top bread 1.2 + 0.3 c, c the child
// count), ketchup and mustard on the meat.
void PlaceBurger(KitchenScene& k, const glm::vec3& at, std::vector<engine::Actor*> fillings,
                 int meat) {
  engine::ProxyObject& burger = ProxyOf(k.Scene.Objects(), k.BreadMatrix);
  burger.Position = at;
  engine::Actor* meats[] = {&k.Meat0Matrix, &k.Meat1Matrix, &k.Meat2Matrix};
  engine::ProxyObject& patty = ProxyOf(burger, *meats[meat]);
  patty.ResetAndPitchTurnRoll(0, 0, 0);
  for (engine::Actor* sauce : {&k.KetchupMatrix, &k.MustardMatrix}) {
    ProxyOf(patty, *sauce).ResetAndPitchTurnRoll(0, 0, 0);
  }
  fillings.push_back(&k.TopBreadMatrix);
  for (engine::Actor* filling : fillings) {
    engine::ProxyObject& part = ProxyOf(burger, *filling);
    part.ResetAndPitchTurnRoll(0, 0, 0);
    const float c = static_cast<float>(burger.Count());
    part.Position = {0, 0, (filling == &k.TopBreadMatrix ? 1.2f : 0.85f) + 0.3f * c};
  }
}

// An ingredient on lane `lane` at X, turned and pitched as the lanes spin
// them.
void PlaceOnLane(KitchenScene& k, engine::Actor& master, int lane, float x, float turn,
                 float pitch) {
  engine::ProxyObject& part = ProxyOf(k.Scene.Objects(), master);
  part.Position = {x, world::kFeedLaneY, world::kFeedLaneZ[static_cast<std::size_t>(lane)]};
  part.Turn(turn);
  part.Pitch(pitch);
}

}  // namespace

Quality QualityLevel(int level) {
  const settings::TQualityLevel& q = settings::kQualityLevels.at(static_cast<std::size_t>(level));
  const std::optional<settings::TDisplayResolution> size = settings::ParseResolution(q.Resolution);
  if (!size) throw std::logic_error("a quality level without a resolution");
  return {size->Width, size->Height, q.Texture, q.TextureFilter, q.Flat};
}

LoadReport LoadHall(KitchenScene& kitchen, const std::string& dataFile, const Quality& quality) {
  assets::GameDataFile data(dataFile, quality.textures);
  return LoadKitchenScene(kitchen, [&](const std::string& name) { return data.OpenAssetStream(name); },
                          {.TextureFilterOn = quality.textureFilter});
}

void StandAt(KitchenScene& k, const Quality& quality, const glm::vec3& eye, float heading) {
  LayoutScreen(k, quality.width, quality.height);
  StartWalkwayView(k);
  k.NavigatorState.Rewind();
  k.Navigator.RestoreState(k.NavigatorState);
  k.Navigator.TurnHorizontal(-heading);
  k.Navigator.TurnVertical(static_cast<float>(-world::ViewTiltTowardBelts(eye.x, eye.z, heading)));
  k.PlayerEye.Position = eye;
}

const char* ViewName(View view) {
  switch (view) {
    case View::Boards: return "boards";
    case View::FeedLanes: return "lanes";
    case View::Delivery: return "delivery";
    case View::Dispensers: return "dispensers";
  }
  return "";
}

void ShowView(KitchenScene& k, const Quality& quality, View view) {
  switch (view) {
    case View::Boards:
      // On the walkway in front of the oven, facing the back wall.
      StandAt(k, quality, {5, 2, -8}, 0);
      break;
    case View::FeedLanes:
      // Between the middle lanes, looking up them toward the hatches.
      PlaceOnLane(k, k.TomatoMatrix, 0, 48, 40, 20);
      PlaceOnLane(k, k.LettuceMatrix, 1, 24, 120, 65);
      PlaceOnLane(k, k.CheeseMatrix, 2, 22, 200, 30);
      PlaceOnLane(k, k.OnionMatrix, 3, 50, 300, 80);
      StandAt(k, quality, {2, 2, 7.5f}, 270);
      break;
    case View::Delivery:
      // From the middle of the walkway, before the view tilts at Z 25: the
      // three numbered arches and the far half of the belts, a delivered
      // burger riding on each.
      PlaceBurger(k, world::kDeliveryPoints[0] + glm::vec3(0, 0, 8), {&k.TomatoMatrix}, 0);
      PlaceBurger(k, world::kDeliveryPoints[1] + glm::vec3(0, 0, 9),
                  {&k.LettuceMatrix, &k.CheeseMatrix}, 1);
      PlaceBurger(k, world::kDeliveryPoints[2] + glm::vec3(0, 0, 7),
                  {&k.CheeseMatrix, &k.OnionMatrix, &k.TomatoMatrix}, 2);
      StandAt(k, quality, {-3.2f, 2, 16}, 180);
      break;
    case View::Dispensers:
      // Between the two dispensers at the front wall, the view tilted 45
      // degrees down.
      StandAt(k, quality, {(world::kKetchupDispenser.x + world::kMustardDispenser.x) / 2, 2, 35}, 180);
      break;
  }
}

}  // namespace pp::scene::views
