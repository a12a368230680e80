// The package's beep: a short tone, as the PC's speaker gave it. Browsers
// allow sound only after the reader has used the page, which a key is.
let audio = null;

export function beep() {
  try {
    audio ??= new AudioContext();
    const tone = audio.createOscillator();
    const volume = audio.createGain();
    tone.frequency.value = 800;
    volume.gain.value = 0.1;
    tone.connect(volume).connect(audio.destination);
    tone.start();
    tone.stop(audio.currentTime + 0.2);
  } catch {
    // No sound where the browser has none.
  }
}
