#pragma once
// Base of the screens that appear and disappear without a window animation of
// their own (title, map, help, prompts, the busy indicator). One instance of each
// class T at a time, reachable through T::Instance while it is on screen.
//
// T declares `static constexpr std::string_view kClassName` (its template's name).
#include "lib/Panel.h"

template <class T>
class SimpleInstance : public SingleInstancePanel<T, Panel> {};
