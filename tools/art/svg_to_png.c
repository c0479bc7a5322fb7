/* Rasterises SVG files with the same loader the game uses (nanosvg inside SDL_image), so the
 * art can be checked as the game will draw it. Usage: svg_to_png WIDTH HEIGHT in.svg out.png
 * (0 for a size keeps the file's own size). Built and run by tools/art/preview.sh. */
#include <SDL.h>
#include <SDL_image.h>
#include <stdio.h>
#include <stdlib.h>

int main(int argc, char** argv) {
  if (argc != 5) {
    fprintf(stderr, "usage: %s WIDTH HEIGHT in.svg out.png\n", argv[0]);
    return 2;
  }
  int w = atoi(argv[1]);
  int h = atoi(argv[2]);
  SDL_RWops* rw = SDL_RWFromFile(argv[3], "rb");
  if (!rw) {
    fprintf(stderr, "%s: %s\n", argv[3], SDL_GetError());
    return 1;
  }
  SDL_Surface* s = (w > 0 || h > 0) ? IMG_LoadSizedSVG_RW(rw, w, h) : IMG_LoadSVG_RW(rw);
  SDL_RWclose(rw);
  if (!s) {
    fprintf(stderr, "%s: %s\n", argv[3], IMG_GetError());
    return 1;
  }
  int rc = IMG_SavePNG(s, argv[4]) == 0 ? 0 : 1;
  if (rc) fprintf(stderr, "%s: %s\n", argv[4], IMG_GetError());
  SDL_FreeSurface(s);
  return rc;
}
