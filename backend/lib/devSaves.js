// Developer save copies: the game's developer menu (development builds only) keeps a
// copy of a save file on the backend and fetches it again, as "d_<name>.txt" in the
// file storage. Off unless TOMOKAZE_DEV_SAVES is 1 (backend/run turns it on for the
// developer's own backend): with it off, clients upload no file at all.
//
// With it on, a client may upload exactly such a file and nothing else: the name is
// letters, digits, "-" and "_" (1 to 32) between "d_" and ".txt", so it cannot reach
// another folder or file type, nor the review file; the size is bounded. Anyone who
// knows a name can fetch that copy (files are public), so it is for test saves only.
// Every other upload a client tries answers 130, as it does with copies off.
'use strict';

const DEV_SAVE_NAME = /^d_[A-Za-z0-9_-]{1,32}\.txt$/;
const MAX_DEV_SAVE_BYTES = 1 << 20;

function fileUploadSettings(enabled) {
  return { enableForPublic: enabled, enableForAnonymousUser: false, enableForAuthenticatedUser: false };
}

function registerDevSaveTrigger(Parse) {
  Parse.Cloud.beforeSave(Parse.File, (request) => {
    if (request.master) return;
    const name = request.file.name();
    if (!DEV_SAVE_NAME.test(name)) {
      // The same answer as an upload with client uploads off: no file for clients.
      throw new Parse.Error(Parse.Error.FILE_SAVE_ERROR, 'clients upload developer save copies only');
    }
    if (!(request.fileSize > 0 && request.fileSize <= MAX_DEV_SAVE_BYTES)) {
      throw new Parse.Error(Parse.Error.FILE_SAVE_ERROR, `a save copy holds 1 to ${MAX_DEV_SAVE_BYTES} bytes`);
    }
  });
}

module.exports = { DEV_SAVE_NAME, MAX_DEV_SAVE_BYTES, fileUploadSettings, registerDevSaveTrigger };
