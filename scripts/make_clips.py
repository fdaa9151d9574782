#!/usr/bin/env python3
"""Synthesises the game's sound effects into content/audio/.

Standard library only, fixed random seeds: running it again rewrites byte-identical files.
Every clip is mono, 22050 Hz, 16-bit PCM and well under 1.5 s.

    scripts/make_clips.py [--out DIR]
"""

import argparse
import math
import os
import random
import struct
import wave

RATE = 22050
TAU = 2.0 * math.pi


def frames(seconds):
    return int(round(seconds * RATE))


def lowpass(signal, cutoff):
    """One-pole low-pass; cutoff may be a number or a per-sample list."""
    out = []
    y = 0.0
    for i, x in enumerate(signal):
        fc = cutoff[i] if isinstance(cutoff, list) else cutoff
        a = 1.0 - math.exp(-TAU * fc / RATE)
        y += a * (x - y)
        out.append(y)
    return out


def highpass(signal, cutoff):
    return [x - y for x, y in zip(signal, lowpass(signal, cutoff))]


def bandpass(signal, low, high):
    return lowpass(highpass(signal, low), high)


def noise(rng, n):
    return [rng.uniform(-1.0, 1.0) for _ in range(n)]


def mix(*signals):
    n = max(len(s) for s in signals)
    return [sum(s[i] for s in signals if i < len(s)) for i in range(n)]


def decay(n, tau, delay=0.0):
    """Exponential decay envelope with time constant tau, silent before `delay` seconds."""
    env = []
    for i in range(n):
        t = i / RATE - delay
        env.append(0.0 if t < 0 else math.exp(-t / tau))
    return env


def times(signal, env):
    return [x * e for x, e in zip(signal, env)]


def sweep(n, f_start, f_end, curve=1.0, wave_fn=math.sin):
    """Oscillator whose pitch glides from f_start to f_end over the clip."""
    out = []
    phase = 0.0
    for i in range(n):
        u = (i / max(1, n - 1)) ** curve
        f = f_start + (f_end - f_start) * u
        phase += TAU * f / RATE
        out.append(wave_fn(phase))
    return out


def saw(phase):
    return (phase / math.pi) % 2.0 - 1.0


def finish(signal, peak, fade_in=0.003, fade_out=0.012):
    """Fades the ends (no clicks) and normalises to the given peak."""
    n = len(signal)
    fi, fo = frames(fade_in), frames(fade_out)
    out = list(signal)
    for i in range(min(fi, n)):
        out[i] *= i / fi
    for i in range(min(fo, n)):
        out[n - 1 - i] *= i / fo
    top = max(abs(x) for x in out) or 1.0
    return [x * peak / top for x in out]


def bite(rng):
    # A jaw snapping shut: a hard click, a dull thump under it, then a short crunch.
    n = frames(0.32)
    snap = times(highpass(noise(rng, n), 2500.0), decay(n, 0.006))
    thump = times(sweep(n, 140.0, 45.0, curve=0.4), decay(n, 0.05))
    grit = [x if rng.random() < 0.35 else 0.0 for x in noise(rng, n)]
    crunch = times(bandpass(grit, 600.0, 3500.0), decay(n, 0.06, delay=0.025))
    second = times(highpass(noise(rng, n), 1800.0), decay(n, 0.004, delay=0.09))
    return finish(mix(times(snap, [1.2] * n), times(thump, [0.9] * n), times(crunch, [1.6] * n),
                      times(second, [0.6] * n)), 0.9)


def roar(rng):
    # A throaty growl: a low buzzing voice that rises and falls, rasped at ~28 Hz, with breath.
    n = frames(1.25)
    out = []
    phase = 0.0
    for i in range(n):
        t = i / RATE
        f = 62.0 + 28.0 * math.sin(math.pi * min(1.0, t / 1.1)) + rng.uniform(-3.0, 3.0)
        phase += TAU * f / RATE
        rasp = 0.55 + 0.45 * math.sin(TAU * 28.0 * t + 0.6 * math.sin(TAU * 3.0 * t))
        voice = saw(phase) + 0.5 * saw(2.01 * phase) + 0.3 * math.sin(0.5 * phase)
        out.append(voice * rasp)
    out = lowpass(lowpass(out, 900.0), 1400.0)
    breath = times(bandpass(noise(rng, n), 300.0, 2000.0), [0.35] * n)
    env = []
    for i in range(n):
        t = i / RATE
        env.append(min(1.0, t / 0.18) * (1.0 if t < 0.8 else max(0.0, 1.0 - (t - 0.8) / 0.45)))
    body = times(mix(out, breath), env)
    return finish([math.tanh(2.2 * x) for x in body], 0.85)


def explosion(rng):
    # A blast: a sharp crack, a roar of noise that darkens as it dies, and a long low rumble.
    n = frames(1.4)
    crack = times(noise(rng, n), decay(n, 0.012))
    cutoff = [200.0 + 4000.0 * math.exp(-(i / RATE) / 0.18) for i in range(n)]
    blast = times(lowpass(noise(rng, n), cutoff), decay(n, 0.35))
    brown = []
    acc = 0.0
    for x in noise(rng, n):
        acc = 0.98 * acc + 0.1 * x
        brown.append(acc)
    rumble = times(lowpass(brown, 150.0), decay(n, 0.5))
    boom = times(sweep(n, 70.0, 28.0, curve=0.5), decay(n, 0.3))
    debris = [0.0] * n
    for _ in range(24):
        at = rng.randint(frames(0.15), frames(1.1))
        size = rng.uniform(0.1, 0.5) * math.exp(-(at / RATE) / 0.5)
        for k in range(frames(0.004)):
            if at + k < n:
                debris[at + k] += size * rng.uniform(-1.0, 1.0)
    body = mix(times(crack, [0.8] * n), times(blast, [2.2] * n), times(rumble, [6.0] * n),
               times(boom, [0.7] * n), debris)
    return finish([math.tanh(1.6 * x) for x in body], 0.92, fade_out=0.05)


def coin(rng):
    # The classic pickup: a bright blip and a higher ringing note.
    n = frames(0.42)
    first, second = frames(0.075), n - frames(0.075)

    def tone(freq, count, tau):
        return [(math.sin(TAU * freq * i / RATE) + 0.25 * math.sin(3 * TAU * freq * i / RATE))
                * math.exp(-(i / RATE) / tau) for i in range(count)]

    del rng  # deterministic tone, no noise needed
    return finish(tone(987.77, first, 0.5) + tone(1318.51, second, 0.12), 0.7)


def footstep(rng):
    # A step on a wet street: a soft heel thud and a small splash.
    n = frames(0.2)
    thud = times(sweep(n, 110.0, 50.0, curve=0.5), decay(n, 0.025))
    slap = times(lowpass(noise(rng, n), 900.0), decay(n, 0.02))
    splash = times(bandpass(noise(rng, n), 1500.0, 6000.0), decay(n, 0.05, delay=0.015))
    return finish(mix(times(thud, [1.0] * n), times(slap, [1.5] * n), times(splash, [0.6] * n)),
                  0.75)


def button(rng):
    # A short, crisp interface click.
    n = frames(0.07)
    tick = times(highpass(noise(rng, n), 3000.0), decay(n, 0.0015))
    body = times(sweep(n, 1800.0, 1200.0), decay(n, 0.012))
    return finish(mix(times(tick, [0.6] * n), body), 0.6, fade_in=0.0005, fade_out=0.005)


def chomp(rng):
    # A big jaw closing on something solid: a low crunch, a bone crack, a wet tail.
    n = frames(0.45)
    thump = times(sweep(n, 95.0, 35.0, curve=0.5), decay(n, 0.08))
    grit = [x if rng.random() < 0.5 else 0.0 for x in noise(rng, n)]
    crunch = times(bandpass(grit, 300.0, 2500.0), decay(n, 0.09, delay=0.01))
    crack = times(highpass(noise(rng, n), 2000.0), decay(n, 0.005, delay=0.05))
    wet = times(bandpass(noise(rng, n), 800.0, 3000.0), decay(n, 0.12, delay=0.12))
    return finish(mix(times(thump, [1.2] * n), times(crunch, [1.8] * n), times(crack, [0.8] * n),
                      times(wet, [0.4] * n)), 0.9)


def growl(rng):
    # A low, rattling warning growl.
    n = frames(0.9)
    out = []
    phase = 0.0
    for i in range(n):
        t = i / RATE
        f = 85.0 + 10.0 * math.sin(TAU * 1.3 * t) + rng.uniform(-4.0, 4.0)
        phase += TAU * f / RATE
        rattle = 0.5 + 0.5 * math.sin(TAU * 19.0 * t)
        out.append((saw(phase) + 0.4 * saw(1.5 * phase)) * rattle)
    out = lowpass(lowpass(out, 700.0), 1100.0)
    env = [min(1.0, (i / RATE) / 0.1) * min(1.0, (n - i) / frames(0.25)) for i in range(n)]
    return finish([math.tanh(2.0 * x) for x in times(out, env)], 0.8)


def screech(rng):
    # A shrill predator's shriek: a rising, wavering voice with hiss.
    n = frames(0.8)
    out = []
    phase = 0.0
    for i in range(n):
        t = i / RATE
        f = 700.0 + 500.0 * math.sin(math.pi * min(1.0, t / 0.7)) + 40.0 * math.sin(TAU * 31.0 * t)
        phase += TAU * f / RATE
        out.append(saw(phase) * 0.6 + math.sin(2.0 * phase) * 0.4)
    out = bandpass(out, 400.0, 4000.0)
    hiss = times(highpass(noise(rng, n), 3000.0), [0.25] * n)
    env = [min(1.0, (i / RATE) / 0.05) * max(0.0, 1.0 - (i / RATE) / 0.8) for i in range(n)]
    return finish(times(mix(out, hiss), env), 0.75)


def stomp(rng):
    # A heavy foot coming down on a flooded street.
    n = frames(0.35)
    boom = times(sweep(n, 70.0, 30.0, curve=0.5), decay(n, 0.07))
    thud = times(lowpass(noise(rng, n), 400.0), decay(n, 0.04))
    splash = times(bandpass(noise(rng, n), 1200.0, 5000.0), decay(n, 0.08, delay=0.02))
    return finish(mix(times(boom, [1.4] * n), times(thud, [2.0] * n), times(splash, [0.5] * n)), 0.85)


def swish(rng):
    # A tail stroke through water: a soft rushing swell.
    n = frames(0.3)
    env = [math.sin(math.pi * i / n) ** 2 for i in range(n)]
    cutoff = [300.0 + 1500.0 * e for e in env]
    body = times(lowpass(noise(rng, n), cutoff), env)
    return finish(body, 0.5)


def hit(rng):
    # A blow landing on a hide: a dull smack with a short body thump.
    n = frames(0.22)
    smack = times(bandpass(noise(rng, n), 500.0, 3000.0), decay(n, 0.02))
    thump = times(sweep(n, 160.0, 60.0, curve=0.5), decay(n, 0.04))
    return finish(mix(times(smack, [1.4] * n), thump), 0.8)


# --- Answers to the player's events: each short, clear over the music and unlike the others. ---

def resample(signal, factor):
    """Plays the signal `factor` times faster (higher and shorter), by linear interpolation."""
    n = int(len(signal) / factor)
    out = []
    for i in range(n):
        x = i * factor
        k = int(x)
        f = x - k
        a = signal[k]
        b = signal[k + 1] if k + 1 < len(signal) else 0.0
        out.append(a + (b - a) * f)
    return out


def tone(freq, seconds, tau, partials=((1.0, 1.0),), attack=0.004, vibrato=0.0):
    """A struck or blown note: sine partials (ratio, gain) under an exponential decay."""
    n = frames(seconds)
    out = []
    for i in range(n):
        t = i / RATE
        f = freq * (1.0 + vibrato * math.sin(TAU * 5.5 * t))
        env = min(1.0, t / attack) * math.exp(-t / tau)
        out.append(env * sum(g * math.sin(TAU * f * r * t) for r, g in partials))
    return out


def at_offsets(n, *parts):
    """Lays (seconds, signal) parts into one clip of n frames."""
    out = [0.0] * n
    for start, sig in parts:
        s = frames(start)
        for i, x in enumerate(sig):
            if s + i < n:
                out[s + i] += x
    return out


def crunch_base(rng):
    # Teeth through a car's panel: a metal clank (inharmonic ring), a gritty tear and a low knock.
    n = frames(0.3)
    clank = [0.0] * n
    for freq, gain, tau in ((430.0, 1.0, 0.05), (1130.0, 0.7, 0.03), (2070.0, 0.45, 0.02)):
        clank = mix(clank, [gain * math.sin(TAU * freq * i / RATE) * math.exp(-(i / RATE) / tau)
                            for i in range(n)])
    grit = [x if rng.random() < 0.3 else 0.0 for x in noise(rng, n)]
    tear = times(bandpass(grit, 900.0, 5000.0), decay(n, 0.045, delay=0.012))
    knock = times(sweep(n, 180.0, 70.0, curve=0.5), decay(n, 0.035))
    return mix(times(clank, [0.8] * n), times(tear, [1.8] * n), knock)


CRUNCH_PITCHES = (0.96, 0.985, 1.015, 1.04)


def crunch_clip(index):
    def make(rng):
        # One take for all, so the variants differ in pitch only.
        del rng
        base = crunch_base(random.Random("floodbite-crunch"))
        return finish(resample(base, CRUNCH_PITCHES[index]), 0.85)
    return make


def stinger(rng):
    # A kill: a quick rising run of bright notes that ends on a ringing octave.
    del rng
    n = frames(0.85)
    notes = [(0.0, 392.0), (0.07, 493.88), (0.14, 587.33)]
    bright = ((1.0, 1.0), (2.0, 0.35), (3.0, 0.15))
    parts = [(s, tone(f, 0.12, 0.06, bright)) for s, f in notes]
    parts.append((0.21, tone(783.99, 0.64, 0.22, bright, vibrato=0.004)))
    parts.append((0.21, tone(1174.66, 0.64, 0.18, ((1.0, 0.4),))))
    return finish(at_offsets(n, *parts), 0.8)


def chime(rng):
    # A gate passed: one clear bell stroke with its inharmonic overtones.
    del rng
    bell = ((1.0, 1.0), (2.76, 0.45), (5.4, 0.2), (8.93, 0.08))
    return finish(tone(1046.5, 0.7, 0.22, bell, attack=0.002), 0.7)


def chime_last(rng):
    # The last gate ahead: two bell strokes a fifth apart, the second held longer.
    del rng
    bell = ((1.0, 1.0), (2.76, 0.4), (5.4, 0.18))
    n = frames(0.95)
    return finish(at_offsets(n, (0.0, tone(1046.5, 0.3, 0.12, bell, attack=0.002)),
                             (0.13, tone(1567.98, 0.82, 0.3, bell, attack=0.002))), 0.72)


def thud(rng):
    # The shark is hit: a deep body blow, muffled as under water, with a short hollow knock.
    n = frames(0.38)
    blow = times(sweep(n, 95.0, 32.0, curve=0.35), decay(n, 0.09))
    muffle = times(lowpass(lowpass(noise(rng, n), 260.0), 400.0), decay(n, 0.05))
    knock = times(bandpass(noise(rng, n), 180.0, 900.0), decay(n, 0.02, delay=0.01))
    return finish([math.tanh(1.8 * x) for x in
                   mix(times(blow, [1.3] * n), times(muffle, [4.0] * n), times(knock, [0.8] * n))],
                  0.9)


def boost(rng):
    # A burst of speed: a rushing swell whose hiss rises, over a surging low hum.
    n = frames(0.55)
    env = [math.sin(math.pi * min(1.0, (i / n) * 1.4)) ** 1.5 if i / n < 1 / 1.4 else
           max(0.0, 1.0 - (i / n - 1 / 1.4) / (1 - 1 / 1.4)) for i in range(n)]
    cutoff = [400.0 + 3600.0 * (i / n) for i in range(n)]
    rush = times(lowpass(highpass(noise(rng, n), 250.0), cutoff), env)
    hum = times(sweep(n, 70.0, 150.0, curve=0.8, wave_fn=saw), env)
    return finish(mix(times(rush, [1.4] * n), times(lowpass(hum, 500.0), [0.6] * n)), 0.7)


def saveme(rng):
    # The save-me offer: an urgent two-tone call, three times.
    del rng
    n = frames(0.78)
    parts = []
    for k in range(3):
        parts.append((k * 0.26, tone(880.0, 0.11, 0.2, ((1.0, 1.0), (3.0, 0.2)))))
        parts.append((k * 0.26 + 0.12, tone(659.25, 0.11, 0.2, ((1.0, 1.0), (3.0, 0.2)))))
    return finish(at_offsets(n, *parts), 0.65)


def brass(freq, seconds, tau, attack=0.02):
    n = frames(seconds)
    out = []
    phase = 0.0
    for i in range(n):
        t = i / RATE
        phase += TAU * freq * (1.0 + 0.003 * math.sin(TAU * 5.0 * t)) / RATE
        env = min(1.0, t / attack) * math.exp(-t / tau)
        out.append(env * (saw(phase) + 0.4 * math.sin(phase)))
    return lowpass(lowpass(out, 2600.0), 3400.0)


def win(rng):
    # A level won: a short brass fanfare climbing to a held major chord.
    del rng
    n = frames(1.35)
    parts = [(0.0, brass(523.25, 0.14, 0.2)), (0.13, brass(659.25, 0.14, 0.2)),
             (0.26, brass(783.99, 0.14, 0.2))]
    for f in (523.25, 659.25, 783.99, 1046.5):
        parts.append((0.4, brass(f, 0.95, 0.45, attack=0.03)))
    return finish(at_offsets(n, *parts), 0.8, fade_out=0.08)


def loss(rng):
    # A level lost: three falling notes and a long sagging one, dull and slow.
    del rng
    n = frames(1.45)
    parts = [(0.0, brass(392.0, 0.26, 0.4)), (0.26, brass(369.99, 0.26, 0.4)),
             (0.52, brass(349.23, 0.26, 0.4))]
    long_note = []
    phase = 0.0
    m = frames(0.9)
    for i in range(m):
        t = i / RATE
        f = 329.63 * (1.0 - 0.04 * t) * (1.0 + 0.012 * math.sin(TAU * 4.5 * t))
        phase += TAU * f / RATE
        long_note.append(min(1.0, t / 0.03) * math.exp(-t / 0.6) * (saw(phase) + 0.4 * math.sin(phase)))
    parts.append((0.78, lowpass(lowpass(long_note, 1200.0), 1600.0)))
    return finish(at_offsets(n, *parts), 0.75, fade_out=0.1)


CLIPS = {
    "bite": bite,
    "roar": roar,
    "explosion": explosion,
    "coin": coin,
    "footstep": footstep,
    "button": button,
    "chomp": chomp,
    "growl": growl,
    "screech": screech,
    "stomp": stomp,
    "swish": swish,
    "hit": hit,
    "crunch0": crunch_clip(0),
    "crunch1": crunch_clip(1),
    "crunch2": crunch_clip(2),
    "crunch3": crunch_clip(3),
    "stinger": stinger,
    "chime": chime,
    "chime_last": chime_last,
    "thud": thud,
    "boost": boost,
    "saveme": saveme,
    "win": win,
    "loss": loss,
}


def write_wav(path, signal):
    data = b"".join(struct.pack("<h", max(-32767, min(32767, int(round(x * 32767)))))
                    for x in signal)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(data)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(here, "..", "content", "audio"),
                        help="output folder (default: content/audio)")
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    for name, make in CLIPS.items():
        # One fixed seed per clip (string seeds are hashed stably), so changing one sound leaves
        # the others' bytes alone.
        signal = make(random.Random("floodbite-" + name))
        path = os.path.join(args.out, name + ".wav")
        write_wav(path, signal)
        print(f"{os.path.normpath(path)}: {len(signal) / RATE:.2f} s")


if __name__ == "__main__":
    main()
