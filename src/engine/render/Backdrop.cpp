#include "engine/render/Backdrop.h"

#include <algorithm>

namespace eng {

namespace {

size_t CommonPrefix(const std::string& a, const std::string& b) {
  return static_cast<size_t>(std::mismatch(a.begin(), a.end(), b.begin(), b.end()).first - a.begin());
}

}  // namespace

Backdrop::Backdrop(SDL_Renderer* renderer, Uint32 pixelFormat)
    : renderer_(renderer), pixelFormat_(pixelFormat) {
  SDL_RendererInfo info;
  supported_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_TARGETTEXTURE);
}

Backdrop::~Backdrop() {
  for (Level& level : levels_) Drop(level);
}

void Backdrop::Forget() {
  for (Level& level : levels_) level.composed.clear();
}

Backdrop::Plan Backdrop::Use(const std::string& signature, const std::vector<Stop>& stops, int targetWidth,
                             int targetHeight) {
  ++frame_;
  using_ = copyFrom_ = splitInto_ = nullptr;
  if (targetWidth != width_ || targetHeight != height_) {
    for (Level& level : levels_) Drop(level);
    width_ = targetWidth;
    height_ = targetHeight;
    last_.clear();
  }
  const Stop* still = StillRun(signature, stops);
  if (!supported_) return {};
  const auto [deepest, other] = Ranked(signature, stops);
  if (!deepest.stop) restedAt_ = 0;  // a new screen, not what comes over the one that rested

  // What is composed is used while no longer run has stood over it for long enough.
  const Stop* settled = LongestWithin(stops, StillFor(SettleFrames()));
  if (deepest.stop && (!settled || deepest.stop->bytes >= settled->bytes))
    return Show(*deepest.level, *deepest.stop);
  if (!still) return {};
  // Nothing fits (the screen changed under both): the fallback is composed from scratch,
  // and the still run over it from a copy of it in the same frame.
  if (!deepest.stop) {
    const Stop& fallback = Fallback(stops, *still);
    const Plan plan = Compose(*deepest.level, signature, fallback, 0);
    if (fallback.bytes == still->bytes || plan.held == 0 || !MakeTexture(*other.level)) return plan;
    splitInto_ = other.level;
    splitPending_.assign(signature, 0, still->bytes);
    other.level->lastFits = frame_;
    return {still->nodes, 0, fallback.nodes};
  }
  // A longer run has settled over the deepest picture. The deepest is drawn on in
  // place when what it becomes has not changed for long (it is then the fallback
  // itself), or when the other picture is a fallback under it; else the deepest
  // becomes the fallback and the longer run is made from a copy of it.
  const size_t steady = StillFor(kSteadyFrames);
  if (settled->bytes <= steady || (other.stop && deepest.stop->bytes > steady))
    return Extend(*deepest.level, signature, stops, *settled, deepest.stop->nodes);
  copyFrom_ = deepest.level;
  return Extend(*other.level, signature, stops, *settled, deepest.stop->nodes);
}

const Backdrop::Stop* Backdrop::StillRun(const std::string& signature, const std::vector<Stop>& stops) {
  // What moves (a pan, a zoom) is drawn directly, as composing every frame would cost more.
  const size_t stillBytes = CommonPrefix(signature, last_);
  const bool wholeStill = stillBytes == signature.size() && stillBytes == last_.size();
  last_ = signature;
  historyNext_ = (historyNext_ + 1) % kSteadyFrames;
  stillHistory_[historyNext_] = stillBytes;
  restFrames_ = wholeStill ? restFrames_ + 1 : 0;
  if (restFrames_ >= kRestFrames) restedAt_ = frame_;
  return LongestWithin(stops, stillBytes);
}

size_t Backdrop::SettleFrames() const {
  const bool afterRest = restedAt_ > 0 && frame_ - restedAt_ <= kAfterRestFrames;
  return afterRest ? kSettleFramesAfterRest : kSettleFrames;
}

size_t Backdrop::StillFor(size_t frames) const {
  size_t bytes = stillHistory_[historyNext_];
  for (size_t back = 1; back < frames; ++back)
    bytes = std::min(bytes, stillHistory_[(historyNext_ + kSteadyFrames - back) % kSteadyFrames]);
  return bytes;
}

std::array<Backdrop::Fit, 2> Backdrop::Ranked(const std::string& signature, const std::vector<Stop>& stops) {
  std::array<Fit, 2> fits{};
  for (size_t i = 0; i < levels_.size(); ++i) {
    Level& level = levels_[i];
    fits[i] = {&level, Fitting(level, signature, stops)};
    if (fits[i].stop)
      level.lastFits = frame_;
    else if (level.texture && frame_ - level.lastFits > kDropFrames)
      Drop(level);  // not used for long: its memory goes back
  }
  const auto before = [](const Fit& a, const Fit& b) {
    if (a.stop || b.stop) return a.stop && (!b.stop || a.stop->bytes > b.stop->bytes);
    return a.level->texture && !b.level->texture;
  };
  if (before(fits[1], fits[0])) std::swap(fits[0], fits[1]);
  return fits;
}

const Backdrop::Stop* Backdrop::Fitting(const Level& level, const std::string& signature,
                                        const std::vector<Stop>& stops) const {
  const std::string& run = level.composed;
  if (run.empty() || run.size() > signature.size() || signature.compare(0, run.size(), run) != 0)
    return nullptr;
  const Stop* stop = LongestWithin(stops, run.size());
  return stop && stop->bytes == run.size() ? stop : nullptr;
}

const Backdrop::Stop* Backdrop::LongestWithin(const std::vector<Stop>& stops, size_t bytes) {
  const auto after = std::upper_bound(stops.begin(), stops.end(), bytes,
                                      [](size_t b, const Stop& stop) { return b < stop.bytes; });
  return after == stops.begin() ? nullptr : &*(after - 1);
}

const Backdrop::Stop& Backdrop::Fallback(const std::vector<Stop>& stops, const Stop& still) const {
  // The part that has not changed for a long while; on a screen just come up, what is
  // under the last dimming over the full-canvas picture (a window changes more often
  // than what it dims); else the whole still run.
  if (const Stop* steady = LongestWithin(stops, StillFor(kSteadyFrames))) return *steady;
  for (auto stop = stops.rbegin(); stop != stops.rend(); ++stop)
    if (stop->fillsCanvas && stop->bytes <= still.bytes && stop->nodes > 1) return *stop;
  return still;
}

Backdrop::Plan Backdrop::Show(Level& level, const Stop& stop) {
  using_ = &level;
  return {stop.nodes, stop.nodes};
}

Backdrop::Plan Backdrop::Compose(Level& level, const std::string& signature, const Stop& stop, size_t from) {
  if (!MakeTexture(level)) return {};
  pending_.assign(signature, 0, stop.bytes);
  level.lastFits = frame_;
  using_ = &level;
  return {stop.nodes, from};
}

Backdrop::Plan Backdrop::Extend(Level& level, const std::string& signature, const std::vector<Stop>& stops,
                                const Stop& goal, size_t from) {
  // Stops are one a node: the first `from` nodes end at stops[from - 1].
  const double area = static_cast<double>(width_) * height_;
  const double start = static_cast<double>(stops[from - 1].pixels) - (copyFrom_ ? area : 0);
  const Stop* end = &stops[from];  // at least one node more
  for (const Stop* next = end + 1; next <= &goal && (next->pixels - start) <= kComposeBudget * area; ++next)
    end = next;
  return Compose(level, signature, *end, from);
}

bool Backdrop::MakeTexture(Level& level) {
  if (level.texture) return true;
  level.texture = SDL_CreateTexture(renderer_, pixelFormat_, SDL_TEXTUREACCESS_TARGET, width_, height_);
  level.composed.clear();
  if (!level.texture) {
    supported_ = false;
    return false;
  }
  SDL_SetTextureBlendMode(level.texture, SDL_BLENDMODE_NONE);
  return true;
}

void Backdrop::Drop(Level& level) {
  if (level.texture) SDL_DestroyTexture(level.texture);
  level.texture = nullptr;
  level.composed.clear();
}

void Backdrop::BeginCompose(const PixelRect& canvas) {
  SDL_SetRenderTarget(renderer_, using_->texture);
  if (copyFrom_) Copy(*copyFrom_, canvas);
}

void Backdrop::Split(const PixelRect& canvas) {
  using_->composed = pending_;
  copyFrom_ = using_;
  using_ = splitInto_;
  pending_ = splitPending_;
  BeginCompose(canvas);
}

void Backdrop::EndCompose() {
  SDL_SetRenderTarget(renderer_, nullptr);
  using_->composed = pending_;
}

void Backdrop::Copy(const PixelRect& canvas) { Copy(*using_, canvas); }

void Backdrop::Copy(const Level& level, const PixelRect& canvas) {
  const SDL_Rect r{canvas.x, canvas.y, canvas.w, canvas.h};
  SDL_RenderCopy(renderer_, level.texture, &r, &r);
}

}  // namespace eng
