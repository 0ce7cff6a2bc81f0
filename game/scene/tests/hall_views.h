// The hall as the player sees it, for render tests and screenshots: the
// real data file loaded at one of the settings tool's quality levels, and
// the player's eye placed in a few telling poses with the view tilt of the
// rules of play, some food on the lanes and burgers on the belts.
#pragma once

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "pp/scene/kitchen_scene.h"
#include "pp/scene/scene_loading.h"

namespace pp::scene::views {

// What a quality level of the settings sets for drawing.
struct Quality {
  int width, height;
  bool textures, textureFilter, flat;
};
// Levels 0, 1, 2 of the settings' quality levels.
Quality QualityLevel(int level);

// Loads the data file as the game does with that level's texture settings.
LoadReport LoadHall(KitchenScene& kitchen, const std::string& dataFile, const Quality& quality);

// Lays the scene out for the quality level's screen, shows the hall without
// the menu and puts the eye at `eye` facing `heading`, pitched by the view
// tilt toward the belts as in play.
void StandAt(KitchenScene& kitchen, const Quality& quality, const glm::vec3& eye, float heading);

enum class View { Boards, FeedLanes, Delivery, Dispensers };
inline constexpr View kViews[] = {View::Boards, View::FeedLanes, View::Delivery, View::Dispensers};
const char* ViewName(View view);

// Stands the player where the view is seen and sets out what it shows:
// ingredients tumbling on the four lanes, finished burgers on the delivery
// belts and one under the dispensers.
void ShowView(KitchenScene& kitchen, const Quality& quality, View view);

}  // namespace pp::scene::views
