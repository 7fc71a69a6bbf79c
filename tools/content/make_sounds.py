"""Synthesises the game's eight sounds and writes them as OGG files to content/sound/:
BGM (a calm guzheng-like loop in the Chinese gong pentatonic mode), click, tanchuang (a panel
opens), hecheng (a card is made), kaibao (a pack opens), chushou (a card is sold), jiesuan (the
year ends) and start (a new year begins).

Run with Debian's Python (numpy):  /usr/bin/python3 -m tools.content.make_sounds
Needs sox with its Ogg Vorbis format (libsox-fmt-all)."""
import os
import subprocess
import tempfile
import wave

import numpy as np

RATE = 22050
ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
OUT = os.path.join(ROOT, "content", "sound")
rng = np.random.default_rng(20240101)  # fixed seed: every run writes the same sounds

# D gong mode: do re mi sol la, as semitones above D.
GONG_MODE = (0, 2, 4, 7, 9)
D3 = 146.83


def pentatonic(step, base=D3):
    """Frequency of the step-th note of the scale (step 0 = D3, 5 = D4, ...)."""
    octave, degree = divmod(step, len(GONG_MODE))
    return base * 2 ** (octave + GONG_MODE[degree] / 12)


def seconds(n):
    return int(n * RATE)


def pluck(freq, duration, brightness=0.5):
    """A plucked string (Karplus-Strong), close to a guzheng or pipa tone."""
    period = max(2, int(RATE / freq))
    buffer = rng.uniform(-1, 1, period)
    out = np.empty(seconds(duration))
    blend = 0.5 + 0.49 * brightness
    for i in range(len(out)):
        out[i] = buffer[i % period]
        buffer[i % period] = blend * buffer[i % period] + (1 - blend) * buffer[(i + 1) % period]
        buffer[i % period] *= 0.998
    return out * np.linspace(1, 0.7, len(out))


def bell(freq, duration, partials=((1, 1.0), (2.76, 0.45), (5.4, 0.25), (8.93, 0.12)), decay=3.0):
    """An inharmonic struck tone: small bells at high pitch, a gong at low pitch."""
    t = np.arange(seconds(duration)) / RATE
    tone = sum(level * np.sin(2 * np.pi * freq * ratio * t) * np.exp(-decay * ratio ** 0.5 * t)
               for ratio, level in partials)
    attack = np.minimum(1, t / 0.004)
    return tone * attack


def flute(freq, duration, vibrato=5.0):
    """A breathy sine with vibrato and a slow swell, like a dizi held softly."""
    t = np.arange(seconds(duration)) / RATE
    phase = 2 * np.pi * freq * t + 0.012 * freq / vibrato * np.sin(2 * np.pi * vibrato * t)
    envelope = np.sin(np.pi * np.clip(t / duration, 0, 1)) ** 1.5
    breath = np.convolve(rng.normal(0, 1, len(t)), np.ones(8) / 8, mode="same") * 0.04
    return (np.sin(phase) + 0.2 * np.sin(2 * phase)) * envelope + breath * envelope


def noise_burst(duration, smooth=1):
    t = np.arange(seconds(duration))
    burst = rng.normal(0, 1, len(t))
    if smooth > 1:
        burst = np.convolve(burst, np.ones(smooth) / smooth, mode="same")
    return burst * np.exp(-t / (len(t) / 5 + 1))


def place(track, sound, at, gain=1.0):
    start = seconds(at)
    end = min(len(track), start + len(sound))
    track[start:end] += gain * sound[:end - start]


def normalise(track, peak=0.85):
    return track * (peak / max(1e-9, np.max(np.abs(track))))


def background_music():
    beat = 60 / 72
    bars, beats_per_bar = 12, 4
    length = bars * beats_per_bar * beat  # 40 s
    track = np.zeros(seconds(length) + seconds(4))
    # Four-bar phrases over a slowly changing drone: D, A, B, D (do, sol, la, do).
    roots = [0, 0, 3, 3, 4, 4, 3, 3, 0, 0, 1, 0]
    melody_step = 10
    for bar in range(bars):
        bar_start = bar * beats_per_bar * beat
        root = roots[bar]
        place(track, flute(pentatonic(root, D3 / 2), beats_per_bar * beat * 1.1, vibrato=4), bar_start, 0.18)
        for k, offset in enumerate((0, 2, 4, 2)):
            place(track, pluck(pentatonic(root + offset), 2.5, brightness=0.3), bar_start + k * beat, 0.28)
        for half in range(beats_per_bar * 2):
            if rng.random() < 0.45:
                continue
            melody_step = int(np.clip(melody_step + rng.choice((-2, -1, -1, 1, 1, 2)), 7, 15))
            place(track, pluck(pentatonic(melody_step), 2.0, brightness=0.7), bar_start + half * beat / 2, 0.34)
    # Wrap the ringing tail round to the start so the loop joins without a gap.
    loop = track[:seconds(length)].copy()
    tail = track[seconds(length):]
    loop[:len(tail)] += tail
    fade = seconds(0.02)
    loop[:fade] *= np.linspace(0.6, 1, fade)
    return normalise(np.tanh(loop * 1.2), 0.7)


def click():
    tick = np.zeros(seconds(0.08))
    place(tick, noise_burst(0.03, smooth=3), 0, 0.5)
    place(tick, bell(1760, 0.06, partials=((1, 1.0), (2.4, 0.3)), decay=60), 0)
    return normalise(tick, 0.6)


def tanchuang():
    sound = np.zeros(seconds(0.6))
    place(sound, noise_burst(0.25, smooth=12) * 0.4, 0)
    place(sound, bell(pentatonic(14), 0.5, decay=8), 0.05, 0.6)
    place(sound, bell(pentatonic(17), 0.45, decay=8), 0.13, 0.5)
    return normalise(sound, 0.6)


def hecheng():
    sound = np.zeros(seconds(0.8))
    for k, step in enumerate((10, 12, 15)):
        place(sound, pluck(pentatonic(step), 0.6, brightness=0.8), k * 0.07, 0.6)
    place(sound, bell(pentatonic(20), 0.5, decay=10), 0.2, 0.25)
    return normalise(sound, 0.7)


def kaibao():
    sound = np.zeros(seconds(1.0))
    place(sound, noise_burst(0.18, smooth=2) * 0.5, 0)
    place(sound, noise_burst(0.12, smooth=2) * 0.4, 0.08)
    for k, step in enumerate((12, 13, 14, 15, 17)):
        place(sound, bell(pentatonic(step), 0.5, decay=9), 0.12 + k * 0.06, 0.45)
    return normalise(sound, 0.7)


def chushou():
    sound = np.zeros(seconds(0.5))
    coin = ((1, 1.0), (2.8, 0.6), (4.1, 0.4), (6.3, 0.2))
    place(sound, bell(2637, 0.35, partials=coin, decay=14), 0, 0.6)
    place(sound, bell(3136, 0.35, partials=coin, decay=14), 0.08, 0.5)
    return normalise(sound, 0.65)


def jiesuan():
    gong = ((1, 1.0), (1.48, 0.6), (1.99, 0.5), (2.63, 0.3), (3.4, 0.15))
    sound = bell(pentatonic(0, D3 / 2), 2.2, partials=gong, decay=1.2)
    sound = sound * (1 + 0.25 * np.sin(2 * np.pi * 3.2 * np.arange(len(sound)) / RATE))
    place(sound, noise_burst(0.05, smooth=6) * 0.3, 0)
    return normalise(sound, 0.75)


def start():
    sound = np.zeros(seconds(1.6))
    for k, step in enumerate((10, 12, 13, 15, 17)):
        place(sound, bell(pentatonic(step), 0.9, decay=5), k * 0.09, 0.5)
    place(sound, bell(pentatonic(5), 1.4, partials=((1, 1.0), (1.5, 0.4), (2.0, 0.3)), decay=2), 0, 0.4)
    return normalise(sound, 0.75)


SOUNDS = {"BGM": (background_music, 0), "click": (click, 3), "tanchuang": (tanchuang, 3), "hecheng": (hecheng, 3),
          "kaibao": (kaibao, 3), "chushou": (chushou, 3), "jiesuan": (jiesuan, 3), "start": (start, 3)}


def write_ogg(name, samples, quality):
    with tempfile.TemporaryDirectory() as work:
        wav_path = os.path.join(work, name + ".wav")
        with wave.open(wav_path, "wb") as wav:
            wav.setnchannels(1)
            wav.setsampwidth(2)
            wav.setframerate(RATE)
            wav.writeframes((np.clip(samples, -1, 1) * 32767).astype("<i2").tobytes())
        subprocess.run(["sox", wav_path, "-C", str(quality), os.path.join(OUT, name + ".ogg")], check=True)


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, (make, quality) in SOUNDS.items():
        samples = make()
        write_ogg(name, samples, quality)
        print(f"{name}.ogg: {len(samples) / RATE:.1f} s, {os.path.getsize(os.path.join(OUT, name + '.ogg'))} bytes")


if __name__ == "__main__":
    main()
