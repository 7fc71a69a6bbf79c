// Runs inside the node driver's module before it starts (linked with --pre-js).

// Node has had fetch since version 18, which this emscripten would use on the wasm file's path instead of
// reading the file.
var fetch = undefined;

// Node has no sound card, and SDL's dummy audio driver plays from a thread, which this build has none of:
// SDL's web audio driver gets a silent AudioContext instead, whose device opens as the dummy one does
// natively (the headless game never waits on what it plays).
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
    ENV.SDL_AUDIODRIVER = 'emscripten'; // the environment wins over the game's own hint
});
// What that driver's JavaScript looks at on the way: whether a microphone could be asked for, and the page
// to listen on for the first touch.
if (typeof navigator === 'undefined') globalThis.navigator = {};
var document = { getElementById() { return null; }, addEventListener() {} };
globalThis.AudioContext = class SilentAudioContext {
    constructor() {
        this.sampleRate = 44100;
        this.state = 'running';
        this.destination = {};
    }
    createScriptProcessor() {
        return { connect() {}, disconnect() {} };
    }
    resume() { return Promise.resolve(); }
    suspend() { return Promise.resolve(); }
    close() { return Promise.resolve(); }
};
