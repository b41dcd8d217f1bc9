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

// The picture file at `name`: {state, bands, opaque, ahead}, its bands [{y, image}]
// (one at y 0 for a picture in one piece). The first call reads the file and starts
// decoding it. States: 0 decoding, 1 ready, 2 failed. A picture is
// opaque when its file holds no alpha: a PNG of grey or colour without a transparency
// chunk, or a WebP whose header says it uses none.
Module.kelvoroPicture = function (name) {
  const pictures = Module.kelvoroPictures || (Module.kelvoroPictures = new Map());
  let picture = pictures.get(name);
  if (picture) return picture;
  picture = { state: 0, bands: null, opaque: false, ahead: false };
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
  // The image decoder reads the bytes as they are; a bitmap needs a Blob of them,
  // whose making costs the page's thread several times more for each picture.
  const type = png ? 'image/png' : 'image/webp';
  const decode = (data) => {
    try {
      const decoder = new ImageDecoder({ data, type, premultiplyAlpha: 'none', colorSpaceConversion: 'none' });
      return decoder.decode().then((result) => result.image).finally(() => decoder.close());
    } catch (error) {
      return createImageBitmap(new Blob([data]), { premultiplyAlpha: 'none', colorSpaceConversion: 'none' });
    }
  };
  const parts = (!png && Module.kelvoroPictureBands(bytes)) || [{ y: 0, bytes }];
  const decoded = parts.map((part) => decode(part.bytes).then((image) => ({ y: part.y, image })));
  // A picture let go of while it decodes (one decoded ahead) closes its images at once.
  Promise.all(decoded)
    .then((bands) => {
      if (pictures.get(name) !== picture) return bands.forEach((band) => band.image.close());
      picture.bands = bands;
      picture.state = 1;
    })
    .catch(() => {
      picture.state = 2;
      decoded.forEach((band) => band.then((done) => done.image.close(), () => {}));
    })
    .finally(() => { if (Module.calledRun) _kelvoro_wake(); });
  return picture;
};

// The pixels of the picture at `name` for drawing on the CPU (platform/sdl's software
// drawer), kept here, outside the game's memory, as the bytes of 32-bit ARGB words
// (blue first), the picture's rows from the top: 0 while they come, 1 ready, 2 when the
// browser cannot give them (a bitmap without a way to read its bytes, a frame of
// another layout: the game decodes the file itself then). Asking for them first copies
// them out of the decoded frame, which then goes.
Module.kelvoroPicturePixels = function (name) {
  const picture = Module.kelvoroPicture(name);
  picture.ahead = false;  // drawn: kept after the first frame
  if (picture.pixels) return 1;
  if (picture.state === 2 || picture.noPixels) return 2;
  if (picture.state === 0 || picture.copying) return 0;
  // Whether red and blue trade places, for each layout a video frame's bytes may have.
  // (The X of a layout without alpha is made solid as the game copies the bytes: such a
  // picture's file says it is opaque.)
  const layouts = { BGRA: false, BGRX: false, RGBA: true, RGBX: true };
  const bands = picture.bands;
  if (!bands.every((band) => band.image.displayWidth !== undefined && band.image.format in layouts)) {
    picture.noPixels = true;
    return 2;
  }
  const width = bands[0].image.displayWidth;
  const height = bands.reduce((rows, band) => Math.max(rows, band.y + band.image.displayHeight), 0);
  const bytes = new Uint8Array(width * height * 4);
  picture.copying = true;
  Promise.all(bands.map((band) => {
    const rows = bytes.subarray(band.y * width * 4, (band.y + band.image.displayHeight) * width * 4);
    const swap = layouts[band.image.format];
    return band.image.copyTo(rows, { layout: [{ offset: 0, stride: width * 4 }] }).then(() => {
      for (let at = 0; swap && at < rows.length; at += 4) [rows[at], rows[at + 2]] = [rows[at + 2], rows[at]];
    });
  }))
    .then(() => {
      if (Module.kelvoroPictures.get(name) !== picture) return;
      picture.pixels = bytes;
      picture.width = width;
    })
    .catch(() => { picture.noPixels = true; })
    .finally(() => {
      bands.forEach((band) => band.image.close());
      picture.bands = null;
      picture.copying = false;
      if (Module.calledRun) _kelvoro_wake();
    });
  return 0;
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
