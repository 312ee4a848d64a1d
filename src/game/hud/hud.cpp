/*
 * Sets up the race screen and gives other code its access to it. Awake publishes the HUD and its
 * car and field views through static pointers, and Start then reads the tuning, lays out the menu
 * and places the camera. The car's calls go through CarView to the widgets, and the gear caption's
 * tweens are started and stopped here.
 */
#include "game/hud/hud.h"

#include "game/camera/camera_controller.h"
#include "game/core/game_manager.h"
#include "game/hud/screen_ratio.h"
#include "game/localization/localization_manager.h"
#include "game/localization/localized_lines.h"
#include "game/upgrades/upgrade_panel.h"
#include "platform/scene/camera.h"
#include "platform/scene/object.h"
#include "platform/tween/tween.h"
#include "platform/ui/ui_tweens.h"

namespace rl::game {

void HUD::Awake() {
  instance = this;
  CarHud::instance = &carView_;
  FieldScreen::main = &fieldView_;
  adHooks_.bannerObject = bannerObject;
  adHooks_.Register();
  ScreenResolutionArranger();
}

// The views are members of this HUD, so their pointers must not outlive it. Each is cleared only
// if it is still this HUD's, which spares a newer HUD that has already taken over.
void HUD::OnDestroy() {
  if (instance == this) instance = nullptr;
  if (CarHud::instance == &carView_) CarHud::instance = nullptr;
  if (FieldScreen::main == &fieldView_) FieldScreen::main = nullptr;
}

void HUD::Start() {
  // The coin counter's animation after a purchase comes with the result panels.
  if (UpgradePanel* upgrades = upgradePanel())
    upgrades->RefreshOilTotalTime = [self = Ref<HUD>(this)] {
      // The upgrade panel keeps this callback, so the Ref is tested in case the HUD has gone by
      // then.
      if (self) self->FigureOilTotalTime();
    };
  SetValues();
  SetStartStatus();
  StructureSorter();
  // Comes after SetValues, so an index set there is used; it must fit the camera's own table.
  if (CameraController* camera = ChaseCamera()) camera->offset = camera->offsetArray[static_cast<size_t>(cameraOffset)];
}

void HUD::ScreenResolutionArranger() {
  FitCanvasToScreen(canvasScaler.get());
}

GameObject* HUD::selectedGear() const {
  // Drive modes from 2 up take the M panels: mode 2 with transmission 2 gives gearArea7M. Levels
  // outside 1 to 3 get the basic panel.
  const bool m = GameManager::DriveMode >= 2;
  switch (GameManager::TransmissionUpgrade) {
    case 1:
      return (m ? gearArea6M : gearArea6).get();
    case 2:
      return (m ? gearArea7M : gearArea7).get();
    case 3:
      return (m ? gearArea8M : gearArea8).get();
    default:
      return (m ? gearAreaM : gearArea).get();
  }
}

void HUD::GearTextAnimater(bool upOrDown) {
  if (Text* caption = gearUpAndDownText.get()) PlayGearCaption(*caption, upOrDown);
}

void HUD::StopGearCaption(Text& caption) {
  KillTweens(&caption.transform());
  // Completing the beat starts its fade; a new hint shows in full instead of fading with the old one.
  KillTweens(static_cast<const Object*>(&caption));
}

void HUD::PlayGearCaption(Text& caption, bool upOrDown) {
  Transform& captionTransform = caption.transform();
  StopGearCaption(caption);
  // An earlier beat can leave the caption shrunk and transparent, so both are reset before the new
  // one. Three yoyo loops go 1 to 0.8, back to 1 and to 0.8 in 0.9 s, then the fade takes 0.2 s.
  captionTransform.localScale = Vector3(1.0f);
  caption.color = Color{1.0f, 1.0f, 1.0f, 1.0f};
  Ref<Text> fading = &caption;
  UiTweens::Scale(captionTransform, Vector3(0.8f), 0.3f).SetLoops(3, LoopType::Yoyo).OnComplete([fading] {
    if (fading) UiTweens::Fade(*fading, 0.0f, 0.2f);
  });
  caption.text = LocalizedLine(upOrDown ? LocalLine::ShiftUp : LocalLine::ShiftDown);
}

UpgradePanel* HUD::upgradePanel() const {
  return bottomUpgradePanel ? bottomUpgradePanel->GetComponent<UpgradePanel>() : nullptr;
}

CameraController* HUD::ChaseCamera() {
  // The main camera's own controller is preferred; the scene is searched only if there is no main
  // camera or it carries none.
  if (Camera* camera = Camera::main())
    if (auto* chase = camera->GetComponent<CameraController>()) return chase;
  return Object::FindObjectOfType<CameraController>();
}

void HUD::CarView::SetKmhText(std::string text) {
  if (owner_.kmhText) owner_.kmhText->text = std::move(text);
}

void HUD::CarView::SetPlayerProBar(float value) {
  if (owner_.playerProBar) owner_.playerProBar->SetValue(value);
}

}  // namespace rl::game
