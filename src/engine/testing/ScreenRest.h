#pragma once
// When a screen has finished appearing: nothing set to change it by itself is still
// pending. No live tween has a node of it as its target (a move, a fade, a count, a
// delayed call), no routine that one of its nodes owns waits on the clocks (a timer,
// the next frame, a tween: the screen is mid-sequence), and the input gate is open.
// What it waits on then is the player (a tap, a window closing) or another screen.
//
// A wait that ends in a frame (a tween done, a callback come) lets its routine go on
// only in the next one, so a screen is at rest once this holds on two frames in a row
// (RestWatch); IsAtRest alone is the check of one frame.
//
// A screen that loops or runs on a timer of its own (a pulsing icon, a hint balloon
// that closes itself) never rests this way; callers that must show it anyway give it
// a time limit. Pictures taken at rest are the same at every frame rate.
namespace eng {

class Node;

bool IsAtRest(const Node& screen);

// Follows one screen frame by frame.
class RestWatch {
 public:
  // Call once per frame, after it has run: true once the screen was at rest on this
  // frame and on the one before.
  bool Update(const Node& screen);

 private:
  int framesAtRest_ = 0;
};

}  // namespace eng
