// The page's side of the game's files: the save and the preferences live under
// /data, a copy in memory of the browser's IndexedDB (emscripten's IDBFS), read
// in before the game starts and written back after every save (persistFiles).
//
// IDBFS loses some failures: an aborted write (a full quota ends the write in an
// abort, for which it has no handler) never calls back, and its error handlers
// pass on no error at all. So the page opens the database, reads what it holds
// and writes back with its own three routines below, in which every failure
// reaches the callback once. A write-back is one transaction that puts every
// changed file whole: it is kept entire or not at all, so what the storage holds
// is always a whole earlier save, never part of a newer one.
//
// Each failure is reported to the game (tomokaze_storage_failed), which tells
// the player and plays on from memory; the write-back is tried again every
// kRetrySeconds and at every save, and the first that succeeds writes all that
// changed meanwhile (tomokaze_storage_kept).
'use strict';

const tomokazeStorage = (() => {
  const kRetrySeconds = 10;
  // What the game is told (engine/platform/StorageStatus.h, kFailure).
  const kBlocked = 1, kQuota = 2, kAborted = 3;

  // A failure as the game hears of it: its kind, and the browser's word for the log.
  function failure(kind, error) {
    const name = (error && error.name) || '';
    const word = (error && (error.message || error.name)) || String(error || 'no reason given');
    return { kind: name === 'QuotaExceededError' ? kQuota : kind, detail: name ? `${name}: ${word}` : word };
  }

  function openDatabase(name, callback) {
    const cached = IDBFS.dbs[name];
    if (cached) return callback(null, cached);
    let request;
    try {
      request = indexedDB.open(name, IDBFS.DB_VERSION);
    } catch (e) {  // storage switched off (private modes, blocked site data)
      return callback(failure(kBlocked, e));
    }
    request.onupgradeneeded = () => {
      const db = request.result;
      const store = db.objectStoreNames.contains(IDBFS.DB_STORE_NAME)
        ? request.transaction.objectStore(IDBFS.DB_STORE_NAME)
        : db.createObjectStore(IDBFS.DB_STORE_NAME);
      if (!store.indexNames.contains('timestamp')) store.createIndex('timestamp', 'timestamp', { unique: false });
    };
    request.onsuccess = () => {
      const db = request.result;
      db.onclose = () => delete IDBFS.dbs[name];  // the browser cleared the site's data
      IDBFS.dbs[name] = db;
      callback(null, db);
    };
    request.onerror = (e) => {
      e.preventDefault();
      callback(failure(kBlocked, request.error));
    };
  }

  // The files the storage holds, with their times.
  function readStoredSet(mount, callback) {
    openDatabase(mount.mountpoint, (err, db) => {
      if (err) return callback(err);
      const entries = {};
      let transaction;
      try {
        transaction = db.transaction([IDBFS.DB_STORE_NAME], 'readonly');
        const cursor = transaction.objectStore(IDBFS.DB_STORE_NAME).index('timestamp').openKeyCursor();
        cursor.onsuccess = () => {
          if (cursor.result) {
            entries[cursor.result.primaryKey] = { timestamp: cursor.result.key };
            cursor.result.continue();
          }
        };
      } catch (e) {
        return callback(failure(kBlocked, e));
      }
      transaction.oncomplete = () => callback(null, { type: 'remote', db, entries });
      transaction.onabort = () => callback(failure(kAborted, transaction.error));
    });
  }

  // Makes `dst` (the storage, or the files in memory) hold what `src` holds, in one
  // transaction. A failed request aborts the whole transaction (no preventDefault:
  // nothing of it is kept), and the abort is the one place that reports it.
  function reconcile(src, dst, callback) {
    const differs = (path) => !dst.entries[path] ||
      src.entries[path].timestamp.getTime() !== dst.entries[path].timestamp.getTime();
    const changed = Object.keys(src.entries).filter(differs).sort();  // folders before their files
    const gone = Object.keys(dst.entries).filter((path) => !src.entries[path]).sort().reverse();
    if (changed.length === 0 && gone.length === 0) return callback(null);

    let finished = false;
    const finish = (err) => {
      if (!finished) {
        finished = true;
        callback(err);
      }
    };
    let transaction;
    try {
      transaction = (src.type === 'remote' ? src.db : dst.db).transaction([IDBFS.DB_STORE_NAME], 'readwrite');
    } catch (e) {
      return finish(failure(kBlocked, e));
    }
    transaction.oncomplete = () => finish(null);
    transaction.onabort = () => finish(failure(kAborted, transaction.error));
    const abort = (e) => {
      if (finished) return;
      finish(failure(kAborted, e));
      try {
        transaction.abort();
      } catch {
        // already over
      }
    };
    const inMemory = (err) => {
      if (err) abort(err);
    };
    const store = transaction.objectStore(IDBFS.DB_STORE_NAME);
    try {
      for (const path of changed) {
        if (dst.type === 'local') {
          const request = store.get(path);
          request.onsuccess = () => IDBFS.storeLocalEntry(path, request.result, inMemory);
        } else {
          IDBFS.loadLocalEntry(path, (err, entry) => (err ? abort(err) : store.put(entry, path)));
        }
      }
      for (const path of gone) {
        if (dst.type === 'local') IDBFS.removeLocalEntry(path, inMemory);
        else store.delete(path);
      }
    } catch (e) {
      abort(e);
    }
  }

  let syncing = false, syncAgain = false, retryTimer = 0;
  let gameRuns = false, untold = null;
  let writes = 0;  // write-backs that succeeded (the browser test reads it)

  function report(err) {
    console.error('tomokaze: progress could not be kept in the browser storage:', err.detail);
    if (!gameRuns) {  // told once the game runs
      untold = err;
      return;
    }
    Module.ccall('tomokaze_storage_failed', null, ['number', 'string'], [err.kind, err.detail]);
  }

  // Writes the files back to the storage; one write-back at a time, another right
  // after when asked meanwhile.
  function persistFiles() {
    if (syncing) {
      syncAgain = true;
      return;
    }
    syncing = true;
    clearTimeout(retryTimer);
    FS.syncfs(false, (err) => {
      syncing = false;
      if (err) {
        report(err.kind ? err : failure(kAborted, err));
        retryTimer = setTimeout(persistFiles, kRetrySeconds * 1000);
      } else {
        ++writes;
        Module.ccall('tomokaze_storage_kept', null, [], []);
      }
      if (syncAgain) {
        syncAgain = false;
        persistFiles();
      }
    });
  }

  // Mounts /data and reads the storage into it before the game starts; a storage
  // that cannot be read is reported and the game starts from nothing.
  function mount(dataRoot, ready) {
    IDBFS.getDB = openDatabase;
    IDBFS.getRemoteSet = readStoredSet;
    IDBFS.reconcile = reconcile;
    FS.mkdir(dataRoot);
    FS.mount(IDBFS, {}, dataRoot);
    FS.syncfs(true, (err) => {
      if (err) report(err.kind ? err : failure(kAborted, err));
      ready();
    });
  }

  // Once the game runs: what went wrong before it did.
  function gameStarted() {
    gameRuns = true;
    if (untold) report(untold);
    untold = null;
  }

  return { mount, persistFiles, gameStarted, writes: () => writes };
})();
