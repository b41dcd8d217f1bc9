// Put before the game's code (--pre-js), for platform/web/browser_pictures.cpp: the
// picture files that the browser decodes away from the page's thread, in
// Module.kelvoroPictures by their paths on the page's file system (made with the
// first, so that a page whose game decodes every picture itself has none).

// A WebP picture stored in bands of rows (the frames of an animated WebP, each as wide
// as the picture and placed below the last: platform/engine/webp_parts.h) as its bands,
// [{y, bytes}] with each band's bytes a still WebP of its own; null for any other file.
Module.kelvoroPictureBands = function (bytes) {
  const text = (at, n) => String.fromCharCode.apply(null, bytes.subarray(at, at + n));
  const little = (at, n) => { let v = 0; for (let i = n - 1; i >= 0; --i) v = v * 256 + bytes[at + i]; return v; };
  if (bytes.length < 30 || text(0, 4) !== 'RIFF' || text(8, 4) !== 'WEBP' || text(12, 4) !== 'VP8X') return null;
  if ((bytes[20] & 0x02) === 0) return null;
  const end = Math.min(bytes.length, 8 + little(4, 4));
  const bands = [];
  for (let at = 12; at + 8 <= end;) {
    const length = little(at + 4, 4), body = at + 8;
    if (length > end - body) return null;
    if (text(at, 4) === 'ANMF' && length >= 24) {
      // The frame's chunks after its place, size, time and flags, in a file of their own.
      const frame = bytes.subarray(body + 16, body + length);
      const file = new Uint8Array(12 + frame.length);
      file.set([0x52, 0x49, 0x46, 0x46, 0, 0, 0, 0, 0x57, 0x45, 0x42, 0x50]);
      new DataView(file.buffer).setUint32(4, 4 + frame.length, true);
      file.set(frame, 12);
      bands.push({ y: 2 * little(body + 3, 3), bytes: file });
    }
    at = body + length + (length & 1);
  }
  return bands.length ? bands : null;
};

// Red and blue of 32-bit pixels traded in place, and their alpha made solid if `solid`.
function kelvoroSwapRedAndBlue(bytes, solid) {
  const words = new Uint32Array(bytes.buffer, bytes.byteOffset, bytes.length / 4);
  const alpha = solid ? 0xff000000 : 0;
  for (let i = 0; i < words.length; i++) {
    const v = words[i];
    words[i] = (v & 0xff00ff00) | ((v & 0xff) << 16) | ((v >>> 16) & 0xff) | alpha;
  }
}

// Decodes picture files in a worker of the page's own, away from the page's thread, into
// their pixels: the bytes of 8-bit red, green, blue and alpha (`RGBA`, as a GPU upload
// takes them) or blue, green, red and alpha (`BGRA`, the page's software drawing), the
// rows from the top and unpremultiplied, bands placed at their rows. Copying the pixels
// out of a decoded frame, or handing the frame to WebGL, costs the thread that does it
// about 5 ms a megapixel: here that is the worker's. A worker that cannot decode (a
// browser without an image decoder in workers) answers that it failed, and the game
// then decodes the file itself.
function kelvoroPictureWorker() {
  const redFirst = { RGBA: true, RGBX: true, BGRA: false, BGRX: false };
  onmessage = async ({ data: { id, bytes, type, format } }) => {
    if (id === undefined) return;  // not a picture (the page's worker fetches packs too)
    const frames = [];
    try {
      const parts = (type === 'image/webp' && kelvoroPictureBands(bytes)) || [{ y: 0, bytes }];
      for (const part of parts) {
        const decoder = new ImageDecoder({ data: part.bytes, type, premultiplyAlpha: 'none', colorSpaceConversion: 'none' });
        frames.push(decoder.decode().then((result) => ({ y: part.y, image: result.image })).finally(() => decoder.close()));
      }
      const bands = await Promise.all(frames);
      const width = bands[0].image.displayWidth;
      const height = bands.reduce((rows, band) => Math.max(rows, band.y + band.image.displayHeight), 0);
      if (bands.some((band) => band.image.displayWidth !== width)) throw new Error('bands of unequal widths');
      const pixels = new Uint8Array(width * height * 4);
      for (const band of bands) {
        const layout = band.image.format;
        if (!(layout in redFirst)) throw new Error(`frames of layout ${layout}`);
        const rows = pixels.subarray(band.y * width * 4, (band.y + band.image.displayHeight) * width * 4);
        const layoutOf = [{ offset: 0, stride: width * 4 }];
        await band.image.copyTo(rows, { layout: layoutOf });
        if (redFirst[layout] !== (format === 'RGBA')) kelvoroSwapRedAndBlue(rows, layout.endsWith('X'));
      }
      postMessage({ id, width, height, format, pixels }, [pixels.buffer]);
    } catch (error) {
      postMessage({ id, failed: true });
    } finally {
      for (const frame of frames) frame.then((band) => band.image.close(), () => {});
    }
  };
}

// The byte order the pictures are decoded into: the one the page's renderer draws from.
Module.kelvoroPixelFormat = new URLSearchParams(location.search).get('renderer') === 'software' ? 'BGRA' : 'RGBA';

// The worker, started with the game's script so that it is running by the time the
// page's files are in place: decode(name, picture, bytes, type) fills in the picture. It is
// the page's own worker (shell/loader.js) when the page has one, which takes this code.
Module.kelvoroPictureDecoder = (function () {
  const waiting = new Map();  // request id: its picture's name and the picture
  let requests = 0;
  const receive = ({ data }) => {
    if (!waiting.has(data.id)) return;  // not an answer of the decoder's
    const [name, picture] = waiting.get(data.id);
    waiting.delete(data.id);
    // A picture let go of while it decodes (one decoded ahead) drops its pixels.
    if (Module.kelvoroPictures.get(name) === picture) {
      if (data.failed) {
        picture.state = 2;
      } else {
        Object.assign(picture, { width: data.width, height: data.height, format: data.format, pixels: data.pixels });
        picture.state = 1;
      }
    }
    if (Module.calledRun) _kelvoro_wake();
  };
  let worker;
  try {
    const source = [`function kelvoroPictureBands${Module.kelvoroPictureBands.toString().replace(/^function\s*/, '')}`,
      kelvoroSwapRedAndBlue.toString(), `(${kelvoroPictureWorker.toString()})();`].join('\n');
    const pageWorker = Module.pageWorker && Module.pageWorker();
    if (pageWorker) pageWorker.postMessage({ pictureDecoder: source });
    worker = pageWorker || new Worker(URL.createObjectURL(new Blob([source], { type: 'text/javascript' })));
    worker.addEventListener('message', receive);
  } catch (error) {
    worker = { postMessage: ({ id }) => setTimeout(() => receive({ data: { id, failed: true } }), 0) };
  }
  return {
    decode: (name, picture, bytes, type) => {
      waiting.set(++requests, [name, picture]);
      const whole = bytes.byteLength === bytes.buffer.byteLength ? bytes : bytes.slice();
      worker.postMessage({ id: requests, bytes: whole, type, format: Module.kelvoroPixelFormat }, [whole.buffer]);
    },
  };
})();

// The pixels of a decoded picture in byte order `format` (red and blue traded in place
// if it came in the other: a picture drawn by the other renderer than the page asked for).
Module.kelvoroPictureInOrder = function (picture, format) {
  if (picture.format === format) return;
  kelvoroSwapRedAndBlue(picture.pixels);
  picture.format = format;
};

// The picture file at `name`: {state, width, height, format, pixels, opaque, ahead}. The
// first call reads the file and starts decoding it. States: 0 decoding, 1 ready (its
// pixels here), 2 failed. A picture is opaque when its file holds no alpha: a PNG of grey
// or colour without a transparency chunk, or a WebP whose header says it uses none.
Module.kelvoroPicture = function (name) {
  const pictures = Module.kelvoroPictures || (Module.kelvoroPictures = new Map());
  let picture = pictures.get(name);
  if (picture) return picture;
  picture = { state: 0, pixels: null, opaque: false, ahead: false };
  pictures.set(name, picture);
  let bytes;
  try {
    bytes = FS.readFile(name);
  } catch (error) {
    picture.state = 2;
    return picture;
  }
  const text = (at, n) => String.fromCharCode.apply(null, bytes.subarray(at, at + n));
  const png = bytes.length > 33 && bytes[0] === 0x89 && text(1, 3) === 'PNG';
  if (png) {
    let opaque = bytes[25] === 0 || bytes[25] === 2;
    for (let at = 8; opaque && at + 8 <= bytes.length;) {
      const length = ((bytes[at] << 24) | (bytes[at + 1] << 16) | (bytes[at + 2] << 8) | bytes[at + 3]) >>> 0;
      const type = text(at + 4, 4);
      if (type === 'tRNS') opaque = false;
      if (type === 'IDAT') break;
      at += 12 + length;
    }
    picture.opaque = opaque;
  } else if (bytes.length > 30 && text(0, 4) === 'RIFF' && text(8, 4) === 'WEBP') {
    const chunk = text(12, 4);
    if (chunk === 'VP8 ') picture.opaque = true;
    else if (chunk === 'VP8L') picture.opaque = bytes[20] === 0x2f && (bytes[24] & 0x10) === 0;
    else if (chunk === 'VP8X') picture.opaque = (bytes[20] & 0x10) === 0;
  }
  Module.kelvoroPictureDecoder.decode(name, picture, bytes, png ? 'image/png' : 'image/webp');
  return picture;
};

// The pixels of the picture at `name` for drawing on the CPU (platform/sdl's software
// drawer), kept here, outside the game's memory, as the bytes of 32-bit ARGB words
// (blue first), the picture's rows from the top: 0 while they come, 1 ready, 2 when the
// browser cannot give them (the game decodes the file itself then).
Module.kelvoroPicturePixels = function (name) {
  const picture = Module.kelvoroPicture(name);
  picture.ahead = false;  // drawn: kept after the first frame
  if (picture.state !== 1) return picture.state;
  Module.kelvoroPictureInOrder(picture, 'BGRA');
  return 1;
};

// The pictures that come with the page (the menu's, in /assets until a game's pack
// comes) start decoding as soon as the page's files are in place, while the game's
// code starts; the decoding waits for turns of the page's thread, which the start-up's
// tasks leave only between them. Emscripten runs the preRun functions last first:
// put first, this one runs after the file packager's, which places the files that
// have come. Those still to come are asked for by the game (kel::web::decodeAhead).
(Module.preRun = Module.preRun || []).unshift(() => {
  if (new URLSearchParams(location.search).get('decode') === 'game') return;
  const visit = (folder) => {
    for (const entry of FS.readdir(folder)) {
      if (entry === '.' || entry === '..') continue;
      const path = `${folder}/${entry}`;
      if (FS.isDir(FS.stat(path).mode)) {
        visit(path);
        continue;
      }
      if (/\.(webp|png)$/.test(entry)) Module.kelvoroPicture(path).ahead = true;
    }
  };
  if (FS.analyzePath('/assets').exists) visit('/assets');
});
