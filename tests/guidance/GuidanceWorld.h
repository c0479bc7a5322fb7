#pragma once
// The guidance tests' world: small master data of their own beside the shipped
// templates, sprites and sounds, and a started scene controller on a game canvas.
//
// Castles 11 and 12 award name words; tutorials 200 (one page) and 300 (three pages);
// help category 0 has two pages, one of them hidden until the first clear.
#include "support/TestWorld.h"

class GuidanceWorld : public TestWorld {
 public:
  GuidanceWorld();
};
