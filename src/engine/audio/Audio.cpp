/*
 * Plays one piece of music and a list of effects through a mixer or, when none is open, counts the
 * effects down on the time given to Update. Open chooses the driver and sizes channelBusy_; while
 * that list is non-empty a mixer is open, which the volume and channel code tests before it
 * touches mixer_. Finished effects and fades only queue their callbacks in ready_, and Update runs
 * them as its last step. Close frees the bank's sounds while the mixer that made them is still
 * open.
 */
#include "engine/audio/Audio.h"

#include <SDL2/SDL.h>

#include <algorithm>

#include "engine/audio/Decibel.h"
#include "engine/audio/MixerLibrary.h"
#include "engine/audio/SoundBank.h"
#include "engine/core/Log.h"

namespace eng {

namespace {

// The number of channels at opening. FreeChannel doubles it whenever all are busy: 32, 64, 128,
// 256, then no more.
constexpr int kChannels = 32;
constexpr int kMaxChannels = 256;

bool OpenMixer(const MixerLibrary& mixer) {
  // Mix_OpenAudio returns 0 on success. The buffer of 1024 sample frames is about 23 ms at 44100
  // Hz.
  if (mixer.OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) return false;
  mixer.AllocateChannels(kChannels);
  return true;
}

// SDL does not fall back by itself when the sound card will not open.
bool OpenMixerOnDummyDriver(const MixerLibrary& mixer) {
  // SDL reads the driver hint when its audio subsystem starts, so the subsystem is shut down first
  // and Mix_OpenAudio starts it again under the new hint.
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
  const bool opened = OpenMixer(mixer);
  SDL_ResetHint(SDL_HINT_AUDIODRIVER);  // the next Open tries the sound card again
  return opened;
}

}  // namespace

Audio& Audio::Instance() {
  static Audio audio;
  return audio;
}

Audio::Audio() : bank_(std::make_unique<SoundBank>()) {}

Audio::~Audio() {
  if (driver_ != Driver::Closed) Close();
}

Audio::Driver Audio::Open(Output output) {
  // A second Open starts over: effects, music and queued callbacks are dropped, while bgmDb_ and
  // seDb_ survive and are applied again below.
  if (driver_ != Driver::Closed) Close();
  // Headless: nothing is played, so no mixer is even loaded (and no audio thread
  // waits at exit); effects are timed by the lengths in their files' headers.
  mixer_ = output == Output::Device ? MixerLibrary::Load() : nullptr;
  if (mixer_) mixer_->Init(MIX_INIT_OGG);
  bool decoder = false;
  if (mixer_ && OpenMixer(*mixer_)) {
    const char* name = SDL_GetCurrentAudioDriver();
    // The environment can make SDL choose the dummy driver at the first try
    // (SDL_AUDIODRIVER=dummy), so a successful open does not yet prove a sound card.
    driver_ = name && std::string_view(name) == "dummy" ? Driver::Dummy : Driver::Device;
    decoder = true;
  } else if (mixer_) {
    Log::Warning(std::string("sound: no sound card (") + Mix_GetError() + "); trying the dummy driver");
    decoder = OpenMixerOnDummyDriver(*mixer_);
    driver_ = decoder ? Driver::Dummy : Driver::Silent;
  } else {
    driver_ = Driver::Silent;
  }
  if (!decoder && mixer_)
    Log::Warning(std::string("sound: no audio driver opened (") + Mix_GetError() + "); silent mixer");
  // If no driver opened, the bank gets no mixer even though the library is loaded; its effects
  // then have a length but no chunk.
  bank_->SetDecoder(decoder ? mixer_ : nullptr);
  channelBusy_.assign(decoder ? kChannels : 0, false);
  // Headless output has no tap to wait for, so it counts as unlocked at once.
  unlocked_ = output == Output::Silent;
  SetGroupVolumeDb(MixerGroup::Bgm, bgmDb_);
  SetGroupVolumeDb(MixerGroup::Se, seDb_);
  return driver_;
}

void Audio::Close() {
  if (driver_ == Driver::Closed) return;
  const bool decoder = !channelBusy_.empty();
  if (decoder) {
    // Channels and music stop before the bank frees the data they are playing from.
    mixer_->HaltChannel(-1);
    mixer_->HaltMusic();
  }
  // Callbacks of running effects, queued callbacks and those waiting for a fade are all dropped
  // here, not run.
  effects_.clear();
  ready_.clear();
  music_ = {};
  bank_->Clear();
  if (decoder) mixer_->CloseAudio();
  // Pairs with Init, which ran for a loaded mixer even if no driver opened afterwards.
  if (mixer_) mixer_->Quit();
  mixer_ = nullptr;
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  channelBusy_.clear();
  driver_ = Driver::Closed;
  unlocked_ = false;
}

// The dummy driver counts too: the mixer runs its channels there as on a card, only unheard.
bool Audio::PlaysOnDevice() const {
  return unlocked_ && (driver_ == Driver::Device || driver_ == Driver::Dummy);
}

// Music asked for earlier starts now from its beginning. Effects already begun stay on their
// silent timers.
void Audio::Unlock() {
  if (unlocked_) return;
  unlocked_ = true;
  if (!music_.name.empty()) StartMusicOnDevice();
}

void Audio::SetGroupVolumeDb(MixerGroup group, float db) {
  (group == MixerGroup::Bgm ? bgmDb_ : seDb_) = db;
  if (channelBusy_.empty()) return;
  if (group == MixerGroup::Se) {
    // Channel -1 means all channels, so this also overwrites the samples of the music; the loop
    // below sets those back to the music's level.
    mixer_->Volume(-1, Decibel::ToMixerVolume(Decibel::ToGain(seDb_)));
  } else {
    ApplyMusicVolume();
  }
  // Samples of the music play on effect channels, at the music's volume.
  for (const EffectState& e : effects_)
    if (e.channel >= 0 && e.group == MixerGroup::Bgm)
      mixer_->Volume(e.channel, Decibel::ToMixerVolume(Decibel::ToGain(bgmDb_)));
}

float Audio::GroupVolumeDb(MixerGroup group) const { return group == MixerGroup::Bgm ? bgmDb_ : seDb_; }

// --- music --------------------------------------------------------------------

void Audio::ApplyMusicVolume() {
  if (channelBusy_.empty()) return;
  // The fade scales the linear gain, not the decibels: -20 dB is a gain of 0.1, and with a fade of
  // 0.5 the mixer gets 0.05 * 128 = 6.4, rounded to 6.
  mixer_->VolumeMusic(Decibel::ToMixerVolume(Decibel::ToGain(bgmDb_) * music_.fade));
}

void Audio::StartMusicOnDevice() {
  // PlayMusic and Unlock both come here, in either order; the call that finds the device unlocked
  // starts the music, and `started` keeps it from starting twice.
  if (!PlaysOnDevice() || music_.started) return;
  Mix_Music* music = bank_->GetMusic(music_.name);
  if (!music) return;
  ApplyMusicVolume();
  // Mix_PlayMusic counts plays: -1 repeats for ever, 1 plays once.
  if (mixer_->PlayMusic(music, music_.loop ? -1 : 1) != 0) {
    Log::Warning("sound: cannot play " + music_.name + ": " + Mix_GetError());
    return;
  }
  music_.started = true;
}

void Audio::PlayMusic(const std::string& name, bool loop) {
  StopMusic();
  music_.name = name;
  music_.loop = loop;
  if (driver_ != Driver::Closed) bank_->GetMusic(name);  // load now, so a missing file is reported now
  StartMusicOnDevice();
}

void Audio::StopMusic() {
  if (music_.started) mixer_->HaltMusic();
  // Whoever waits for a fade of the replaced music is not left waiting.
  for (Callback& cb : music_.onFaded) ready_.push_back(std::move(cb));
  music_ = {};
  ApplyMusicVolume();
}

void Audio::FadeOutMusic(float seconds, Callback done) {
  if (music_.name.empty()) {
    if (done) ready_.push_back(std::move(done));
    return;
  }
  if (done) music_.onFaded.push_back(std::move(done));
  // Written as a negation so that NaN also ends the fade at once, like zero or a negative time.
  // The callbacks still wait for Update.
  if (!(seconds > 0) || music_.fade <= 0) {
    music_.fade = 0;
    music_.fading = false;
    ApplyMusicVolume();
    for (Callback& cb : music_.onFaded) ready_.push_back(std::move(cb));
    music_.onFaded.clear();
    return;
  }
  // A fade during a fade goes on from the level reached.
  music_.fadeSeconds = seconds / std::max(music_.fade, 0.001f);
  // The fade is a straight line from 1 to 0, so a new one is backdated to the present level. At
  // level 0.5 with 2 seconds asked, fadeSeconds is 4 and fadeElapsed 2: 1 - 2/4 gives 0.5 again,
  // with 2 seconds left.
  music_.fadeElapsed = music_.fadeSeconds - seconds;
  music_.fading = true;
}

void Audio::UpdateFade(float deltaSeconds) {
  if (!music_.fading) return;
  music_.fadeElapsed += deltaSeconds;
  music_.fade = std::clamp(1 - music_.fadeElapsed / music_.fadeSeconds, 0.0f, 1.0f);
  ApplyMusicVolume();
  if (music_.fade > 0) return;
  music_.fading = false;
  for (Callback& cb : music_.onFaded) ready_.push_back(std::move(cb));
  music_.onFaded.clear();
}

// --- effects ------------------------------------------------------------------

int Audio::FreeChannel() {
  for (size_t i = 0; i < channelBusy_.size(); ++i)
    if (!channelBusy_[i]) return static_cast<int>(i);
  // With -1 the caller leaves the effect to its silent timer.
  if (channelBusy_.empty() || channelBusy_.size() >= kMaxChannels) return -1;
  const size_t first = channelBusy_.size();
  channelBusy_.resize(std::min<size_t>(first * 2, kMaxChannels), false);
  mixer_->AllocateChannels(static_cast<int>(channelBusy_.size()));
  // The old size is the index of the first new channel: with 32 busy the list grows to 64 and
  // channel 32 is returned.
  return static_cast<int>(first);
}

Audio::EffectHandle Audio::PlayEffect(const std::string& name, MixerGroup group) {
  EffectState state;
  state.group = group;
  state.handle = nextHandle_++;
  // Handle 0 means no effect, so the counter skips it when it wraps round.
  if (nextHandle_ == 0) nextHandle_ = 1;
  const auto effect = driver_ == Driver::Closed ? std::nullopt : bank_->GetEffect(name);
  // Without a sound `remaining` stays 0, so the next Update finishes the effect and its callback
  // still runs.
  if (effect) state.remaining = effect->seconds;
  if (effect && effect->chunk && PlaysOnDevice()) {
    const int channel = FreeChannel();
    if (channel >= 0) {
      // A channel keeps the volume of its last user, perhaps of the other group, so it is set
      // before each play.
      mixer_->Volume(channel, Decibel::ToMixerVolume(Decibel::ToGain(GroupVolumeDb(group))));
      if (mixer_->PlayChannel(channel, effect->chunk, 0) == channel) {
        state.channel = channel;
        channelBusy_[channel] = true;
      }
    }
  }
  effects_.push_back(std::move(state));
  return effects_.back().handle;
}

std::optional<MixerGroup> Audio::EffectGroup(EffectHandle handle) const {
  for (const EffectState& e : effects_)
    if (e.handle == handle && !e.stopped) return e.group;
  return std::nullopt;
}

void Audio::SetOnFinished(EffectHandle handle, Callback callback) {
  for (EffectState& e : effects_)
    if (e.handle == handle) e.onFinished = std::move(callback);
}

bool Audio::IsPlaying(EffectHandle handle) const {
  return std::any_of(effects_.begin(), effects_.end(),
                     [&](const EffectState& e) { return e.handle == handle && !e.stopped; });
}

void Audio::StopEffect(EffectHandle handle) {
  for (EffectState& e : effects_) {
    if (e.handle != handle) continue;
    if (e.channel >= 0) mixer_->HaltChannel(e.channel);
    // The entry and its busy mark stay until Update. Were the channel released here, a new effect
    // could take it, and Update would then mark it free while that one plays.
    e.stopped = true;
  }
}

void Audio::StopAllEffects() {
  for (const EffectState& e : effects_)
    if (e.channel >= 0) mixer_->HaltChannel(e.channel);
  std::fill(channelBusy_.begin(), channelBusy_.end(), false);
  effects_.clear();
}

// Not a plain query: each call takes deltaSeconds off a silent effect, so it runs once per effect
// and Update. With 0.5 s left and steps of 0.2 s, the third call returns true.
bool Audio::Finished(EffectState& e, float deltaSeconds) {
  if (e.stopped) return true;
  if (e.channel >= 0) return !mixer_->Playing(e.channel);
  e.remaining -= deltaSeconds;
  return e.remaining <= 0;
}

void Audio::Update(float deltaSeconds) {
  UpdateFade(deltaSeconds);
  for (EffectState& e : effects_) {
    if (!Finished(e, deltaSeconds)) continue;
    if (e.channel >= 0) channelBusy_[e.channel] = false;
    if (e.onFinished) ready_.push_back(std::move(e.onFinished));
    e.handle = 0;  // marks it for removal
  }
  effects_.erase(
      std::remove_if(effects_.begin(), effects_.end(), [](const EffectState& e) { return e.handle == 0; }),
      effects_.end());
  // Callbacks may start new sounds: run them from a list of their own.
  if (ready_.empty()) return;
  std::vector<Callback> run;
  // The swap leaves ready_ empty, so whatever the callbacks queue waits for the next Update
  // instead of growing the list being looped over.
  run.swap(ready_);
  for (Callback& cb : run) cb();
}

}  // namespace eng
