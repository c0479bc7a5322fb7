#pragma once
// Long-lived manager of the store purchase of the extension ("extend0"). The
// store start-up, purchase and restore come with the shop work; until then
// the scene start-up creates it in its place in the manager order and its
// Init does nothing.
#include <string_view>

#include "lib/SingletonBehaviour.h"

class MyIAPManager : public SingletonBehaviour<MyIAPManager> {
 public:
  static constexpr std::string_view kTypeName = "MyIAPManager";
};
