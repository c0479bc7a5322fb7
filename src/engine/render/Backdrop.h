#pragma once
// The bottom of a frame kept as pictures. From the last image that paints the whole
// canvas opaquely, the nodes that stand still (the map, its region overlay, its castles,
// the dimming under a window, the window itself) are composed into a texture the size
// of the target and copied unscaled while they stay as they are. A still screen then
// pays one plain copy for them instead of several scaled, blended layers, on GL and on
// the software renderer alike; the pixels are the same either way, as the first layer
// is opaque.
//
// The renderer describes what each node draws as bytes (its signature); a picture
// holds a run of nodes from the full-canvas image on, and fits a frame whose signature
// starts with the run's. Two pictures are kept: a fallback holding what has not moved
// for a long while (the siege's map and the top of its window), and over it the
// longer run that has stood for a few frames. When a node in the longer run changes
// (a count, a die), the frame copies the fallback and draws the rest directly; the
// longer run is then made again from a copy of the fallback, so only the nodes above
// it are drawn again, never the whole map; a long one over a few frames, so that no
// frame pays much more than a screen and a half of drawing into the pictures.
#include <SDL2/SDL.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/Viewport.h"

namespace eng {

class Backdrop {
 public:
  // Where a run may end: after `nodes` drawing nodes, `bytes` of the signature;
  // `fillsCanvas` when the last of them covers the whole canvas (the dimming under a
  // window); `pixels` the area they cover, added up (what drawing them costs).
  struct Stop {
    size_t nodes = 0;
    size_t bytes = 0;
    bool fillsCanvas = false;
    size_t pixels = 0;
  };
  // This frame's use: the first `held` drawing nodes come from a picture (0: none);
  // nodes from `composeFrom` up to `held` are drawn into it first. With a `split`, the
  // nodes up to it go into the fallback, and the picture is made from a copy of that.
  struct Plan {
    size_t held = 0;
    size_t composeFrom = 0;
    size_t split = 0;
    bool Composes() const { return composeFrom < held; }
  };

  // The pictures are textures in `pixelFormat`, the target's own (see Renderer).
  Backdrop(SDL_Renderer* renderer, Uint32 pixelFormat);
  ~Backdrop();
  Backdrop(const Backdrop&) = delete;
  Backdrop& operator=(const Backdrop&) = delete;

  // Called every frame with this frame's signature and stops.
  Plan Use(const std::string& signature, const std::vector<Stop>& stops, int targetWidth, int targetHeight);
  // What the pictures hold is drawn again on their next use (a picture they lacked has arrived).
  void Forget();
  // Drawing goes into this frame's picture until EndCompose() (after the picture it is
  // made from has been copied into it).
  void BeginCompose(const PixelRect& canvas);
  // At the plan's split: the fallback is done, drawing goes on into a copy of it.
  void Split(const PixelRect& canvas);
  void EndCompose();
  // Copies this frame's picture into the canvas area of the target.
  void Copy(const PixelRect& canvas);

 private:
  struct Level {
    SDL_Texture* texture = nullptr;
    std::string composed;   // the signature of what the texture holds
    uint64_t lastFits = 0;  // the last frame it fitted
  };
  // A level and the stop it ends on in this frame (null when it does not fit).
  struct Fit {
    Level* level;
    const Stop* stop;
  };
  // The longest run that stood still since last frame, or null; kept in the history.
  const Stop* StillRun(const std::string& signature, const std::vector<Stop>& stops);
  // Both levels, the deepest fitting one first; with none fitting, one with a texture.
  std::array<Fit, 2> Ranked(const std::string& signature, const std::vector<Stop>& stops);
  const Stop* Fitting(const Level& level, const std::string& signature, const std::vector<Stop>& stops) const;
  // The longest stop within `bytes`, or null.
  static const Stop* LongestWithin(const std::vector<Stop>& stops, size_t bytes);
  // How many frames a longer run must stand before it is composed.
  size_t SettleFrames() const;
  // The part of the signature that has not changed for the last `frames` frames.
  size_t StillFor(size_t frames) const;
  // What a picture composed from scratch holds of the still run.
  const Stop& Fallback(const std::vector<Stop>& stops, const Stop& still) const;
  Plan Show(Level& level, const Stop& stop);
  // Makes `level` hold the run up to `stop`, drawing the nodes from `from` on into it.
  Plan Compose(Level& level, const std::string& signature, const Stop& stop, size_t from);
  // Makes `level` hold more of the run up to `goal` than its first `from` nodes, as much
  // as kComposeBudget allows (the rest on the next frames).
  Plan Extend(Level& level, const std::string& signature, const std::vector<Stop>& stops, const Stop& goal,
              size_t from);
  void Copy(const Level& level, const PixelRect& canvas);
  bool MakeTexture(Level& level);
  void Drop(Level& level);

  SDL_Renderer* renderer_;
  Uint32 pixelFormat_;
  int width_ = 0, height_ = 0;
  bool supported_ = false;
  uint64_t frame_ = 0;
  std::string last_;  // last frame's signature
  std::array<Level, 2> levels_;
  Level* using_ = nullptr;      // the level copied this frame
  Level* copyFrom_ = nullptr;   // copied into using_ before composing
  std::string pending_;         // what using_ will hold once composed
  Level* splitInto_ = nullptr;  // the picture drawing goes on in after the split
  std::string splitPending_;    // and what it will hold
  // A longer still run is composed once it has stood for kSettleFrames: a screen where
  // something keeps coming and going would otherwise compose again and again.
  static constexpr size_t kSettleFrames = 8;
  // What comes within kAfterRestFrames of the screen having rested for kRestFrames (a
  // window opened on the clear screen) stays a while: it settles after two frames.
  // Where something keeps coming and going the screen never rests that long.
  static constexpr size_t kRestFrames = 120;
  static constexpr uint64_t kAfterRestFrames = 120;
  static constexpr size_t kSettleFramesAfterRest = 2;
  size_t restFrames_ = 0;  // frames in a row that nothing changed in
  uint64_t restedAt_ = 0;  // the last frame that had rested for kRestFrames
  // How far back the fallback looks for what has not changed (about four seconds).
  static constexpr size_t kSteadyFrames = 240;
  std::array<size_t, kSteadyFrames> stillHistory_{};  // each frame's still bytes
  size_t historyNext_ = 0;
  // What a frame draws into pictures on top of its own drawing, in target areas: a
  // long run over the fallback is composed over a few frames rather than in one.
  static constexpr double kComposeBudget = 1.5;
  // A picture that has not fitted a frame for this long is dropped.
  static constexpr uint64_t kDropFrames = 300;
};

}  // namespace eng
