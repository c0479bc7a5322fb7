#pragma once
// What the headless driver needs from the program it drives. The app implements it
// (its RunFrame is the same frame the window runs, minus the drawing), and so can a
// test that builds a scene of its own.
#include <string>

namespace eng {

class InputDispatcher;
class Scene;

class HeadlessHost {
 public:
  virtual ~HeadlessHost() = default;

  virtual Scene& GetScene() = 0;
  virtual InputDispatcher& GetInput() = 0;
  // One frame of the engine's frame order (clocks, input, updates, routines,
  // tweens, destruction), drawing nothing.
  virtual void RunFrame(double realDelta) = 0;
  // Draws the current frame with the software renderer into a PNG file; false
  // (with the reason in the log) when it cannot be written.
  virtual bool SaveScreenshot(const std::string& file) = 0;
};

}  // namespace eng
