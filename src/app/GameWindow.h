#pragma once
// The desktop window: a resizable SDL window with the GL renderer, the portrait
// canvas letterboxed into it. The mouse is the finger: its presses, drags and
// releases reach the input dispatcher in canvas units.
#include <SDL2/SDL.h>

#include <memory>
#include <string>

#include "engine/core/Math.h"

namespace eng {
class InputDispatcher;
class Renderer;
class Scene;
}  // namespace eng

class GameWindow {
 public:
  // Null, with a one-line reason, when no window or renderer can be made.
  static std::unique_ptr<GameWindow> Open(std::string& error);
  ~GameWindow();
  GameWindow(const GameWindow&) = delete;
  GameWindow& operator=(const GameWindow&) = delete;

  // Hands this frame's window events on (pointer events to `input`). False once
  // the player closes the window.
  bool PollEvents(eng::InputDispatcher& input);
  void Draw(const eng::Scene& scene);
  // Presents are paced by the display (vsync).
  bool IsVsynced() const { return vsync_; }
  SDL_Window* Handle() const { return window_; }
  // Canvas units -> window coordinates (CSS pixels in a browser): where a point of
  // the canvas is under the player's finger.
  eng::Vec2 ToWindow(eng::Vec2 canvas) const;
  // Pictures that were missing are looked for again (files that arrived later).
  void ForgetMissingPictures();
  // The fonts changed: every text is drawn again (the browser's fuller face).
  void ForgetTexts();

 private:
  GameWindow(SDL_Window* window, SDL_Renderer* renderer);
  // Window coordinates of the mouse -> canvas units (the renderer may have more pixels).
  eng::Vec2 ToCanvas(int x, int y) const;

  SDL_Window* window_;
  SDL_Renderer* renderer_;
  std::unique_ptr<eng::Renderer> drawer_;
  bool vsync_ = false;
  bool pressed_ = false;
};
