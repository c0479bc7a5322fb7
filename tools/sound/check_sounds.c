/* Opens every sound file given with SDL_mixer, the game's own decoder, and prints its length.
 * Music files (bgm_*) load as music, the rest as effect chunks. Exit status: files that failed.
 * Built and run by tools/sound/render.sh check. */
#include <SDL.h>
#include <SDL_mixer.h>
#include <stdio.h>
#include <string.h>

int main(int argc, char** argv) {
  SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
  if (SDL_Init(SDL_INIT_AUDIO) != 0 || Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    fprintf(stderr, "audio: %s\n", Mix_GetError());
    return 1;
  }
  int failed = 0;
  for (int i = 1; i < argc; i++) {
    const char* path = argv[i];
    if (strstr(path, "bgm_")) {
      Mix_Music* music = Mix_LoadMUS(path);
      if (!music) {
        fprintf(stderr, "%s: %s\n", path, Mix_GetError());
        failed++;
        continue;
      }
      printf("%s  %.1f s\n", path, Mix_MusicDuration(music));
      Mix_FreeMusic(music);
    } else {
      Mix_Chunk* chunk = Mix_LoadWAV(path);
      if (!chunk) {
        fprintf(stderr, "%s: %s\n", path, Mix_GetError());
        failed++;
        continue;
      }
      printf("%s  %.2f s\n", path, chunk->alen / (44100.0 * 2 * 2));
      Mix_FreeChunk(chunk);
    }
  }
  Mix_CloseAudio();
  SDL_Quit();
  return failed;
}
