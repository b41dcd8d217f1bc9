// Put before the game's code (--pre-js), for platform/web/browser_pictures.cpp: the
// picture files that the browser decodes away from the page's thread, in
// Module.kelvoroPictures by their paths on the page's file system (made with the
// first, so that a page whose game decodes every picture itself has none).

// The picture file at `name`: {state, bitmap, opaque, ahead}. The first call reads the
// file and starts decoding it. States: 0 decoding, 1 ready, 2 failed. A picture is
// opaque when its file holds no alpha: a PNG of grey or colour without a transparency
// chunk, or a WebP whose header says it uses none.
Module.kelvoroPicture = function (name) {
  const pictures = Module.kelvoroPictures || (Module.kelvoroPictures = new Map());
  let picture = pictures.get(name);
  if (picture) return picture;
  picture = { state: 0, bitmap: null, opaque: false, ahead: false };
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
  let decoded;
  try {
    const decoder = new ImageDecoder({ data: bytes, type: png ? 'image/png' : 'image/webp',
                                       premultiplyAlpha: 'none', colorSpaceConversion: 'none' });
    decoded = decoder.decode().then((result) => result.image).finally(() => decoder.close());
  } catch (error) {
    decoded = createImageBitmap(new Blob([bytes]), { premultiplyAlpha: 'none', colorSpaceConversion: 'none' });
  }
  // A picture let go of while it decodes (one decoded ahead) closes its bitmap at once.
  decoded
    .then((bitmap) => {
      if (pictures.get(name) !== picture) return bitmap.close();
      picture.bitmap = bitmap;
      picture.state = 1;
    })
    .catch(() => { picture.state = 2; })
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
  const frame = picture.bitmap;
  const layouts = { BGRA: [false, false], BGRX: [false, true], RGBA: [true, false], RGBX: [true, true] };
  const layout = frame && frame.displayWidth !== undefined && layouts[frame.format];
  if (!layout) {
    picture.noPixels = true;
    return 2;
  }
  const [swap, solid] = layout;
  const width = frame.displayWidth, height = frame.displayHeight;
  const bytes = new Uint8Array(width * height * 4);
  picture.copying = true;
  frame.copyTo(bytes, { layout: [{ offset: 0, stride: width * 4 }] })
    .then(() => {
      if (Module.kelvoroPictures.get(name) !== picture) return;
      for (let at = 0; (swap || solid) && at < bytes.length; at += 4) {
        if (swap) [bytes[at], bytes[at + 2]] = [bytes[at + 2], bytes[at]];
        if (solid) bytes[at + 3] = 255;
      }
      picture.pixels = bytes;
      picture.width = width;
    })
    .catch(() => { picture.noPixels = true; })
    .finally(() => {
      frame.close();
      picture.bitmap = null;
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
