// Keeps the game's files (/data on the page's file system) in the browser's IndexedDB,
// one record a file, in the layout earlier builds stored them in: database "/data",
// store "FILE_DATA", key the path, value {timestamp, mode, contents}.
//
// - Loading: every record of the right shape becomes a file; any other is skipped with
//   one console line and never switches storage off.
// - Saving: only the file the game just saved is stored, so a tab leaves alone the
//   files it did not write. A file the game removed goes from IndexedDB too, unless
//   another tab stored it again since this one last read it. Each store reads the record in the same
//   transaction and, when another tab changed it since this one last read or stored
//   it, lets the game's rule decide which wins (Module.storedProgressWins), so that
//   two tabs saving at once lose nothing and progress never goes back.
// - Other tabs: a stored file is announced on a BroadcastChannel; the others read it
//   again before their next save.
// - A store that fails (a full quota) costs one console line, until a store succeeds
//   again; the files are stored again at the next save.
'use strict';
window.kelvoroStorage = (function () {
  const DATABASE = '/data';
  const STORE = 'FILE_DATA';
  const VERSION = 21;
  const ROOT = '/data';
  const FOLDERS = new Set(['/data', '/data/Kelvoro']);  // folder records of earlier builds
  const FILE_TYPE = 0o170000;
  const REGULAR = 0o100000;
  const FOLDER = 0o040000;

  let FS = null;
  let db = null;
  let storesWin = () => false;
  const synced = new Map();    // path -> bytes last read from or stored to IndexedDB
  const unstored = new Map();  // path -> saves since the last store
  let storing = false;
  let storeAgain = false;
  let channel = null;
  let failing = false;  // the last store failed, and said so

  function reason(error) {
    if (error && error.name && error.message) return `${error.name}: ${error.message}`;
    return String(error && error.message ? error.message : error);
  }

  function sameBytes(a, b) {
    if (!a || !b || a.length !== b.length) return false;
    for (let i = 0; i < a.length; i++) if (a[i] !== b[i]) return false;
    return true;
  }

  // The bytes of a record, or null with the reason it is not a file (undefined for
  // the folder records, which need nothing).
  function fileOf(key, value) {
    if (typeof key !== 'string' || !key.startsWith(`${ROOT}/`)) return { skip: 'its key is not a path in /data' };
    if (key.split('/').slice(1).some((part) => part === '' || part === '.' || part === '..')) {
      return { skip: 'its key is not a plain path' };
    }
    if (value === null || typeof value !== 'object' || Array.isArray(value)) return { skip: 'it is not a record' };
    if (typeof value.mode !== 'number') return { skip: 'its mode is not a number' };
    const type = value.mode & FILE_TYPE;
    if (type === FOLDER && FOLDERS.has(key)) return undefined;
    if (type !== REGULAR) return { skip: 'its mode is not a regular file\'s' };
    const contents = value.contents;
    if (contents instanceof ArrayBuffer) return { bytes: new Uint8Array(contents) };
    if (!ArrayBuffer.isView(contents)) return { skip: 'its contents are not bytes' };
    return { bytes: new Uint8Array(contents.buffer, contents.byteOffset, contents.byteLength) };
  }

  function readable(key, value) {
    const file = fileOf(key, value);
    if (file && file.skip) {
      console.warn(`kelvoro: skipped a stored record that is not a file (${String(key).slice(0, 200)}: ${file.skip})`);
      return null;
    }
    return file ? file.bytes : null;
  }

  // Puts the bytes on the page's file system; false (with one line) when that fails.
  function place(path, bytes) {
    try {
      FS.mkdirTree(path.slice(0, path.lastIndexOf('/')));
      FS.writeFile(path, bytes);
      return true;
    } catch (error) {
      console.warn(`kelvoro: skipped a stored file that cannot be placed (${path}: ${reason(error)})`);
      return false;
    }
  }

  function localBytes(path) {
    try {
      return FS.readFile(path);
    } catch (error) {
      return null;
    }
  }

  // Reading runs in two parts, so that the browser's storage is read while the game's
  // code loads: read() takes every record as soon as the page starts, and load() puts
  // them on the page's file system once it exists.
  let records = null;     // [key, value] pairs read, until load() places them
  let readWhole = false;  // the read ended without an abort
  let whenRead = null;    // what waits for the read to end
  let rereadLater = [];   // paths other tabs announced before the files were placed

  function readEnded(found, whole) {
    records = found;
    readWhole = whole;
    if (whole) listen();
    if (whenRead) whenRead();
  }

  // Reads every record; calls lost(error) when the storage cannot be used.
  function read(lost) {
    let request;
    try {
      request = indexedDB.open(DATABASE, VERSION);
    } catch (error) {
      lost(error);
      readEnded([], false);
      return;
    }
    request.onupgradeneeded = () => {
      const database = request.result;
      if (!database.objectStoreNames.contains(STORE)) {
        database.createObjectStore(STORE).createIndex('timestamp', 'timestamp', { unique: false });
      }
    };
    request.onerror = () => {
      lost(request.error);
      readEnded([], false);
    };
    request.onsuccess = () => {
      db = request.result;
      let transaction;
      try {
        transaction = db.transaction(STORE, 'readonly');
      } catch (error) {
        db = null;
        lost(error);
        readEnded([], false);
        return;
      }
      const found = [];
      transaction.objectStore(STORE).openCursor().onsuccess = (event) => {
        const cursor = event.target.result;
        if (!cursor) return;
        found.push([cursor.key, cursor.value]);
        cursor.continue();
      };
      transaction.oncomplete = () => readEnded(found, true);
      transaction.onabort = () => {
        console.warn(`kelvoro: stored progress not read (${reason(transaction.error)})`);
        readEnded(found, false);
      };
    };
  }

  // Puts every record read (read() first) on the page's file system, then calls done().
  function load(fileSystem, winRule, done) {
    const placeAll = () => {
      FS = fileSystem;
      storesWin = winRule;
      for (const [key, value] of records) {
        const bytes = readable(key, value);
        if (bytes && place(key, bytes)) synced.set(key, bytes.slice());
      }
      records = null;
      if (rereadLater.length) reread(rereadLater.splice(0));
      done();
    };
    if (records) placeAll();
    else whenRead = placeAll;
  }

  // Another tab stored files: read them again, unless this tab has saves of its own
  // to store there (its store merges them).
  function listen() {
    if (typeof BroadcastChannel === 'undefined') return;
    channel = new BroadcastChannel('kelvoro-storage');
    channel.onmessage = (event) => {
      const paths = (event.data && Array.isArray(event.data.paths) ? event.data.paths : []).filter((p) => typeof p === 'string');
      if (!FS) rereadLater.push(...paths);
      else reread(paths);
    };
  }

  function reread(paths) {
    if (!db || paths.length === 0) return;
    const transaction = db.transaction(STORE, 'readonly');
    const store = transaction.objectStore(STORE);
    for (const path of paths) {
      const get = store.get(path);
      get.onsuccess = () => {
        const bytes = get.result === undefined ? null : readable(path, get.result);
        if (!bytes || unstored.has(path)) return;
        const local = localBytes(path);
        if (local && synced.has(path) && !sameBytes(local, synced.get(path))) return;
        if (place(path, bytes)) synced.set(path, bytes.slice());
      };
    }
  }

  // The game replaced the file at `path` (the rename of a save), or removed it.
  function saved(path) {
    if (!db) return;
    unstored.set(path, (unstored.get(path) || 0) + 1);
    storeSaved();
  }

  function storeFailed(error) {
    if (failing) return;
    failing = true;
    console.warn(`kelvoro: progress not stored in the browser (${reason(error)}); it is kept on the page and stored at the next save`);
  }

  function storeSaved() {
    if (storing) {
      storeAgain = true;
      return;
    }
    const paths = [...unstored.keys()];
    if (paths.length === 0) return;
    storing = true;
    const saves = new Map(paths.map((p) => [p, unstored.get(p)]));
    const kept = new Map();  // path -> the bytes IndexedDB holds once the transaction ends
    let transaction;
    try {
      transaction = db.transaction(STORE, 'readwrite');
    } catch (error) {
      storing = false;
      storeFailed(error);
      return;
    }
    const store = transaction.objectStore(STORE);
    for (const path of paths) {
      const ours = localBytes(path);
      const get = store.get(path);
      if (!ours) {
        // Removed by the game: the record goes, unless another tab stored it since.
        get.onsuccess = () => {
          const found = get.result === undefined ? undefined : fileOf(path, get.result);
          const stored = found && found.bytes;
          if (stored && synced.has(path) && !sameBytes(stored, synced.get(path))) {
            kept.set(path, stored.slice());
            return;
          }
          if (get.result !== undefined) store.delete(path);
          kept.set(path, null);
        };
        continue;
      }
      const mode = FS.stat(path).mode;
      get.onsuccess = () => {
        const found = get.result === undefined ? undefined : fileOf(path, get.result);
        const stored = found && found.bytes;
        const base = synced.get(path);
        if (stored && !sameBytes(stored, base) && storesWin(path, stored, ours, base)) {
          kept.set(path, stored.slice());
          return;
        }
        store.put({ timestamp: new Date(), mode, contents: ours }, path);
        kept.set(path, ours);
      };
    }
    const finish = () => {
      storing = false;
      if (storeAgain) {
        storeAgain = false;
        storeSaved();
      }
    };
    transaction.oncomplete = () => {
      failing = false;
      const stored = [];
      for (const [path, bytes] of kept) {
        if (unstored.get(path) === saves.get(path)) unstored.delete(path);
        if (!bytes) {
          synced.delete(path);
          continue;
        }
        synced.set(path, bytes);
        stored.push(path);
        // The other tab's file won: this page reads it from now on, unless it saved again.
        if (!unstored.has(path) && !sameBytes(localBytes(path), bytes)) place(path, bytes);
      }
      if (channel && stored.length) channel.postMessage({ paths: stored });
      finish();
    };
    transaction.onabort = () => {
      storeFailed(transaction.error);
      finish();
    };
  }

  return { read, load, saved };
})();
