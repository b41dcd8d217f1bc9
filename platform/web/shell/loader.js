// Starts the game on the page: shows the download's progress, keeps the progress
// files in the browser's storage (storage.js), registers the offline copy and reloads
// once when a new build took over, and says so on the page when something fails. (Sound starts on the first touch: ../audio_start.js.)
'use strict';
(function () {
  const loading = document.getElementById('loading');
  const bar = document.getElementById('progress');
  const message = document.getElementById('message');
  const downloads = { code: [0, 0], assets: [0, 0] };  // [bytes loaded, bytes in all]
  let failed = false;

  function showProgress() {
    const loaded = downloads.code[0] + downloads.assets[0];
    const total = downloads.code[1] + downloads.assets[1];
    if (total > 0) bar.style.width = `${Math.min(100, (100 * loaded) / total).toFixed(1)}%`;
  }

  function showFailure(reason) {
    if (failed) return;
    failed = true;
    loading.hidden = false;
    loading.classList.add('failed');
    message.textContent = `The game could not start: ${reason}. Check the connection and reload the page.`;
    document.getElementById('canvas').style.visibility = 'hidden';
    console.error(`kelvoro: ${reason}`);
  }

  // The code's bytes as they come, counted on the bar. A compressed response's length
  // counts the bytes sent, the reader the bytes they make: the code's part of the bar
  // then fills when it has all come.
  async function countCode(response) {
    const length = Number(response.headers.get('Content-Length')) || 0;
    const compressed = Boolean(response.headers.get('Content-Encoding'));
    downloads.code[1] = length;
    const reader = response.body.getReader();
    const pieces = [];
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      pieces.push(value);
      if (!compressed) downloads.code[0] += value.length;
      showProgress();
    }
    downloads.code[0] = length;
    showProgress();
    return pieces;
  }

  // The code, compiled by the browser while it downloads (off the page's thread) when
  // it comes as application/wasm; otherwise compiled once it has all come.
  async function startCodeHere(url, imports) {
    const response = await fetch(url);
    if (!response.ok) throw new Error(`${url}: ${response.status} ${response.statusText}`);
    const type = response.headers.get('Content-Type') || '';
    if (typeof WebAssembly.instantiateStreaming === 'function' && type.startsWith('application/wasm')) {
      countCode(response.clone()).catch(() => {});
      return WebAssembly.instantiateStreaming(response, imports);
    }
    const bytes = await new Blob(await countCode(response)).arrayBuffer();
    return WebAssembly.instantiate(bytes, imports);
  }

  // The same in a worker of the page's own, which hands the compiled code to the page:
  // the page's thread then only instantiates it, where compiling while the code comes
  // took it about 20 ms of its own (70 ms on a phone four times slower). The worker
  // reports the bytes as they come, for the bar.
  // Later it becomes the game's picture decoder, when the game's script hands it that
  // code (../browser_pictures.js): a second worker would cost the page's thread as much
  // again to make (about 5 ms, 20 ms at 4x).
  function compileCode() {
    // A game's pack (or the menu's files), fetched here: its data, handed over whole
    // (transferred, not copied), and for a game's pack the list of its files that its
    // script holds (read as JSON: the script is not run). The page's thread then does none
    // of the download. The bytes are reported as they come, for the bar (a game's pack at
    // most every 100 ms: its bar shows only after 150 ms).
    addEventListener('message', async ({ data }) => {
      if (!data.pack) return;
      const { pack, script } = data;
      const fetched = async (url) => {
        const response = await fetch(url);
        if (!response.ok) throw new Error(`${url}: ${response.status} ${response.statusText}`);
        return response;
      };
      try {
        const listed = script && fetched(script).then((response) => response.text()).then((text) => {
          const list = /loadPackage\((\{"files":[\s\S]*?\})\);/.exec(text);
          if (!list) throw new Error(`${script}: no list of files`);
          return JSON.parse(list[1]).files;
        });
        if (listed) listed.catch(() => {});  // awaited once the data is here
        const response = await fetched(pack);
        const total = Number(response.headers.get('Content-Length')) || 0;
        const reader = response.body.getReader();
        const pieces = [];
        let loaded = 0, told = 0;
        for (;;) {
          const { done, value } = await reader.read();
          if (done) break;
          pieces.push(value);
          loaded += value.length;
          if (script && performance.now() - told < 100) continue;
          told = performance.now();
          postMessage({ pack, loaded, total });
        }
        const files = script ? await listed : undefined;
        const bytes = await new Blob(pieces).arrayBuffer();
        postMessage({ pack, files, bytes }, [bytes]);
      } catch (error) {
        postMessage({ pack, failed: error.message });
      }
    });
    onmessage = async ({ data }) => {
      if (data.pack) return;
      if (data.pictureDecoder) {
        try {
          importScripts(URL.createObjectURL(new Blob([data.pictureDecoder], { type: 'text/javascript' })));
        } catch (error) {
          // Every picture is then answered as one it cannot decode: the game decodes it.
          onmessage = ({ data: { id } }) => postMessage({ id, failed: true });
        }
        return;
      }
      const url = data;
      postMessage({ asked: true });
      try {
        const response = await fetch(url);
        if (!response.ok) throw new Error(`${url}: ${response.status} ${response.statusText}`);
        const length = Number(response.headers.get('Content-Length')) || 0;
        const compressed = Boolean(response.headers.get('Content-Encoding'));
        postMessage({ length });
        const counted = (async () => {
          const reader = response.clone().body.getReader();
          for (;;) {
            const { done, value } = await reader.read();
            if (done) break;
            if (!compressed) postMessage({ loaded: value.length });
          }
        })();
        const type = response.headers.get('Content-Type') || '';
        const module = type.startsWith('application/wasm') ? await WebAssembly.compileStreaming(response)
                                                             : await WebAssembly.compile(await response.arrayBuffer());
        await counted.catch(() => {});
        postMessage({ module });
      } catch (error) {
        postMessage({ failed: error.message });
      }
    };
  }

  // The worker is made as the page starts, before the loading screen is drawn: it starts
  // in tasks of the page's thread, which the game's script would hold back for a long
  // while (at 4x, the worker ran 0.2 s after it was made). It fetches nothing until asked.
  let codeWorker = null;
  try {
    codeWorker = new Worker(URL.createObjectURL(new Blob([`(${compileCode.toString()})();`], { type: 'text/javascript' })));
  } catch (error) {
    codeWorker = null;
  }

  // The compiled code from the worker, asked for just before the game's script is put on
  // the page so that it compiles while the script runs: null if the worker cannot give it
  // (one that cannot be made, or whose fetch failed), and the page's thread then fetches
  // it. `asked` runs once the worker has the request (or cannot take it): a message to a
  // worker waits for the page's thread to be free, which the game's script would not be.
  function compileInWorker(url, asked) {
    const worker = codeWorker;
    if (!worker) {
      asked();
      return Promise.resolve(null);
    }
    let told = false;
    const tell = () => {
      if (told) return;
      told = true;
      asked();
    };
    return new Promise((resolve) => {
      const listen = ({ data }) => {
        if ('id' in data || 'pack' in data) return;  // the picture decoder's, a pack's
        if ('asked' in data) return tell();
        tell();
        if ('length' in data) downloads.code = [0, data.length];
        if ('loaded' in data) downloads.code[0] += data.loaded;
        if (!('module' in data) && !('failed' in data)) return showProgress();
        worker.removeEventListener('message', listen);
        worker.onerror = null;  // the worker lives on as the picture decoder
        if ('failed' in data) {
          downloads.code = [0, 0];  // counted again as the page fetches it
          return resolve(null);
        }
        downloads.code[0] = downloads.code[1];
        showProgress();
        resolve(data.module);
      };
      worker.addEventListener('message', listen);
      worker.onerror = () => {
        worker.terminate();
        codeWorker = null;  // the game's script then makes its own picture decoder
        tell();
        downloads.code = [0, 0];
        menuFiles.failed();
        resolve(null);
      };
      worker.postMessage(new URL(url, location.href).href);
      menuFiles.fromWorker(worker);
    });
  }
  let compiled = Promise.resolve(null);

  // The menu's files, the game's script's data package: fetched by the worker beside the
  // code, and handed to the script (Module.getPreloadedPackage) in place of the request
  // it would make itself while it starts, whose progress and load events run on the page's
  // thread, and which a watched browser makes dearer (it notes where in the 200 KB script
  // the request came from). The script takes a buffer of the package's size, filled before
  // its code is handed over: it puts the files in place as its code starts.
  const menuFiles = {
    name: 'kelvoro.data',
    asked: false,    // the worker fetches them
    came: null,      // their bytes, if they came before the script asked
    buffer: null,    // what the script was given
    done: false,
    fetching: false,
    here: null,      // resolves once the script's buffer holds them
    fromWorker(worker) {
      this.asked = true;
      this.here = new Promise((resolve) => { this.resolveHere = resolve; });
      const url = new URL(this.name, location.href).href;
      const listen = ({ data }) => {
        if (data.pack !== url) return;
        if ('loaded' in data) {
          downloads.assets[0] = data.loaded;
          if (this.buffer) showProgress();  // counted once their size is known
          return;
        }
        worker.removeEventListener('message', listen);
        if ('bytes' in data) this.place(data.bytes);
        else this.failed();
      };
      worker.addEventListener('message', listen);
      worker.postMessage({ pack: url });
    },
    // For the script: a buffer to fill, or null when it fetches them itself.
    given(name, size) {
      if (name !== this.name || !this.asked) return null;
      downloads.assets = [downloads.assets[0], size];
      showProgress();
      this.buffer = new ArrayBuffer(size);
      if (this.came) this.place(this.came);
      return this.buffer;
    },
    place(bytes) {
      if (this.done) return;
      if (!this.buffer) {
        this.came = bytes;
        return;
      }
      this.done = true;
      if (bytes.byteLength !== this.buffer.byteLength) {
        return showFailure(`the menu's files did not load (${this.name}: ${bytes.byteLength} bytes, not ${this.buffer.byteLength})`);
      }
      new Uint8Array(this.buffer).set(new Uint8Array(bytes));
      downloads.assets[0] = downloads.assets[1];
      showProgress();
      this.resolveHere();
    },
    // The worker's fetch failed: the page's thread fetches them.
    failed() {
      if (!this.asked || this.done || this.fetching) return;
      this.fetching = true;
      downloads.assets[0] = 0;
      fetch(this.name)
        .then((response) => {
          if (!response.ok) throw new Error(`${this.name}: ${response.status} ${response.statusText}`);
          return response.arrayBuffer();
        })
        .then((bytes) => this.place(bytes))
        .catch((error) => showFailure(`the menu's files did not load (${error.message})`));
    },
    // Resolves once the script has them (at once where it fetches them itself).
    whenHere() {
      return this.asked ? this.here : Promise.resolve();
    },
  };

  function startCode(url, imports) {
    return compiled.then((module) => (module ? WebAssembly.instantiate(module, imports).then((instance) => ({ instance, module }))
                                             : startCodeHere(url, imports)));
  }

  // Progress files live in IndexedDB (storage.js), read from the page's start and put
  // into /data once the game's code runs: the game asks for them
  // (Module.whenStorageRead) only once its assets are checked. Unavailable storage costs one console line; the game then keeps them
  // in memory.
  let storage = 'on';
  let storageRead = false;
  const afterStorage = [];
  function storageDone() {
    storageRead = true;
    afterStorage.splice(0).forEach((then) => then());
  }
  function whenStorageRead(then) {
    if (storageRead) then();
    else afterStorage.push(then);
  }
  function storageLost(error) {
    if (storage === 'off') return;
    storage = 'off';
    console.warn(`kelvoro: progress is kept only while the page is open: browser storage is unavailable (${error && error.message ? error.message : error})`);
  }
  // The game's rule for a file another tab stored since this one last read it.
  function storedProgressWins(path, stored, ours, base) {
    // A file longer than the game reads holds no level for it: this save wins.
    const longest = 64 * 1024;
    if (stored.length > longest || ours.length > longest || (base && base.length > longest)) return false;
    // Each text goes to the game as UTF-8 with a closing zero, on the heap: the game's
    // stack is kept small.
    const onHeap = (text) => {
      const bytes = new TextEncoder().encode(text);
      const at = Module._malloc(bytes.length + 1);
      Module.HEAPU8.set(bytes, at);
      Module.HEAPU8[at + bytes.length] = 0;
      return at;
    };
    const text = (bytes) => new TextDecoder().decode(bytes);
    const texts = [path.slice(path.lastIndexOf('/') + 1), text(stored), text(ours), base ? text(base) : ''].map(onHeap);
    try {
      return Module._kelvoro_stored_progress_wins(texts[0], texts[1], texts[2], base ? 1 : 0, texts[3]) !== 0;
    } finally {
      texts.forEach((at) => Module._free(at));
    }
  }
  let storageAvailable = false;
  try {
    storageAvailable = typeof indexedDB !== 'undefined' && indexedDB !== null;
  } catch (error) {
    storageAvailable = false;
  }
  if (storageAvailable) window.kelvoroStorage.read(storageLost);
  function mountStorage() {
    Module.FS.mkdir('/data');
    if (!storageAvailable) {
      storageLost('no IndexedDB');
      storageDone();
      return;
    }
    window.kelvoroStorage.load(Module.FS, storedProgressWins, storageDone);
  }

  // A new build that took over (its service worker) while this page runs the old one:
  // the page reloads once, when no board is in play.
  let newBuild = false;
  let reloading = false;
  function reloadIfNewBuild() {
    if (!newBuild || reloading || Module.boardInPlay) return;
    reloading = true;
    location.reload();
  }

  window.addEventListener('error', (event) => showFailure(event.message || 'an error'));
  window.addEventListener('unhandledrejection', (event) => showFailure(String(event.reason)));
  document.getElementById('canvas').addEventListener('contextmenu', (event) => event.preventDefault());

  // A game's asset pack (pack-NAME.js and .data), fetched on its first entry: the
  // loading bar shows if it takes longer than 150 ms. Without the page's worker the
  // pack's script runs, and holds a run dependency named after its data file until every
  // file of the pack is in place.
  const packs = {};  // name: 'coming' or 'here'
  // The bytes of each file the packs put in place, by path, until the game has checked
  // them (Module.packFile): views of the pack's data, which the file system keeps too.
  const packFiles = new Map();
  let packBar = null;
  function packCame(name) {
    packs[name] = 'here';
    if (Object.values(packs).includes('coming')) return;
    clearTimeout(packBar);
    if (!failed && window.kelvoro.firstFrameAt) loading.hidden = true;
  }
  function fetchPack(name) {
    if (packs[name]) return;
    if (!Module.packsWatched) {
      Module.packsWatched = true;
      const remove = Module.removeRunDependency;
      Module.removeRunDependency = (id) => {
        remove(id);
        const pack = /^datafile_pack-(.+)\.data$/.exec(id);
        if (pack) packCame(pack[1]);
      };
      const create = Module.FS_createDataFile;
      Module.FS_createDataFile = (path, name, bytes, ...rest) => {
        if (name === null && bytes instanceof Uint8Array) packFiles.set(path, bytes);
        return create(path, name, bytes, ...rest);
      };
    }
    packs[name] = 'coming';
    downloads.code = [0, 0];
    downloads.assets = [0, 0];
    bar.style.width = '0';
    clearTimeout(packBar);
    packBar = setTimeout(() => {
      if (Object.values(packs).includes('coming') && !failed) loading.hidden = false;
    }, 150);
    const script = `pack-${name}.js`;
    const worker = codeWorker;
    if (!worker) {
      const element = document.createElement('script');
      element.src = script;
      element.onerror = () => showFailure(`the pictures of a game did not load (${script})`);
      document.body.appendChild(element);
      return;
    }
    // Through the page's worker: the pack's files are put in place here, as its script
    // would, from the data and the list the worker hands over.
    const url = new URL(`pack-${name}.data`, location.href).href;
    const listen = ({ data: message }) => {
      if (message.pack !== url) return;
      if ('loaded' in message) return packProgress(`pack-${name}.data`, message);
      worker.removeEventListener('message', listen);
      if ('failed' in message) return showFailure(`the pictures of a game did not load (${script}: ${message.failed})`);
      const bytes = new Uint8Array(message.bytes);
      const folders = new Set(message.files.map(({ filename }) => filename.slice(1, filename.lastIndexOf('/'))));
      for (const folder of folders) Module.FS_createPath('/', folder, true, true);
      for (const { filename, start, end } of message.files)
        Module.FS_createDataFile(filename, null, bytes.subarray(start, end), true, true, true);
      packCame(name);
    };
    worker.addEventListener('message', listen);
    worker.postMessage({ pack: url, script: new URL(script, location.href).href });
  }
  // The bar's status as a pack's script reports its own download (every data file's
  // bytes so far, against their sizes scaled to the files expected).
  function packProgress(data, { loaded, total }) {
    if (!total) return;
    const files = Module.dataFileDownloads || (Module.dataFileDownloads = {});
    files[data] = { loaded: Math.min(loaded, total), total };
    let all = 0, sizes = 0, count = 0;
    for (const file of Object.values(files)) {
      all += file.loaded;
      sizes += file.total;
      count++;
    }
    const expected = 1 + Object.keys(packs).length;
    Module.setStatus(`Downloading data... (${all}/${Math.ceil((sizes * expected) / count)})`);
  }

  window.kelvoro = window.kelvoro || {};
  window.Module = {
    canvas: document.getElementById('canvas'),
    noImageDecoding: true,
    noAudioDecoding: true,
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    // The packed assets report "Downloading data... (loaded/total)".
    setStatus: (text) => {
      const counts = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text);
      if (!counts) return;
      downloads.assets = [Number(counts[1]), Number(counts[2])];
      showProgress();
    },
    // The code is handed over once the menu's files are here, which its start puts in place.
    instantiateWasm: (imports, receive) => {
      Promise.all([startCode('kelvoro.wasm', imports), menuFiles.whenHere()])
        .then(([result]) => receive(result.instance, result.module))
        .catch((error) => showFailure(`the game's code did not load (${error.message})`));
      return {};
    },
    preRun: [mountStorage],
    whenStorageRead,
    onAbort: (what) => showFailure(String(what)),
    showFailure: (reason) => showFailure(reason),
    // The canvas is hidden until then: the browser then waits for none of the drawing
    // before it (the pictures' uploads) as it shows the page's frames.
    firstFrameDrawn: () => {
      window.kelvoro.firstFrameAt = performance.now();
      if (failed) return;
      loading.hidden = true;
      document.getElementById('canvas').style.visibility = '';
    },
    fileSaved: (path) => window.kelvoroStorage.saved(path),
    fileRemoved: (path) => window.kelvoroStorage.saved(path),
    boardInPlay: false,
    sceneLoaded: (inPlay) => {
      Module.boardInPlay = inPlay;
      reloadIfNewBuild();
    },
    fetchPack,
    getPreloadedPackage: (data, size) => menuFiles.given(data, size),
    packArrived: (name) => packs[name] === 'here',
    packFile: (path) => {
      const bytes = packFiles.get(path) || null;
      packFiles.delete(path);
      return bytes;
    },
    // The page's worker, for the picture decoder; null if it cannot be had.
    pageWorker: () => codeWorker,
  };

  // The game's script (which asks for its code and the menu's files) runs once the
  // loading screen has been drawn, so that the screen never waits for those downloads;
  // at once in a hidden page, which draws nothing until it is shown.
  const script = document.createElement('script');
  script.src = 'kelvoro.js';
  script.onerror = () => showFailure("the game's code did not load");
  let scriptAsked = false;
  const runScript = () => {
    if (scriptAsked) return;
    scriptAsked = true;
    compiled = compileInWorker('kelvoro.wasm', () => document.body.appendChild(script));
  };
  if (document.visibilityState === 'hidden') runScript();
  else requestAnimationFrame(() => setTimeout(runScript, 0));
  document.addEventListener('visibilitychange', runScript, { once: true });

  if ('serviceWorker' in navigator) {
    // The first service worker takes over a page that already runs its build (loaded
    // from the network); a later one brings a new build.
    let controlled = navigator.serviceWorker.controller !== null;
    navigator.serviceWorker.addEventListener('controllerchange', () => {
      if (!controlled) {
        controlled = true;
        return;
      }
      newBuild = true;
      reloadIfNewBuild();
    });
    window.addEventListener('load', () => {
      navigator.serviceWorker.register('sw.js', { updateViaCache: 'none' })
        .catch((error) => console.warn(`kelvoro: no offline copy: ${error.message}`));
    });
  }
})();
