#pragma once
// The game in a browser tab: the page's animation-frame callback runs one frame
// of the app, and the page may ask, through the functions this file exports, how
// long frames take and where a node is (BrowserProbe.h). Built into the browser
// build only (cmake/Web.cmake).
class App;

// Hands the app to the browser's main loop; returns at once, the page then calls
// back once per animation frame. `app` must outlive main.
void RunInBrowser(App& app);

// The app the browser drives; null before RunInBrowser.
App* BrowserApp();
