#pragma once
// The browser build's fonts: the page ships faces cut to the characters the game
// itself shows; the first time a text holds one they lack (another player's name),
// the page fetches a fuller regular face (fonts.js), and once it is in, every text
// is drawn again with it. Until then, and for what even it lacks, the faces'
// missing-glyph box shows.

// Asks the page for the fuller face at the first character no face draws.
void FetchFullerFontOnFirstNeed();
