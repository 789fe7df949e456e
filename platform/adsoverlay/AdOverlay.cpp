/*
 * Puts a simulated network's video on screen and passes the viewer's choice back. OnUpdate polls
 * the networks each frame, opens the panel when one starts showing and then runs the countdown.
 * Both buttons, and a show that ends by other means, lead to Finish, which reports the outcome,
 * restores the sound and hides the panel.
 */
#include "platform/adsoverlay/AdOverlay.h"

#include <cmath>
#include <string>

#include "platform/ads/SimulatedAdNetworks.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"

namespace engine {
namespace {

SceneObject& Widget(SceneObject& parent, const char* name, Vec2 anchorMin, Vec2 anchorMax, Vec2 size, Vec2 position) {
  SceneObject& o = parent.engine().CreateObject(name, &parent);
  UiRect* r = o.AddComponent<UiRect>();
  r->anchorMin = anchorMin;
  r->anchorMax = anchorMax;
  r->sizeDelta = size;
  r->anchoredPosition = position;
  return o;
}

Text& Label(SceneObject& parent, const char* name, const std::string& text, int size, Vec2 anchorMin = {0, 0},
            Vec2 anchorMax = {1, 1}, Vec2 box = {0, 0}, Vec2 position = {0, 0}) {
  SceneObject& o = Widget(parent, name, anchorMin, anchorMax, box, position);
  Text* t = o.AddComponent<Text>();
  t->text = text;
  t->fontSize = size;
  t->alignment = TextAlignment::MiddleCenter;
  // The caption must not take the clicks meant for the button it lies on.
  t->raycastTarget = false;
  return *t;
}

Button& MakeButton(SceneObject& parent, const char* name, const char* caption, Vec2 anchor, Vec2 position, Color colour) {
  SceneObject& o = Widget(parent, name, anchor, anchor, {180, 56}, position);
  Image* img = o.AddComponent<Image>();
  img->color = colour;
  Button* b = o.AddComponent<Button>();
  b->targetGraphic = img;
  Label(o, "Label", caption, 24);
  return *b;
}

}  // namespace

ENGINE_DEFINE_COMPONENT(AdOverlay, Behaviour)

void AdOverlay::Reflect(TypeBuilder<AdOverlay>& t) {
  t.Field("panel", &AdOverlay::panel)
      .Field("countdownText", &AdOverlay::countdownText)
      .Field("titleText", &AdOverlay::titleText)
      .Field("skipButton", &AdOverlay::skipButton)
      .Field("closeButton", &AdOverlay::closeButton);
  t.Op("Close", &AdOverlay::Close).Op("Skip", &AdOverlay::Skip);
}

// Call this once: a second overlay would open for the same video and could save the already muted
// volume as the one to restore.
AdOverlay& AdOverlay::Create(Engine& engine) {
  SceneObject& root = engine.CreateObjectIn(engine.scenes().KeptScene(), "AdOverlay", nullptr);
  AdOverlay& overlay = *root.AddComponent<AdOverlay>();
  overlay.Build();
  return overlay;
}

void AdOverlay::Build() {
  SceneObject& root = gameObject();
  Canvas* canvas = root.AddComponent<Canvas>();
  canvas->sortOrder = 1000;  // over every screen, and first to take the clicks
  canvas->referenceResolution = {1280, 720};
  canvas->matchWidthOrHeight = 0.5f;
  root.AddComponent<UiRect>();

  SceneObject& cover = Widget(root, "Video", {0, 0}, {1, 1}, {0, 0}, {0, 0});
  cover.AddComponent<Image>()->color = Color{0.04f, 0.05f, 0.08f, 1};
  panel = &cover;
  SceneObject& frame = Widget(cover, "Picture", {0.5f, 0.5f}, {0.5f, 0.5f}, {760, 400}, {0, 20});
  Image* picture = frame.AddComponent<Image>();
  picture->color = Color{0.16f, 0.32f, 0.22f, 1};
  picture->raycastTarget = false;
  titleText = &Label(frame, "Title", "", 40, {0, 0.55f}, {1, 0.9f});
  countdownText = &Label(frame, "Countdown", "", 30, {0, 0.1f}, {1, 0.45f});
  Label(cover, "Caption", "Advertisement", 22, {0, 1}, {1, 1}, {0, 50}, {0, -40});

  Button& close = MakeButton(cover, "CloseButton", "Close", {1, 1}, {-110, -50}, Color{0.55f, 0.12f, 0.1f, 1});
  close.hotkey = "pause";  // Escape closes it, as the pause key would leave a panel
  close.AddListener([this] { Close(); });
  closeButton = &close;
  Button& skip = MakeButton(cover, "SkipButton", "Skip", {1, 0}, {-110, 60}, Color{0.3f, 0.3f, 0.34f, 1});
  skip.AddListener([this] { Skip(); });
  skipButton = &skip.gameObject();
  // Only the cover is switched off, not the root, because OnUpdate has to keep running there to
  // notice the next show.
  cover.SetActive(false);
}

void AdOverlay::OnUpdate() {
  // Looked up afresh each frame, so the networks may come after the overlay or go before it.
  // Missing networks count as nothing showing, which also closes an open panel.
  SimulatedAdNetworks* ads = SimulatedAdNetworks::Of(gameObject().engine());
  SimulatedAdNetworks::Showing showing = ads ? ads->showing() : SimulatedAdNetworks::Showing::None;
  if (!shown_) {
    if (showing != SimulatedAdNetworks::Showing::None) Open(showing == SimulatedAdNetworks::Showing::VideoNetwork);
    return;
  }
  // The show ended without the buttons, for instance through a script's EndVideo(). Finish then
  // only tidies up, since EndShowing() does nothing when no show is in progress.
  if (showing == SimulatedAdNetworks::Showing::None) return Finish(false);
  if (left_ > 0) {
    left_ -= Time::unscaledDeltaTime();
    if (left_ <= 0) {
      // With nothing left this block stops running, so the text below stays, and Close() from now
      // on counts as watched to the end.
      left_ = 0;
      if (countdownText) countdownText->text = "Reward earned. Close the video.";
    } else if (countdownText) {
      // Rounded up, so 4.2 s left reads as 5 and the text does not reach 0 while time remains.
      countdownText->text = "Reward in " + std::to_string(static_cast<int>(std::ceil(left_))) + " s";
    }
  }
}

void AdOverlay::Open(bool secondNetwork) {
  shown_ = true;
  left_ = kVideoSeconds;
  // Must be read before the mute on the next line, or Finish would restore silence.
  volumeBefore_ = AudioListener::volume();
  AudioListener::SetVolume(0);
  if (titleText) titleText->text = secondNetwork ? "Sponsored Video" : "Rewarded Video";
  if (countdownText) countdownText->text = "Reward in " + std::to_string(static_cast<int>(kVideoSeconds)) + " s";
  // Set at every opening, because the same panel serves both networks and only the second one
  // offers Skip.
  if (skipButton) skipButton->SetActive(secondNetwork);
  if (panel) panel->SetActive(true);
}

// Closing 3 s into the 5 s video leaves left_ at 2 and reports it as left early; after the
// countdown it reports a full watch. left_ is also 0 before the first video, but Finish ignores
// the call then.
void AdOverlay::Close() { Finish(left_ <= 0); }

// Counts as left early even when the countdown has already run out.
void AdOverlay::Skip() { Finish(false); }

void AdOverlay::Finish(bool watchedToTheEnd) {
  if (!shown_) return;
  // Cleared before the network is told, so a repeated or nested call returns at once and the show
  // is ended and the volume restored only once.
  shown_ = false;
  if (SimulatedAdNetworks* ads = SimulatedAdNetworks::Of(gameObject().engine())) ads->EndShowing(watchedToTheEnd);
  AudioListener::SetVolume(volumeBefore_);
  if (panel) panel->SetActive(false);
}

}  // namespace engine
