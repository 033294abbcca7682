// SDL's audio for the browser calls two helpers of emscripten's runtime that the linker does not
// pull in by itself: naming them as dependencies of a library function keeps them in the build.
mergeInto(LibraryManager.library, {
  brickvolley_audio_helpers__deps: ['$autoResumeAudioContext', '$dynCall'],
  brickvolley_audio_helpers: function () {},
});
