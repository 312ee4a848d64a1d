// RaceView: what the race looks and feels like on screen beyond the chase camera. Speed lines and
// a blur towards the screen's edges grow with the speed; each shift nudges the picture for a moment;
// the place with the gap to the leader shows while racing; a rival the camera does not see gets a
// marker at the screen's edge with its name and gap. It only reads the race: the camera keeps to
// its own rules, and the nudge is a lens shift applied when the picture is drawn.
#pragma once

#include "game/race_view/race_standing.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

#include <limits>
#include <string>
#include <vector>

namespace rl::game {

class Enemy;

class RaceView : public Component {
 public:
  static inline RaceView* instance = nullptr;

  struct RivalMarker {
    Ref<RectTransform> rect;
    Ref<Text> label;
    /// Points off the screen: faces left, turned about for a rival off the right edge.
    Ref<RectTransform> arrow;
  };

  /// One opponent as the view sees it this frame.
  struct RivalView {
    std::string name;
    /// Metres the player is in front of it (negative: behind it).
    float playerAheadM = 0.0f;
    /// Its body's centre is in the camera's picture.
    bool inView = false;
  };

  // --- Widgets (editor data) ---
  /// Shown while the race runs.
  Ref<GameObject> display;
  /// Streaks towards the screen's rim, each on a fixed ray from the centre.
  std::vector<Ref<Image>> speedLines;
  /// The place ("2ND") and the gap to the leader under it.
  Ref<Text> placeText;
  Ref<Text> leaderGapText;
  /// One marker per opponent slot.
  std::vector<RivalMarker> rivalMarkers;

  // --- Feel (editor data) ---
  /// Opacity of the speed lines at full speed feel.
  float speedLinesAlpha = 0.55f;
  /// Strength of the main camera's edge blur at full speed feel (0..1).
  float edgeBlurStrength = 1.0f;
  /// Height of the shift nudge, as a share of the screen's height, and its length in seconds.
  float nudgeDepth = 0.012f;
  float nudgeSeconds = 0.22f;
  /// Gap colours: the player in front, the player behind.
  Color aheadColor = Color::White();
  Color behindColor = Color::White();

  // --- Marker layout (editor data, canvas units and shares of the screen's height) ---
  /// Space between a marker and the screen's side.
  float markerSideGap = 12.0f;
  /// The band the markers keep to: between the car and the lever, so they never cover the car.
  float markerLowest = 0.30f;
  float markerHighest = 0.42f;
  /// Centre to centre of two markers on one side.
  float markerSpacing = 106.0f;

  void Awake() override;
  void OnDestroy() override;
  void Update() override;

  // What the screen shows (read by the automation state).
  float speedFeel() const { return speedFeel_; }
  const Standing& standing() const { return standing_; }
  Vector2 nudge() const { return nudge_; }
  const std::vector<RivalView>& rivals() const { return rivalViews_; }

 private:
  void Show(bool racing);
  void SpeedLines(float feel);
  void EdgeBlurFor(float feel);
  void ShiftNudge(int gear);
  void Standings();
  void Markers(const std::vector<Enemy*>& rivals, const std::vector<EdgeMarker>& edges);
  std::vector<Enemy*> Rivals();

  float speedFeel_ = 0.0f;
  Standing standing_;
  /// The place whose line the place text holds (0: none yet).
  int shownPlace_ = 0;
  Vector2 nudge_{0.0f};
  int lastGear_ = 0;
  /// Seconds since the last shift, or past the nudge's end.
  float sinceShift_ = 1.0f;
  /// Streak travel along its ray, 0..1, advancing with the speed.
  float streakTravel_ = 0.0f;
  /// Each speed line's ray from the centre and the turn that lays the streak along it: fixed by
  /// the line's index and the number of lines, so worked out once.
  struct StreakRay {
    Vector2 direction;
    Quaternion turn;
  };
  std::vector<StreakRay> streakRays_;
  std::vector<Ref<Enemy>> rivals_;
  bool rivalsFound_ = false;
  std::vector<RivalView> rivalViews_;
  /// The language's unit of the gaps, read on the first frame of the race.
  std::string metres_;
  /// What the gap texts were last written for, so that they are rebuilt only when that changes.
  static constexpr long kNoGap = std::numeric_limits<long>::min();
  long leaderGapShown_ = kNoGap;
  struct MarkerText {
    const Enemy* rival = nullptr;
    long gapM = kNoGap;
    bool operator==(const MarkerText&) const = default;
  };
  std::vector<MarkerText> markerTexts_;
};

}  // namespace rl::game
