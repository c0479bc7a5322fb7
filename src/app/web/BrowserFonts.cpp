#include "app/web/BrowserFonts.h"

#include <emscripten.h>

#include "app/App.h"
#include "app/GameWindow.h"
#include "app/web/BrowserLoop.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/render/FontLibrary.h"

namespace {

// Where the page puts the faces (web/index.html, scripts/build-web.sh).
constexpr const char* kShippedRegular = "/fonts/regular.otf";
constexpr const char* kFullerRegular = "/fonts/full/regular.otf";

}  // namespace

void FetchFullerFontOnFirstNeed() {
  // A deployment that names its own regular face keeps it.
  if (eng::Settings::Get("font_regular") != kShippedRegular) return;
  eng::FontLibrary::Instance().SetMissingGlyphHandler([] {
    eng::Log::Info("font: a character the shipped faces lack; fetching the fuller face");
    EM_ASM({
      if (Module.needFullerFont) Module.needFullerFont();
    });
  });
}

// The page has the fuller face in place: it becomes the regular face, and every
// text is laid out and drawn again.
extern "C" EMSCRIPTEN_KEEPALIVE void tomokaze_fonts_arrived() {
  eng::Settings::SetOverride("font_regular", kFullerRegular);
  eng::FontLibrary::Instance().Clear();
  if (App* app = BrowserApp(); app && app->Window()) app->Window()->ForgetTexts();
}
