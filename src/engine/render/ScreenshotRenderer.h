#pragma once
// Draws the scene with SDL's software renderer onto a surface and saves it as PNG.
// Its pictures are the same byte for byte run to run, so tests compare and probe
// them. Headless runs draw nothing except when a screenshot is asked for.
#include <SDL2/SDL.h>

#include <filesystem>
#include <memory>

#include "engine/render/Renderer.h"

namespace eng {

class ScreenshotRenderer {
 public:
  explicit ScreenshotRenderer(int width = 750, int height = 1334);
  ~ScreenshotRenderer();
  ScreenshotRenderer(const ScreenshotRenderer&) = delete;
  ScreenshotRenderer& operator=(const ScreenshotRenderer&) = delete;

  bool IsReady() const { return drawer_ != nullptr; }
  // Draws the scene as it is now; the picture stays in Surface() until the next capture.
  // Null when the renderer could not be made.
  const SDL_Surface* Capture(const Scene& scene);
  // Captures and writes a PNG; false (logged) when it cannot.
  bool SavePng(const Scene& scene, const std::filesystem::path& path);
  const SDL_Surface* Surface() const { return surface_; }
  Renderer& Drawer() { return *drawer_; }
  // The pixel at (x, y), top-left origin; opaque black outside the picture.
  Color PixelAt(int x, int y) const;

 private:
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<Renderer> drawer_;
};

}  // namespace eng
