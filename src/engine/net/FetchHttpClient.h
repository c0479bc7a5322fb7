#pragma once
// HttpClient on the browser's fetch, for the browser build (its .cpp compiles to
// nothing elsewhere): the browser runs the request while the game goes on, and the
// answer is posted to the main loop like the desktop client's. A site other than
// the page's own must allow the page's origin (CORS), as Parse Server does.
#include "engine/net/HttpClient.h"

namespace eng {

class FetchHttpClient : public HttpClient {
 public:
  void Send(HttpRequest request, HttpCallback done) override;
};

}  // namespace eng
