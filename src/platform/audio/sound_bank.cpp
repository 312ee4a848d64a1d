/*
 * Pairs each resource name with a function that synthesises its clip, and registers those
 * functions as loaders. Registration stores only the functions, so no samples are computed until a
 * loader runs. The recipes are lists of notes whose start times, sweeps and fades decide the shape
 * of the sound, and the synth mixes them; the engine loop alone has its own generator. Both public
 * functions read the same table, so the registered names and the listed names cannot drift apart.
 */
#include "platform/audio/sound_bank.h"

#include "platform/audio/synth.h"
#include "platform/scene/resources.h"

#include <functional>
#include <utility>

namespace rl {

namespace {
using synth::Note;
using synth::Wave;

// Builds the table afresh on each call and hands it over by value. A maker receives the clip's
// name as an argument, so the name is written once, as the key. To add a sound, add a row here;
// registration and the name list pick it up.
std::vector<std::pair<std::string, std::function<std::shared_ptr<AudioClip>(const std::string&)>>> Bank() {
  return {
      {"Sounds/Engine", [](const std::string& n) { return synth::EngineLoop(n, 55.0f, 1.0f); }},
      // Three start-light beeps a second apart, then the higher go tone.
      {"Sounds/Race Countdown",
       [](const std::string& n) {
         // The beeps start at 0, 1 and 2 s and last 0.25 s each, leaving 0.75 s of silence before
         // the next start. The final tone at 3 s is an octave higher (1320 against 660 Hz) and
         // ends the clip at 3.6 s. Code that times lights to this clip depends on these starts.
         std::vector<Note> notes;
         for (int i = 0; i < 3; ++i)
           notes.push_back({.start = static_cast<float>(i),
                            .duration = 0.25f,
                            .frequency = 660.0f,
                            .wave = Wave::Square,
                            .level = 0.3f});
         notes.push_back({.start = 3.0f,
                          .duration = 0.6f,
                          .frequency = 1320.0f,
                          .wave = Wave::Square,
                          .level = 0.3f,
                          .release = 0.2f});
         return synth::Render(n, notes);
       }},
      // A rising major arpeggio ending on a held chord.
      {"Sounds/Victory",
       [](const std::string& n) {
         std::vector<Note> notes;
         const float freqs[] = {523.25f, 659.25f, 783.99f, 1046.5f};
         // Starts fall at 0, 0.12, 0.24 and 0.36 s. The first three notes last 0.2 s, so each runs
         // 0.08 s into the next and the arpeggio sounds joined. The fourth is held for 0.9 s and
         // ends at 1.26 s.
         for (int i = 0; i < 4; ++i)
           notes.push_back({.start = 0.12f * static_cast<float>(i),
                            .duration = i == 3 ? 0.9f : 0.2f,
                            .frequency = freqs[i],
                            .wave = Wave::Triangle,
                            .level = 0.4f,
                            .release = 0.15f});
         // These two repeat the first two pitches, starting and ending with the held top note. At
         // half its level and with a longer fade they fill in the chord below it. Together the
         // three held notes reach at most 0.4 + 0.2 + 0.2 = 0.8 before the limiter.
         for (float f : {523.25f, 659.25f})
           notes.push_back(
               {.start = 0.36f, .duration = 0.9f, .frequency = f, .wave = Wave::Sine, .level = 0.2f, .release = 0.4f});
         return synth::Render(n, notes);
       }},
      {"Sounds/victoryPanel",
       [](const std::string& n) {
         // The first note has faded to nothing at 0.15 s, just as the second begins, so the two
         // never overlap. The clip is 0.5 s long.
         return synth::Render(n, {{.duration = 0.15f, .frequency = 784.0f, .wave = Wave::Triangle, .level = 0.4f},
                                  {.start = 0.15f,
                                   .duration = 0.35f,
                                   .frequency = 1046.5f,
                                   .wave = Wave::Triangle,
                                   .level = 0.4f,
                                   .release = 0.2f}});
       }},
      // A pop: a short noise burst over a quick downward chirp.
      {"Sounds/confetti",
       [](const std::string& n) {
         // Both notes start at 0, so they sound as one hit. The noise wave ignores its phase, so
         // its frequency of 1 does not colour the burst here or in the other recipes. The chirp
         // drops to a third of its pitch and passes about 520 Hz halfway, at 0.06 s.
         return synth::Render(n, {{.duration = 0.08f,
                                   .frequency = 1.0f,
                                   .wave = Wave::Noise,
                                   .level = 0.5f,
                                   .attack = 0.001f,
                                   .release = 0.06f},
                                  {.duration = 0.12f,
                                   .frequency = 900.0f,
                                   .endFrequency = 300.0f,
                                   .wave = Wave::Sine,
                                   .level = 0.4f,
                                   .release = 0.08f}});
       }},
      {"Sounds/confettiOLDD",
       [](const std::string& n) {
         // Rises one octave in 0.2 s, reaching about 566 Hz at the midpoint, which is also where
         // the 0.1 s fade out begins.
         return synth::Render(n, {{.duration = 0.2f,
                                   .frequency = 400.0f,
                                   .endFrequency = 800.0f,
                                   .wave = Wave::Triangle,
                                   .level = 0.4f,
                                   .release = 0.1f}});
       }},
      {"Sounds/falling",
       [](const std::string& n) {
         // Falls three octaves in 0.8 s, so the pitch halves about every 0.27 s. Halfway through
         // it is near 311 Hz rather than the 495 Hz of a straight line, which keeps the fall
         // sounding even.
         return synth::Render(n, {{.duration = 0.8f,
                                   .frequency = 880.0f,
                                   .endFrequency = 110.0f,
                                   .wave = Wave::Triangle,
                                   .level = 0.4f,
                                   .release = 0.2f}});
       }},
      {"Sounds/switch",
       [](const std::string& n) {
         // The noise ends at 0.03 s, exactly where the square tone starts, so this is a click
         // followed by a beep rather than a mixture. The whole clip lasts 0.07 s.
         return synth::Render(n, {{.duration = 0.03f,
                                   .frequency = 1.0f,
                                   .wave = Wave::Noise,
                                   .level = 0.4f,
                                   .attack = 0.001f,
                                   .release = 0.02f},
                                  {.start = 0.03f,
                                   .duration = 0.04f,
                                   .frequency = 2000.0f,
                                   .wave = Wave::Square,
                                   .level = 0.2f,
                                   .release = 0.03f}});
       }},
      {"Sounds/tick",
       [](const std::string& n) {
         // The 0.001 s attack is about 22 samples, quick enough to sound like a click. With the
         // 0.02 s release, only 0.004 s of the 0.025 s is at full level. The default fades would
         // add up to more than the whole note and keep it from reaching its level.
         return synth::Render(n, {{.duration = 0.025f,
                                   .frequency = 3000.0f,
                                   .wave = Wave::Sine,
                                   .level = 0.5f,
                                   .attack = 0.001f,
                                   .release = 0.02f}});
       }},
      // The race's own effects sit under the engine: lower peaks and far less energy than its loop.
      // A gear dropping in: a dull knock with a short metallic edge.
      {"Sounds/shiftClunk",
       [](const std::string& n) {
         // The noise is gone after 0.03 s, while the sine goes on to 0.12 s and drops an octave.
         // The edge is therefore heard only at the very start. The two levels add up to at most
         // 0.25.
         return synth::Render(n, {{.duration = 0.03f,
                                   .frequency = 1.0f,
                                   .wave = Wave::Noise,
                                   .level = 0.1f,
                                   .attack = 0.001f,
                                   .release = 0.025f},
                                  {.duration = 0.12f,
                                   .frequency = 140.0f,
                                   .endFrequency = 70.0f,
                                   .wave = Wave::Sine,
                                   .level = 0.15f,
                                   .attack = 0.002f,
                                   .release = 0.08f}});
       }},
      // Two alternating warning beeps, urgent but thin so the engine stays in front.
      {"Sounds/overRev",
       [](const std::string& n) {
         // Notes start every 0.13 s and last 0.1 s, so 0.03 s of silence separates them. Even
         // steps take the higher pitch, giving high, low, high, low, and the clip ends at 0.49 s.
         std::vector<Note> notes;
         for (int i = 0; i < 4; ++i)
           notes.push_back({.start = 0.13f * static_cast<float>(i),
                            .duration = 0.1f,
                            .frequency = i % 2 == 0 ? 1480.0f : 1175.0f,
                            .wave = Wave::Square,
                            .level = 0.08f,
                            .release = 0.02f});
         return synth::Render(n, notes);
       }},
      // The engine letting go: a bang dying into a long rumble.
      {"Sounds/engineBlown",
       [](const std::string& n) {
         // The 0.002 s attacks make the bang. Noise starts fading at 0.2 s and the sine at 0.4 s,
         // so the noise dies first and the last 0.2 s of the 1.4 s clip is the low tone alone.
         return synth::Render(n, {{.duration = 1.2f,
                                   .frequency = 1.0f,
                                   .wave = Wave::Noise,
                                   .level = 0.12f,
                                   .attack = 0.002f,
                                   .release = 1.0f},
                                  {.duration = 1.4f,
                                   .frequency = 90.0f,
                                   .endFrequency = 30.0f,
                                   .wave = Wave::Sine,
                                   .level = 0.14f,
                                   .attack = 0.002f,
                                   .release = 1.0f}});
       }},
      // The engine choking: a falling growl broken by two coughs.
      {"Sounds/stall",
       [](const std::string& n) {
         // The coughs start at 0.05 and 0.3 s, and the second is quieter. The growl begins its
         // 0.35 s fade at 0.35 s, just as the second cough ends, so both coughs are heard against
         // it at full level.
         return synth::Render(n, {{.duration = 0.7f,
                                   .frequency = 75.0f,
                                   .endFrequency = 28.0f,
                                   .wave = Wave::Saw,
                                   .level = 0.12f,
                                   .release = 0.35f},
                                  {.start = 0.05f,
                                   .duration = 0.05f,
                                   .frequency = 1.0f,
                                   .wave = Wave::Noise,
                                   .level = 0.1f,
                                   .release = 0.04f},
                                  {.start = 0.3f,
                                   .duration = 0.05f,
                                   .frequency = 1.0f,
                                   .wave = Wave::Noise,
                                   .level = 0.08f,
                                   .release = 0.04f}});
       }},
      // The bottle opening: a hiss that swells with a rising whine.
      {"Sounds/nitro",
       [](const std::string& n) {
         // The slow attacks make the swell: noise is full at 0.15 s and the whine at 0.2 s. Both
         // begin fading at 0.6 s. The whine triples in pitch over the second, passing about 381 Hz
         // halfway.
         return synth::Render(n, {{.duration = 1.0f,
                                   .frequency = 1.0f,
                                   .wave = Wave::Noise,
                                   .level = 0.12f,
                                   .attack = 0.15f,
                                   .release = 0.4f},
                                  {.duration = 1.0f,
                                   .frequency = 220.0f,
                                   .endFrequency = 660.0f,
                                   .wave = Wave::Saw,
                                   .level = 0.07f,
                                   .attack = 0.2f,
                                   .release = 0.4f}});
       }},
      // Rubber breaking loose at the launch: a high wavering squeal over road noise.
      {"Sounds/tyreSqueal",
       [](const std::string& n) {
         // Both notes share the same length, attack and release, so they rise and fade as one
         // sound, with the fade taking the second half.
         return synth::Render(n, {{.duration = 0.6f,
                                   .frequency = 1900.0f,
                                   .endFrequency = 1500.0f,
                                   .wave = Wave::Triangle,
                                   .level = 0.08f,
                                   .attack = 0.03f,
                                   .release = 0.3f},
                                  {.duration = 0.6f,
                                   .frequency = 1.0f,
                                   .wave = Wave::Noise,
                                   .level = 0.06f,
                                   .attack = 0.03f,
                                   .release = 0.3f}});
       }},
      // One step of the coin counter: a bright, short ping.
      {"Sounds/coinTick",
       [](const std::string& n) {
         // The upper tone is about one and a half times the lower, a musical fifth. It is quieter
         // and stops 0.02 s earlier, so the brightness goes first and the lower tone finishes the
         // ping.
         return synth::Render(n, {{.duration = 0.07f,
                                   .frequency = 2637.0f,
                                   .wave = Wave::Sine,
                                   .level = 0.14f,
                                   .attack = 0.001f,
                                   .release = 0.05f},
                                  {.duration = 0.05f,
                                   .frequency = 3951.0f,
                                   .wave = Wave::Sine,
                                   .level = 0.06f,
                                   .attack = 0.001f,
                                   .release = 0.04f}});
       }},
      {"Sounds/click",
       [](const std::string& n) {
         // The noise holds full level for only 0.001 s between its fades. The triangle tone
         // carries on to 0.06 s and gives the click a pitch.
         return synth::Render(n, {{.duration = 0.012f,
                                   .frequency = 1.0f,
                                   .wave = Wave::Noise,
                                   .level = 0.15f,
                                   .attack = 0.001f,
                                   .release = 0.01f},
                                  {.duration = 0.06f,
                                   .frequency = 1250.0f,
                                   .endFrequency = 900.0f,
                                   .wave = Wave::Triangle,
                                   .level = 0.12f,
                                   .attack = 0.001f,
                                   .release = 0.05f}});
       }},
      // Lub-dub: the slow-motion finish's tension.
      {"Sounds/heartbeat",
       [](const std::string& n) {
         // The first beat ends at 0.13 s and the second starts at 0.2 s, leaving a 0.07 s gap. The
         // second is lower and quieter, and the clip ends at 0.35 s with no rest after it, so the
         // pause between heartbeats must come from whoever plays it.
         return synth::Render(n, {{.duration = 0.13f,
                                   .frequency = 62.0f,
                                   .endFrequency = 45.0f,
                                   .wave = Wave::Sine,
                                   .level = 0.2f,
                                   .attack = 0.008f,
                                   .release = 0.1f},
                                  {.start = 0.2f,
                                   .duration = 0.15f,
                                   .frequency = 55.0f,
                                   .endFrequency = 40.0f,
                                   .wave = Wave::Sine,
                                   .level = 0.14f,
                                   .attack = 0.008f,
                                   .release = 0.12f}});
       }},
  };
}
}  // namespace

void RegisterSoundBank() {
  // The loader captures copies of the name and the maker. The table is a temporary that dies with
  // this loop, so references would dangle by the time a clip is first loaded.
  for (auto& [name, make] : Bank()) {
    Resources::RegisterLoader<AudioClip>(name, [name, make] { return make(name); });
  }
}

// Lists the names in table order without running any maker, so it costs no synthesis and works
// before registration.
std::vector<std::string> SoundBankNames() {
  std::vector<std::string> names;
  for (auto& [name, make] : Bank()) names.push_back(name);
  return names;
}

}  // namespace rl
