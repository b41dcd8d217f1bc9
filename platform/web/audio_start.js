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
