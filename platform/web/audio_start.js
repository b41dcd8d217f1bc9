// Put before the game's code (--pre-js). SDL's audio hands its new audio context to
// autoResumeAudioContext, which this Emscripten lacks. Browsers let sound start
// only from a touch, a click or a key: the first of them resumes the context.
function autoResumeAudioContext(context) {
  const types = ['touchend', 'mousedown', 'keydown'];
  function start() {
    if (context.state === 'running') return;
    context.resume().then(() => {
      for (const type of types) window.removeEventListener(type, start, true);
    }, () => {});
  }
  for (const type of types) window.addEventListener(type, start, true);
}

// A browser's first audio context waits on its audio service starting (about 90 ms
// of the page's thread, however fast the phone). Asking for the devices starts it
// without a wait, while the game's code loads, so that the context the game opens
// after its first frame (or for its first sound) is made at once.
if (typeof navigator !== 'undefined' && navigator.mediaDevices && navigator.mediaDevices.enumerateDevices) {
  navigator.mediaDevices.enumerateDevices().catch(() => {});
}
