/*
 * Opens an SDL window sized to the desktop, feeds its events to the input dispatcher and presents
 * the drawn scene. Open does the steps that can fail and hands a finished window and renderer to
 * the constructor, so an existing GameWindow has both. PollEvents turns left-button mouse events
 * into one pointer and converts their positions through ToCanvas. That conversion and its inverse,
 * ToWindow, both rely on the drawer's current viewport, so they follow the window when it is
 * resized.
 */
#include "app/GameWindow.h"

#include <algorithm>

#include "engine/audio/Audio.h"
#include "engine/input/InputDispatcher.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"

namespace {

// Down, move and up must carry the same id to belong to one gesture.
constexpr int kMouseId = 0;  // the one pointer a mouse is

// A portrait window as tall as fits comfortably on the desktop.
void InitialSize(int& width, int& height) {
  // Stands when the desktop's size cannot be read. Otherwise nine tenths of the usable height is
  // taken within 400 to 1334: 1000 gives 900, while 1600 would give 1440 and is held to 1334. The
  // width follows from the canvas's proportions.
  height = 900;
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0) height = std::clamp(usable.h * 9 / 10, 400, 1334);
  width = static_cast<int>(height * eng::Scene::kWidth / eng::Scene::kHeight);
}

}  // namespace

std::unique_ptr<GameWindow> GameWindow::Open(std::string& error) {
  // The driver hint and the GL attributes take effect only if set before the renderer and the
  // window are created.
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
  eng::Renderer::PrepareGlWindow();  // no depth buffer: software GL keeps its fast fill paths
  int width = 0, height = 0;
  InitialSize(width, height);
  SDL_Window* window = SDL_CreateWindow("トモカゼ", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                        height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return nullptr;
  }
  SDL_Renderer* renderer =
      SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!renderer) {
    error = std::string("cannot make the window's GL renderer: ") + SDL_GetError();
    // No GameWindow owns the window yet, so it is released by hand. SDL_GetError is read first,
    // before another SDL call can change its text.
    SDL_DestroyWindow(window);
    return nullptr;
  }
  // A game the player watches while it plays itself (auto-play) must not blank the screen.
  SDL_DisableScreenSaver();
  // The constructor is private, which rules out make_unique.
  return std::unique_ptr<GameWindow>(new GameWindow(window, renderer));
}

GameWindow::GameWindow(SDL_Window* window, SDL_Renderer* renderer)
    : window_(window),
      renderer_(renderer),
      drawer_(std::make_unique<eng::Renderer>(renderer, eng::Renderer::kGlPixelFormat)) {
  SDL_RendererInfo info;
  // Vsync was requested, but a driver may refuse it; the flag records what the renderer reports.
  vsync_ = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC);
}

// Teardown runs in reverse order of creation: the drawer, the renderer, then the window.
GameWindow::~GameWindow() {
  drawer_.reset();  // its textures belong to the renderer
  SDL_DestroyRenderer(renderer_);
  SDL_DestroyWindow(window_);
}

// Text input is switched only when its state differs from the focus, not on every frame. A quit
// event does not stop the loop, so the events queued behind it are still handled.
bool GameWindow::PollEvents(eng::InputDispatcher& input) {
  // The keyboard is open while a text field has the focus (on a phone it covers
  // part of the screen, so it is not left open).
  if (const bool typing = input.Focused() != nullptr; typing != (SDL_IsTextInputActive() == SDL_TRUE))
    typing ? SDL_StartTextInput() : SDL_StopTextInput();
  bool open = true;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        open = false;
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT) {
          // pressed_ marks a drag in progress: motion without it is dropped, and a release counts
          // only after a press seen here.
          pressed_ = true;
          eng::Audio::Instance().Unlock();  // sound may start once the player has touched the game
          input.PointerDown(kMouseId, ToCanvas(e.button.x, e.button.y));
        }
        break;
      case SDL_MOUSEMOTION:
        if (pressed_) input.PointerMove(kMouseId, ToCanvas(e.motion.x, e.motion.y));
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT && pressed_) {
          pressed_ = false;
          input.PointerUp(kMouseId, ToCanvas(e.button.x, e.button.y));
        }
        break;
      case SDL_TEXTINPUT:
        input.TypeText(e.text.text);
        break;
      case SDL_KEYDOWN:
        // Backspace and Enter do not arrive as SDL_TEXTINPUT, so they are passed on as control
        // characters through the same call.
        if (e.key.keysym.sym == SDLK_BACKSPACE) input.TypeText("\b");
        if (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) input.TypeText("\n");
        break;
      case SDL_MOUSEWHEEL: {
        int x = 0, y = 0;
        // The event's x and y are scroll amounts, so the pointer's position is asked for
        // separately.
        SDL_GetMouseState(&x, &y);
        input.Wheel(ToCanvas(x, y), {static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y)});
        break;
      }
      default:
        break;
    }
  }
  return open;
}

void GameWindow::Draw(const eng::Scene& scene) {
  drawer_->Draw(scene);
  SDL_RenderPresent(renderer_);
}

// Mouse positions come in window units, while the viewport works in the renderer's pixels. On a
// high-density display a window 400 wide may have a target 800 wide: sx is 2 and x 100 becomes
// pixel 200 before the canvas conversion. The max guards against dividing by a zero size.
eng::Vec2 GameWindow::ToCanvas(int x, int y) const {
  int windowW = 1, windowH = 1;
  SDL_GetWindowSize(window_, &windowW, &windowH);
  const eng::Viewport view = drawer_->CurrentViewport();
  const float sx = static_cast<float>(view.TargetWidth()) / std::max(windowW, 1);
  const float sy = static_cast<float>(view.TargetHeight()) / std::max(windowH, 1);
  return view.PixelToCanvas({x * sx, y * sy});
}

// The inverse of ToCanvas: canvas to pixel first, then pixel to window units, so pixel 200 of 800
// in a window 400 wide gives 100.
eng::Vec2 GameWindow::ToWindow(eng::Vec2 canvas) const {
  int windowW = 1, windowH = 1;
  SDL_GetWindowSize(window_, &windowW, &windowH);
  const eng::Viewport view = drawer_->CurrentViewport();
  const eng::Vec2 pixel = view.CanvasToPixel(canvas);
  return {pixel.x * windowW / std::max(view.TargetWidth(), 1),
          pixel.y * windowH / std::max(view.TargetHeight(), 1)};
}

void GameWindow::ForgetMissingPictures() { drawer_->ForgetMissingPictures(); }

void GameWindow::ForgetTexts() { drawer_->ForgetTexts(); }
