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
