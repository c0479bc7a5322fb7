/*
 * Draws a scene once per frame while repainting as little as it can. FindCover walks both trees in
 * drawing order, and Collect notes the last opaque image that fills the canvas and what follows
 * it, in layerNodes_, signature_ and stops_. DrawBars and DrawBackdrop work from these lists, so
 * they must run after the search. DrawTree then walks the trees again, skips what is covered or
 * already on screen, and hands the rest to the layers or draws it directly. Whichever way a node
 * takes, its pixels come from DrawOwnGraphics.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/render/TextMeasurer.h"
#include "engine/scene/Button.h"
#include "engine/scene/Image.h"
#include "engine/scene/Mask.h"
#include "engine/scene/OpacityGroup.h"
#include "engine/scene/Text.h"

namespace eng {

namespace {

Color Multiply(Color a, Color b) {
  auto m = [](uint8_t x, uint8_t y) { return static_cast<uint8_t>((x * y + 127) / 255); };
  return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a)};
}

// The clamp keeps the result within a byte: an alpha of 0.5 turns 200 into 100, and 1.5 leaves it
// at 200.
Color WithOpacity(Color c, float alpha) {
  c.a = static_cast<uint8_t>(std::lround(std::clamp(alpha, 0.0f, 1.0f) * c.a));
  return c;
}

// Opacity multiplies down the tree: a group of 0.5 under a parent at 0.5 gives 0.25, or 0.5 if it
// ignores parent groups. A node without a group passes its parent's value on.
float GroupAlpha(const Node& node, float parentAlpha) {
  const auto* group = node.Get<OpacityGroup>();
  return group ? (group->ignoreParentGroups ? 1 : parentAlpha) * group->alpha : parentAlpha;
}

// A button tints the image on its own node only. Opacity is applied last, so passing 1 gives the
// colour without any fading.
Color ImageColor(const Node& node, const Image& image, float alpha) {
  Color color = image.color;
  if (const auto* button = node.Get<Button>()) color = Multiply(color, button->CurrentTint());
  return WithOpacity(color, alpha);
}

// Copies the raw bytes of the value, so it suits plain values only. A string would add its
// internals instead of its characters, which is why strings are appended separately.
template <class T>
void Append(std::string& out, const T& value) {
  out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

// Everything about a node that changes what it draws.
void Sign(std::string& out, const Node& node, const Affine2& world, float alpha, const Image* image,
          Color color, const Text* text) {
  // The address stands for the node's identity, so two nodes that look the same still sign
  // differently.
  Append(out, &node);
  Append(out, world);
  Append(out, node.Rect().LocalRect());
  Append(out, alpha);
  // Callers pass null for an image or text that does not show, so changes to an invisible one
  // leave the signature as it was. A new property that affects drawing has to be added here, or
  // cached pictures will not notice it change.
  if (image) {
    Append(out, color);
    Append(out, image->type);
    Append(out, image->sliceBorder);
    Append(out, image->fillMethod);
    Append(out, image->fillOrigin);
    Append(out, image->fillAmount);
    Append(out, image->preserveAspect);
    out += image->sprite;
    // The zero byte marks where the name ends, so its last characters cannot run together with the
    // bytes that follow.
    out += '\0';
  }
  if (text) {
    Append(out, text->font);
    Append(out, text->fontSize);
    Append(out, text->color);
    Append(out, text->alignment);
    Append(out, text->wrap);
    Append(out, text->japaneseLineBreak);
    Append(out, text->lineSpacing);
    Append(out, text->richText);
    Append(out, text->outlineColor);
    Append(out, text->outlineWidth);
    out += text->text;
    out += '\0';
  }
}

Rect Intersect(const Rect& a, const Rect& b) {
  const float x0 = std::max(a.Left(), b.Left()), y0 = std::max(a.Bottom(), b.Bottom());
  const float x1 = std::min(a.Right(), b.Right()), y1 = std::min(a.Top(), b.Top());
  // Rectangles that do not meet give a size of 0, never a negative one.
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// The bounding box of a local rectangle in the space `m` maps it into.
Rect RelativeBounds(const Affine2& m, const Rect& r) {
  const Vec2 corners[] = {m.Apply({r.Left(), r.Bottom()}), m.Apply({r.Right(), r.Bottom()}),
                          m.Apply({r.Left(), r.Top()}), m.Apply({r.Right(), r.Top()})};
  float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
  for (const Vec2& c : corners) {
    x0 = std::min(x0, c.x);
    x1 = std::max(x1, c.x);
    y0 = std::min(y0, c.y);
    y1 = std::max(y1, c.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

Renderer::Renderer(SDL_Renderer* target, Uint32 pixelFormat)
    : target_(target),
      out_(target),
      textures_(target),
      images_(textures_),
      texts_(target),
      backdrop_(target, pixelFormat),
      layers_(target, pixelFormat) {
  TextMeasurer::Install();
  // The software renderer cuts a scaled copy to its clip in whole texels, so a node
  // drawn again within a small place would not give the same pixels: it keeps busy
  // nodes in its pictures' bytes and draws what follows them directly, as before.
  SDL_RendererInfo info;
  // If the query fails, holes stay off as well.
  holes_ = SDL_GetRendererInfo(target_, &info) == 0 && !(info.flags & SDL_RENDERER_SOFTWARE);
}

void Renderer::DrawEverythingDirectly() {
  // Without the search for a cover, cover_ stays null: no node is skipped and the bars stay black.
  direct_ = true;
  holes_ = false;
  layers_.Disable();
}

// SDL reads these attributes when it creates a window, so this has to be called before that. Nodes
// are drawn back to front and masks are clip rectangles, so neither buffer is needed.
void Renderer::PrepareGlWindow() {
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
}

Viewport Renderer::CurrentViewport() const {
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(target_, &w, &h) != 0) return Viewport();
  return Viewport(w, h);
}

void Renderer::Draw(const Scene& scene) {
  ++frame_;
  // The window may have changed size since the last frame, and canvas_, the bounds and the clips
  // below all follow from the viewport.
  out_.SetViewport(CurrentViewport());
  SDL_RenderSetClipRect(target_, nullptr);
  SDL_SetRenderDrawColor(target_, 0, 0, 0, 255);
  SDL_RenderClear(target_);
  // Nothing spills onto the letterbox bars.
  canvas_ = out_.View().CanvasArea();
  out_.SetClip(canvas_);
  cover_ = nullptr;
  // The lists describe one frame only and hold pointers to its nodes, so they are emptied before
  // the search.
  layerNodes_.clear();
  signature_.clear();
  stops_.clear();
  collecting_ = false;
  holeArea_ = 0;
  if (!direct_) {
    // The same order as the drawing further down: a cover found in the persistent tree hides
    // everything in the scene's own tree.
    FindCover(scene.Root(), Affine2::Identity(), 1, canvas_);
    FindCover(scene.PersistentRoot(), Affine2::Identity(), 1, canvas_);
  }
  DrawBars();
  const size_t held = DrawBackdrop();
  // In drawing order, everything up to and including this node is already on screen once the
  // backdrop is copied. With nothing held it is null, and drawing starts at the cover.
  lastHidden_ = held > 0 ? layerNodes_[held - 1].node : nullptr;
  hiding_ = cover_ != nullptr;
  layers_.BeginFrame(out_.View(), textures_.Generation());
  for (const Node* root : {&scene.Root(), &scene.PersistentRoot()}) {
    Place top;
    top.clip = canvas_;
    if (layers_.Supported()) top.layer = layers_.AddRoot({root, Affine2::Identity(), 1, canvas_});
    DrawTree(*root, top);
  }
  if (layers_.Supported())
    layers_.Draw(out_, [this](QuadDrawer& out, const Layers::Item& item, const Affine2& world, float alpha) {
      DrawOwnGraphics(out, *item.node, world, alpha);
    });
  SDL_RenderSetClipRect(target_, nullptr);
  texts_.EndFrame();
  changes_.Prune(frame_);
}

// A screen of another shape than the canvas (a tall phone, a phone on its side):
// the picture that covers the canvas is drawn again into the bars, stretched from
// the canvas's middle over the whole target, so that the screen's background goes
// on to the edges while the play area keeps its layout. Without a cover the bars
// stay black.
void Renderer::DrawBars() {
  const Viewport& view = out_.View();
  // The cover is needed because its entry is read from the front of layerNodes_, which is empty
  // without one.
  if (!cover_ || (canvas_.w == view.TargetWidth() && canvas_.h == view.TargetHeight())) return;
  const Vec2 middle = view.PixelToCanvas({canvas_.x + canvas_.w / 2.0f, canvas_.y + canvas_.h / 2.0f});
  const Vec2 stretch{static_cast<float>(view.TargetWidth()) / static_cast<float>(canvas_.w),
                     static_cast<float>(view.TargetHeight()) / static_cast<float>(canvas_.h)};
  // Read from right to left: move the middle to the origin, scale, and move it back, so the middle
  // stays put. A canvas of 1080 by 1920 on a target of 1080 by 2400 is stretched by 1 and 1.25,
  // and has 240 pixels to fill above and below if centred.
  const Affine2 outward =
      Affine2::FromTrs(middle, 0, stretch) * Affine2::FromTrs({-middle.x, -middle.y}, 0, {1, 1});
  // Collect empties the list when it finds a cover and then adds that cover, so it is always
  // first.
  const LayerNode& cover = layerNodes_.front();
  const PixelRect bars[] = {
      {0, 0, view.TargetWidth(), canvas_.y},                                                        // above
      {0, canvas_.y + canvas_.h, view.TargetWidth(), view.TargetHeight() - canvas_.y - canvas_.h},  // below
      {0, 0, canvas_.x, view.TargetHeight()},                                                       // left
      {canvas_.x + canvas_.w, 0, view.TargetWidth() - canvas_.x - canvas_.w, view.TargetHeight()},  // right
  };
  for (const PixelRect& bar : bars) {
    if (bar.w <= 0 || bar.h <= 0) continue;
    out_.SetClip(bar);
    DrawOwnGraphics(out_, *cover.node, outward * cover.world, cover.alpha);
  }
  out_.SetClip(canvas_);
}

void Renderer::DrawTree(const Node& node, const Place& parent) {
  // An inactive node takes its whole subtree with it.
  if (!node.ActiveSelf()) return;
  Place place = parent;
  const Affine2 local = node.Rect().LocalMatrix();
  place.world = parent.world * local;
  place.alpha = GroupAlpha(node, parent.alpha);
  place.relative = parent.relative * local;
  // An opacity group starts a layer of its own. Positions and masks inside it count from the
  // group, so moving or fading the group leaves the signatures of its contents as they were. The
  // clip from above goes to the layer's root instead.
  if (layers_.Supported() && node.Get<OpacityGroup>()) {
    place.layer = layers_.AddRoot({&node, place.world, place.alpha, parent.clip});
    place.relative = Affine2::Identity();
    place.layerMasked = false;
    place.layerClip = Layers::kWhole;
  }
  // With a held backdrop, everything up to lastHidden_ is skipped, that node included. With none,
  // the nodes before the cover are skipped but the cover itself is drawn.
  const bool hidden = hiding_ && !(&node == cover_ && !lastHidden_);
  // Must follow the test above, which still needs hiding_ on for the last hidden node.
  if (&node == (lastHidden_ ? lastHidden_ : cover_)) hiding_ = false;

  const Mask* mask = node.Get<Mask>();
  // Before the children, so they lie over their parent.
  if ((!mask || mask->showMaskGraphic) && !hidden) Emit(node, place);
  if (node.Children().empty()) return;

  Place inside = place;
  if (mask) {
    const Rect rect = node.Rect().LocalRect();
    const PixelRect bounds = out_.Bounds(place.world, rect);
    inside.clip = Intersect(place.clip, bounds);
    // FindCover drops the same subtrees, so the node that ends the hiding is never inside one.
    if (inside.clip.w <= 0 || inside.clip.h <= 0) return;
    inside.layerClip = Intersect(place.layerClip, bounds);
    // The mask is also kept in the layer's own space, where it goes into the signatures and does
    // not change when the layer moves as a whole.
    const Rect relative = RelativeBounds(place.relative, rect);
    inside.layerMaskRect = place.layerMasked ? Intersect(place.layerMaskRect, relative) : relative;
    inside.layerMasked = true;
    // With layers nothing is drawn during the walk; the clip travels with the item instead.
    if (!layers_.Supported()) out_.SetClip(inside.clip);
  }
  for (const auto& child : node.Children()) DrawTree(*child, inside);
  // The siblings that follow are not inside this mask.
  if (mask && !layers_.Supported()) out_.SetClip(place.clip);
}

void Renderer::Emit(const Node& node, const Place& place) {
  if (!layers_.Supported()) {
    DrawOwnGraphics(out_, node, place.world, place.alpha);
    return;
  }
  // What it draws at its layer's full opacity, in its layer's space.
  const Rect local = node.Rect().LocalRect();
  const auto* image = node.Get<Image>();
  const auto* text = node.Get<Text>();
  // Taken at opacity 1, because the real one is passed with the item: a fade then does not count
  // as a change of content.
  const Color color = image ? ImageColor(node, *image, 1) : Color::Clear();
  const bool imageShows = image && color.a > 0;
  const bool textShows = text && !text->text.empty() && text->color.a > 0;
  if (!imageShows && !textShows) return;
  std::string& signature = layers_.Signature();
  // The signatures of a frame share one string, and an item keeps only the range of its own bytes.
  const size_t begin = signature.size();
  Append(signature, place.layerMasked);
  // The same node under a different mask shows different pixels, so the mask belongs to the
  // signature.
  if (place.layerMasked) Append(signature, place.layerMaskRect);
  Sign(signature, node, place.relative, 1, imageShows ? image : nullptr, color, textShows ? text : nullptr);
  PixelRect bounds;
  if (imageShows) bounds = out_.Bounds(place.world, local);
  if (textShows) bounds = Union(bounds, texts_.Bounds(out_, *text, local, place.world));
  // A pixel around: edges snap to whole pixels.
  bounds = Intersect({bounds.x - 1, bounds.y - 1, bounds.w + 2, bounds.h + 2}, place.layerClip);
  layers_.AddItem({&node, place.world, place.alpha, place.clip, place.layer, begin, signature.size(), bounds,
                   place.layerClip});
}

void Renderer::FindCover(const Node& node, const Affine2& parentWorld, float parentAlpha,
                         const PixelRect& clip) {
  if (!node.ActiveSelf()) return;
  const Affine2 world = parentWorld * node.Rect().LocalMatrix();
  const float alpha = GroupAlpha(node, parentAlpha);
  const Mask* mask = node.Get<Mask>();
  // A node with no opacity is left out, but its children are still visited: a group below may
  // ignore its parents and show.
  if ((!mask || mask->showMaskGraphic) && alpha > 0) Collect(node, world, alpha, clip);
  // The mask cuts its children even when its own graphic is not shown.
  const PixelRect childClip = mask ? Intersect(clip, out_.Bounds(world, node.Rect().LocalRect())) : clip;
  if (childClip.w <= 0 || childClip.h <= 0) return;
  for (const auto& child : node.Children()) FindCover(*child, world, alpha, childClip);
}

void Renderer::Collect(const Node& node, const Affine2& world, float alpha, const PixelRect& clip) {
  const auto* image = node.Get<Image>();
  const auto* text = node.Get<Text>();
  const bool textShows = text && !text->text.empty();
  const Color color = image ? ImageColor(node, *image, alpha) : Color::Clear();
  if (color.a == 0 && !textShows) return;  // draws nothing
  // Cut by a mask, the image could leave part of the canvas open. Text is ruled out too, so a
  // cover stretched into the bars never carries any.
  const bool fills = image && !textShows && clip == canvas_ &&
                     images_.FillsArea(out_, *image, node.Rect().LocalRect(), world, color, canvas_);
  // What was collected so far is under this image and cannot be seen, so the lists start again.
  // The last such image in drawing order wins.
  if (fills && images_.IsOpaque(*image, color)) {
    cover_ = &node;
    layerNodes_.clear();
    signature_.clear();
    stops_.clear();
    collecting_ = true;
  } else if (!collecting_) {
    // Before the first cover there is no opaque ground to build a picture on.
    return;
  }
  layerNodes_.push_back({&node, world, alpha, clip});
  // Marks where this node's bytes start, to compare them alone and to take them back for a hole.
  const size_t begin = signature_.size();
  Append(signature_, clip);
  Sign(signature_, node, world, alpha, color.a > 0 ? image : nullptr, color, textShows ? text : nullptr);
  // A node that keeps changing stays out of the pictures: only its own bytes say it is
  // there, and what covers its place is drawn again over them each frame (RepaintHoles).
  // A small one only (an icon, a label, a die): redrawing a large place (a list's rows
  // flung) from the bottom up would cost more than drawing what lies over it.
  if (holes_ && &node != cover_ && changes_.Busy(&node, std::string_view(signature_).substr(begin), frame_) &&
      SmallHole(Covers(layerNodes_.back()))) {
    // The full bytes have served the check for changes, so they give way to the address and a
    // mark. The node can then change every frame without making the held picture out of date.
    signature_.resize(begin);
    Append(signature_, &node);
    signature_ += 'h';
    layerNodes_.back().hole = true;
  }
  const PixelRect shown = Intersect(clip, out_.Bounds(world, node.Rect().LocalRect()));
  // A running total, so a stop tells how many pixels drawing everything up to it would touch.
  // Widening before the multiplication keeps large areas from overflowing an int.
  const size_t pixels = (stops_.empty() ? 0 : stops_.back().pixels) + static_cast<size_t>(shown.w) * shown.h;
  // One stop per collected node, giving the number of nodes and of signature bytes so far, so the
  // backdrop can hold any leading part of the list.
  stops_.push_back({layerNodes_.size(), signature_.size(), fills, pixels});
}

size_t Renderer::DrawBackdrop() {
  const Backdrop::Plan plan =
      backdrop_.Use(signature_, stops_, out_.View().TargetWidth(), out_.View().TargetHeight());
  if (plan.held == 0) return 0;
  if (plan.Composes()) {
    backdrop_.BeginCompose(canvas_);
    for (size_t i = plan.composeFrom; i < plan.held; ++i) {
      if (plan.split > 0 && i == plan.split) backdrop_.Split(canvas_);
      // The picture is built without the busy nodes; RepaintHoles puts them in after the copy.
      if (layerNodes_[i].hole) continue;
      out_.SetClip(layerNodes_[i].clip);  // a new target drops the clip
      DrawOwnGraphics(out_, *layerNodes_[i].node, layerNodes_[i].world, layerNodes_[i].alpha);
    }
    backdrop_.EndCompose();
    out_.SetClip(canvas_);
  }
  backdrop_.Copy(canvas_);
  // Also needed in frames that compose nothing, as the copied picture never contains the holes.
  RepaintHoles(plan.held);
  return plan.held;
}

// Accepting a place also uses up the frame's allowance, so this must be asked once per node and
// after the other conditions. On a target of 1600 by 1000 one place may take 100000 pixels and all
// together 200000: two of 90000 fit, a third does not. A refusal adds nothing, so a smaller one
// may still fit later.
bool Renderer::SmallHole(const PixelRect& covers) {
  const double target = static_cast<double>(out_.View().TargetWidth()) * out_.View().TargetHeight();
  const double area = static_cast<double>(covers.w) * covers.h;
  if (area > target / 16 || holeArea_ + area > target / 8) return false;
  holeArea_ += area;
  return true;
}

PixelRect Renderer::Covers(const LayerNode& n) {
  if (n.node == cover_) return canvas_;
  const Rect local = n.node->Rect().LocalRect();
  PixelRect r;
  // An image faded to nothing takes no place; its node may be here for its text alone.
  if (const auto* image = n.node->Get<Image>(); image && ImageColor(*n.node, *image, n.alpha).a > 0)
    r = out_.Bounds(n.world, local);
  if (const auto* text = n.node->Get<Text>()) r = Union(r, texts_.Bounds(out_, *text, local, n.world));
  // A pixel around: edges snap to whole pixels.
  return Intersect({r.x - 1, r.y - 1, r.w + 2, r.h + 2}, n.clip);
}

void Renderer::RepaintHoles(size_t held) {
  holeRects_.clear();
  for (size_t i = 0; i < held; ++i) {
    if (!layerNodes_[i].hole) continue;
    PixelRect r = Covers(layerNodes_[i]);
    if (r.w <= 0 || r.h <= 0) continue;
    // Overlapping places are drawn as one.
    for (PixelRect& other : holeRects_)
      if (Intersect(other, r).w > 0 && Intersect(other, r).h > 0) {
        // The place grows to enclose both, and the old one is emptied here and erased after the
        // loop, so the vector does not change while it is walked.
        r = Union(other, r);
        other = {};
      }
    std::erase_if(holeRects_, [](const PixelRect& p) { return p.w <= 0; });
    holeRects_.push_back(r);
  }
  if (holeRects_.empty()) return;
  // Within each place every held node there is drawn again in order, from the opaque
  // picture under them all: the same pixels as drawing them all.
  std::vector<PixelRect> covers(held);
  // Measured once per node, since several places may need the same bounds and text has to be laid
  // out for them.
  for (size_t i = 0; i < held; ++i) covers[i] = Covers(layerNodes_[i]);
  for (const PixelRect& hole : holeRects_)
    for (size_t i = 0; i < held; ++i) {
      // The first held node is the cover, which spans the canvas, so each place is painted over
      // with opaque pixels before anything translucent is blended on it.
      const PixelRect part = Intersect(covers[i], hole);
      if (part.w <= 0 || part.h <= 0) continue;
      // The node's own mask still applies, cut further to the place.
      out_.SetClip(Intersect(layerNodes_[i].clip, hole));
      DrawOwnGraphics(out_, *layerNodes_[i].node, layerNodes_[i].world, layerNodes_[i].alpha);
    }
  out_.SetClip(canvas_);
}

// The image goes first, so text on the same node lies over it. The drawer is a parameter because
// the layers pass in their own.
void Renderer::DrawOwnGraphics(QuadDrawer& out, const Node& node, const Affine2& world, float alpha) {
  if (alpha <= 0) return;
  const Rect local = node.Rect().LocalRect();
  if (const auto* image = node.Get<Image>())
    images_.Draw(out, *image, local, world, ImageColor(node, *image, alpha));
  if (const auto* text = node.Get<Text>()) texts_.Draw(out, *text, local, world, alpha);
}

}  // namespace eng
