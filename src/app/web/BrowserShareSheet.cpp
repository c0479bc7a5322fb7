/*
 * Reads the picture file into memory and hands it, with the text and link, to a JavaScript
 * function that either opens the browser's share sheet or starts two downloads. The script's
 * return value tells the C++ side which of the two happened, and so whether the result names the
 * downloaded files.
 */
#include "app/web/BrowserShareSheet.h"

#include <emscripten.h>

#include "engine/core/FileIO.h"

namespace {

// Both names serve the script's files and the message in the result, so the two agree.
constexpr const char* kPictureName = "tomokaze-share.png";
constexpr const char* kTextName = "tomokaze-share.txt";

// 1 when the browser has a share sheet that takes the picture (it then opens,
// and falls back to the downloads if the player's browser refuses), 0 when the
// downloads were started instead. (JavaScript: clang-format would break its operators.)
// clang-format off
EM_JS(int, ShareInBrowser,
      (const char* text, const char* url, const unsigned char* png, int pngSize, const char* pictureName,
       const char* textName),
      {
        const words = UTF8ToString(text);
        const link = UTF8ToString(url);
        const picture = new File([HEAPU8.slice(png, png + pngSize)], UTF8ToString(pictureName),
                                 {type : 'image/png'});
        const textFile = UTF8ToString(textName);
        const download = (blob, name) => {
          const a = document.createElement('a');
          a.href = URL.createObjectURL(blob);
          a.download = name;
          document.body.appendChild(a);
          a.click();
          a.remove();
          setTimeout(() => URL.revokeObjectURL(a.href), 10000);
        };
        const downloads = () => {
          download(picture, picture.name);
          download(new Blob([ words + '\n' + link + '\n' ], {type : 'text/plain'}), textFile);
        };
        const shared = {text : words, url : link, files : [picture]};
        if (navigator.canShare && navigator.canShare(shared)) {
          // The promise settles after this function has returned. AbortError means the player
          // closed the sheet, so no downloads follow; any other rejection starts them.
          navigator.share(shared).catch((e) => {
            if (e.name !== 'AbortError') downloads();
          });
          return 1;
        }
        downloads();
        return 0;
      });
// clang-format on

}  // namespace

eng::ShareSheet::Result BrowserShareSheet::Share(const std::string& text, const std::string& url,
                                                 const std::filesystem::path& image) {
  Result result;
  const auto picture = eng::FileIO::ReadFile(image);
  if (!picture) {
    result.error = image.string() + ": the picture cannot be read";
    return result;
  }
  // The script copies the strings and slices the picture's bytes out of the heap before it
  // returns, so these buffers need to live only through the call, even while the sheet stays open.
  const int sheet =
      ShareInBrowser(text.c_str(), url.c_str(), reinterpret_cast<const unsigned char*>(picture->data()),
                     static_cast<int>(picture->size()), kPictureName, kTextName);
  // Means the picture was handed over, not that the player finished sharing.
  result.ok = true;
  if (!sheet) result.where = std::string("ダウンロード（") + kPictureName + "、" + kTextName + "）";
  return result;
}
