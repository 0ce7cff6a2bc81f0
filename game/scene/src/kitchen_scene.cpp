/*
 * Builds the game's scene tree in the constructor: each object is created inside `Scene`'s tree
 * (at the root, or under `PlayerEye` or `Menu`), named, and given its design-time settings, and
 * the class's reference members are bound to those objects as they are made. Members are
 * initialised in the class's declaration order, so `Scene` and `Materials` exist before any
 * reference is bound, and the objects enter the scene in the order the members are declared. The
 * eleven ingredient actors share the one material library and start hidden at the bread source.
 * `BuildBeltPath` later rewrites path 0 of `BreadMatrix`'s movement from the hall plan's node
 * table.
 */
#include "pp/scene/kitchen_scene.h"

#include "pp/engine/inertia.h"
#include "pp/world/hall_plan.h"
#include "pp/world/view_tilt.h"

namespace pp::scene {
namespace {

// Models are authored Z-up; these stand them upright.
void StandUpright(engine::SceneObject& object, const glm::vec3& direction = {0, 1, 0}) {
  object.SetDirection(direction);
  object.SetUp({0, 0, -1});
}

// A hidden actor at `world::kBreadSource`, standing upright and using `materials`; only
// `CheeseMatrix` passes a direction other than +Y, namely {1, 0, 0}.
engine::Actor& IngredientSource(engine::Scene& scene, engine::MaterialLibrary& materials,
                                const glm::vec3& direction = {0, 1, 0}) {
  auto& actor = scene.Objects().AddNewChild<engine::Actor>();
  actor.Visible = false;
  actor.Position = world::kBreadSource;
  StandUpright(actor, direction);
  actor.MaterialLibrary = &materials;
  return actor;
}

// Like `IngredientSource` but left at its default position; `Recycler` is then moved in the
// constructor.
engine::Actor& ModelActor(engine::Scene& scene, engine::MaterialLibrary& materials) {
  auto& actor = scene.Objects().AddNewChild<engine::Actor>();
  actor.Visible = false;
  StandUpright(actor);
  actor.MaterialLibrary = &materials;
  return actor;
}

// Returns the object it was given so that naming fits inside a member initialiser.
template <class T>
T& Named(T& object, const char* name) {
  object.Name = name;
  return object;
}

void SetUpText(engine::HUDText& text, const char* font, engine::HorizontalAlignment alignment,
               engine::VerticalLayout layout) {
  text.Font = font;
  text.Alignment = alignment;
  text.Layout = layout;
}

}  // namespace

// The references are bound in declaration order, which this list follows; moving a member's
// declaration moves its object in scene order. `Camera` is a child of `PlayerEye`, and `Logo`,
// `MenuTextFrame` and `MenuText` are children of `Menu`.
KitchenScene::KitchenScene()
    : PlayerEye(Named(Scene.Objects().AddNewChild<engine::DummyCube>(), "PlayerEye")),
      Camera(Named(PlayerEye.AddNewChild<engine::Camera>(), "Camera")),
      IntroTarget(Named(Scene.Objects().AddNewChild<engine::DummyCube>(), "IntroTarget")),
      Light(Named(Scene.Objects().AddNewChild<engine::LightSource>(), "Light")),
      Factory(Named(Scene.Objects().AddNewChild<engine::FreeForm>(), "Factory")),
      FactoryDynamicParts(Named(ModelActor(Scene, Materials), "FactoryDynamicParts")),
      Recycler(Named(ModelActor(Scene, Materials), "Recycler")),
      BreadMatrix(Named(IngredientSource(Scene, Materials), "BreadMatrix")),
      Meat0Matrix(Named(IngredientSource(Scene, Materials), "Meat0Matrix")),
      Meat1Matrix(Named(IngredientSource(Scene, Materials), "Meat1Matrix")),
      Meat2Matrix(Named(IngredientSource(Scene, Materials), "Meat2Matrix")),
      TomatoMatrix(Named(IngredientSource(Scene, Materials), "TomatoMatrix")),
      LettuceMatrix(Named(IngredientSource(Scene, Materials), "LettuceMatrix")),
      CheeseMatrix(Named(IngredientSource(Scene, Materials, {1, 0, 0}), "CheeseMatrix")),
      OnionMatrix(Named(IngredientSource(Scene, Materials), "OnionMatrix")),
      TopBreadMatrix(Named(IngredientSource(Scene, Materials), "TopBreadMatrix")),
      KetchupMatrix(Named(IngredientSource(Scene, Materials), "KetchupMatrix")),
      MustardMatrix(Named(IngredientSource(Scene, Materials), "MustardMatrix")),
      Score(Named(Scene.Objects().AddNewChild<engine::HUDText>(), "Score")),
      Score2(Named(Scene.Objects().AddNewChild<engine::HUDText>(), "Score2")),
      Menu(Named(Scene.Objects().AddNewChild<engine::DummyCube>(), "Menu")),
      Logo(Named(Menu.AddNewChild<engine::HUDSprite>(), "Logo")),
      MenuTextFrame(Named(Menu.AddNewChild<engine::HUDSprite>(), "MenuTextFrame")),
      MenuText(Named(Menu.AddNewChild<engine::HUDText>(), "MenuText")),
      ZephyrixLogo(Named(Scene.Objects().AddNewChild<engine::HUDSprite>(), "ZephyrixLogo")),
      Fade(Named(Scene.Objects().AddNewChild<engine::HUDSprite>(), "Fade")),
      Day(Named(Scene.Objects().AddNewChild<engine::HUDText>(), "Day")),
      FPS(Named(Scene.Objects().AddNewChild<engine::HUDText>(), "FPS")),
      BestScore(Named(Scene.Objects().AddNewChild<engine::HUDText>(), "BestScore")),
      InitialsPrompt(Named(Scene.Objects().AddNewChild<engine::HUDText>(), "InitialsPrompt")),
      Initials(Named(Scene.Objects().AddNewChild<engine::HUDText>(), "Initials")) {
  // The eye starts two units up, facing -Z; `Navigator` moves this object.
  PlayerEye.Position = {0, 2, 0};
  PlayerEye.SetDirection({0, 0, -1});

  Camera.DepthOfView = 1000;
  Camera.FocalLength = 50;
  Camera.SetDirection({0, 0, 1});
  Camera.SetUp({0, 1, 0});

  Light.Position = {0, 10, 0};
  Light.ConstAttenuation = 1;
  Light.Specular = engine::kColorWhite;
  Light.SpotCutOff = 180;
  Light.SpotDirection = {0, -1, 0};

  Factory.Visible = false;
  StandUpright(Factory);
  Factory.MaterialLibrary = &Materials;

  Recycler.Position = world::kRecyclerPosition;
  // Mass 1, with rotation damping only on the Y axis (0.5), so a spin of the recycler about the
  // vertical dies away.
  engine::Inertia& spin = Recycler.GetOrCreateInertia();
  spin.Mass = 1;
  spin.DampingEnabled = true;
  spin.RotationDamping = {0.0, 0.5, 0.0};

  for (engine::HUDText* text : {&Score, &Score2}) {
    text->Visible = false;
    SetUpText(*text, kFontName, engine::HorizontalAlignment::Left, engine::VerticalLayout::Top);
  }

  Menu.Visible = false;
  Logo.Material.Blending = engine::BlendingMode::Transparency;
  Logo.Material.Texture.MinFilter = engine::MinFilter::Linear;
  Logo.Material.Texture.Mode = engine::TextureMode::Replace;
  Logo.Material.Texture.Wrap = engine::TextureWrap::ClampToEdge;
  // Placed on the 640 x 480 reference screen; the logo's 536-pixel width is centred on x = 320.
  Logo.Position = {320, 80, 0};
  Logo.Width = 536;
  Logo.Height = 93;

  MenuTextFrame.Material.FrontProperties.Ambient = engine::kColorBlack;
  MenuTextFrame.Material.FrontProperties.Diffuse = {0, 0, 0, 0.7f};  // alpha 0.7
  MenuTextFrame.Material.BackProperties.Diffuse = {0.3f, 0.3f, 0.3f, 0.5f};
  MenuTextFrame.Material.Blending = engine::BlendingMode::Transparency;

  SetUpText(MenuText, kMenuFontName, engine::HorizontalAlignment::Center,
            engine::VerticalLayout::Center);
  MenuText.ModulateColor = {0.961f, 0.612f, 0.353f, 1};
  MenuText.Position = {320, 240, 0};

  ZephyrixLogo.Visible = false;
  ZephyrixLogo.Width = 280;
  ZephyrixLogo.Height = 150;

  Fade.Visible = false;
  Fade.Material.FrontProperties.Ambient = engine::kColorBlack;
  Fade.Material.FrontProperties.Diffuse = engine::kColorBlack;
  Fade.Material.Blending = engine::BlendingMode::Transparency;
  // Fade is drawn without writing depth.
  Fade.NoZWrite = true;

  Day.Visible = false;
  SetUpText(Day, kFontName, engine::HorizontalAlignment::Center, engine::VerticalLayout::Center);
  Day.ModulateColor = engine::kColorWhite;

  FPS.Visible = false;
  SetUpText(FPS, kMenuFontName, engine::HorizontalAlignment::Left, engine::VerticalLayout::Top);

  // Looking up and down is limited to plus or minus `world::kViewPitchLimit`, with +Y as the fixed
  // up.
  Navigator.MovingObject = &PlayerEye;
  Navigator.UseVirtualUp = true;
  Navigator.VirtualUp = {0, 1, 0};
  Navigator.AngleLock = true;
  Navigator.MinAngle = -world::kViewPitchLimit;
  Navigator.MaxAngle = world::kViewPitchLimit;
  // Called last because the score texts copy `MenuText`'s colour, which is only set further up.
  SetUpScoreTexts();
}

// Texts the game added to the maker's scene; all hidden until used.
void KitchenScene::SetUpScoreTexts() {
  using engine::HorizontalAlignment;
  // One alignment for each column, in order: place, initials, points, day, date.
  constexpr std::array<HorizontalAlignment, 5> kColumnAlignment = {
      HorizontalAlignment::Right, HorizontalAlignment::Left, HorizontalAlignment::Right,
      HorizontalAlignment::Right, HorizontalAlignment::Left};
  for (std::size_t i = 0; i < ScoreColumns.size(); ++i) {
    ScoreColumns[i] = &Menu.AddNewChild<engine::HUDText>();
    ScoreColumns[i]->Name = "ScoreColumn" + std::to_string(i);
    ScoreColumns[i]->Visible = false;
    SetUpText(*ScoreColumns[i], kMenuFontName, kColumnAlignment[i], engine::VerticalLayout::Center);
    // The columns take the menu text's colour at construction; a later change to `MenuText` does
    // not reach them.
    ScoreColumns[i]->ModulateColor = MenuText.ModulateColor;
  }
  BestScore.Visible = false;
  SetUpText(BestScore, kMenuFontName, HorizontalAlignment::Left, engine::VerticalLayout::Top);
  InitialsPrompt.Visible = false;
  SetUpText(InitialsPrompt, kMenuFontName, HorizontalAlignment::Center, engine::VerticalLayout::Center);
  InitialsPrompt.ModulateColor = MenuText.ModulateColor;
  Initials.Visible = false;
  SetUpText(Initials, kFontName, HorizontalAlignment::Center, engine::VerticalLayout::Center);
}

// Any earlier paths are cleared first, so calling this again leaves a single path, not two.
void BuildBeltPath(KitchenScene& kitchen) {
  engine::Movement& movement = kitchen.BeltMovement();
  movement.ClearPaths();
  // Travel moves the burgers' position and angles only; their direction and
  // up come from where they are made.
  movement.InterpolateDirectionUp = false;
  // One node for each entry of `world::BeltPathNodes()`, all at speed 2.0, each keeping the
  // entry's position and turn angle.
  engine::MovementPath& path = movement.AddPath();
  for (const world::BeltNode& belt : world::BeltPathNodes()) {
    engine::PathNode& node = path.AddNode();
    node.Position = belt.Position;
    node.TurnAngle = belt.TurnAngle;
    node.Speed = 2.0;
  }
  // The first node is wherever the buns appear.
  path.Nodes(0).Position = kitchen.BreadMatrix.Position;
  // Path 0 is made active, the one that `BeltPath()` returns.
  movement.SetActivePathIndex(0);
}

}  // namespace pp::scene
