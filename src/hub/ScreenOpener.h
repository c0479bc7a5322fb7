#pragma once
// How one screen opens another, or tells it something, without including it: the
// request is a small type of its own (ScreenRequests.h) and the screen that takes
// it registers its handler for that type once, at start-up (the app does it), so
// the screen libraries link one way. A handler answers whether its screen was
// there to take the request; a request no screen registered for answers false.
#include <functional>
#include <typeindex>
#include <unordered_map>

class ScreenOpener {
 public:
  template <class Request>
  void Register(std::function<bool(const Request&)> handler) {
    handlers_[std::type_index(typeid(Request))] = [handler = std::move(handler)](const void* request) {
      return handler(*static_cast<const Request*>(request));
    };
  }

  template <class Request>
  bool Open(const Request& request) const {
    const auto it = handlers_.find(std::type_index(typeid(Request)));
    return it != handlers_.end() && it->second(&request);
  }

 private:
  std::unordered_map<std::type_index, std::function<bool(const void*)>> handlers_;
};
