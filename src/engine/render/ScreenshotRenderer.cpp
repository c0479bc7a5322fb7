/*
 * Renders a scene into a memory surface that can be read pixel by pixel or written out as PNG. The
 * surface is made first, then the renderer that draws into it, then the drawer, and they go in the
 * opposite order. A failure on the way leaves the drawer null, which Capture and SavePng report to
 * their callers.
 */
#include "engine/render/ScreenshotRenderer.h"

#include <SDL2/SDL_image.h>

#include "engine/core/Log.h"

namespace eng {

ScreenshotRenderer::ScreenshotRenderer(int width, int height) {
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, std::max(width, 1), std::max(height, 1), 32,
                                            SDL_PIXELFORMAT_ARGB8888);
  if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
  if (!renderer_) {
    Log::Error(std::string("screenshot: cannot make a software renderer: ") + SDL_GetError());
    return;
  }
  drawer_ = std::make_unique<Renderer>(renderer_, surface_->format->format);
}

ScreenshotRenderer::~ScreenshotRenderer() {
  drawer_.reset();  // its textures belong to the renderer
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

const SDL_Surface* ScreenshotRenderer::Capture(const Scene& scene) {
  if (!drawer_) return nullptr;
  drawer_->Draw(scene);
  // SDL queues draw commands; without the flush the surface could be read before they reached its
  // pixels.
  SDL_RenderFlush(renderer_);
  return surface_;
}

bool ScreenshotRenderer::SavePng(const Scene& scene, const std::filesystem::path& path) {
  if (!Capture(scene)) return false;
  if (IMG_SavePNG(surface_, path.string().c_str()) != 0) {
    Log::Error("screenshot: cannot write " + path.string() + ": " + IMG_GetError());
    return false;
  }
  return true;
}

Color ScreenshotRenderer::PixelAt(int x, int y) const {
  if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return Color::Black();
  // Rows are pitch bytes apart, which may be more than four times the width.
  const auto* row = static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch;
  const Uint32 p = reinterpret_cast<const Uint32*>(row)[x];
  Color c;
  SDL_GetRGBA(p, surface_->format, &c.r, &c.g, &c.b, &c.a);
  return c;
}

}  // namespace eng
