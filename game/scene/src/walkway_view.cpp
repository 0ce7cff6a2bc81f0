/*
 * Hides the logo and menu, shows the three factory meshes and unties the camera, setting it at
 * height zero.
 */
#include "pp/scene/walkway_view.h"

namespace pp::scene {

void StartWalkwayView(KitchenScene& k) {
  k.ZephyrixLogo.Visible = false;
  k.Menu.Visible = false;
  k.Factory.Visible = true;
  k.FactoryDynamicParts.Visible = true;
  k.Recycler.Visible = true;
  k.Camera.TargetObject = nullptr;
  k.Camera.Position.y = 0;
}

}  // namespace pp::scene
