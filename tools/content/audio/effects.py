"""The sixteen sound effects: soft wooden and metallic tones in a D major pentatonic colour."""

import numpy as np

from . import synth as S

# D major pentatonic, MIDI numbers
PENTA = [62, 64, 66, 69, 71, 74, 76, 78, 81, 83, 86, 88, 90, 93]


def hz(m):
    return S.midi_hz(m)


def seq(events, total, rng=None):
    """Mixes (time, sound, gain) events into one buffer of total seconds."""
    buf = np.zeros(int(total * S.RATE))
    for t, x, g in events:
        S.add(buf, x, int(t * S.RATE), g)
    return buf


def room(x, rng, wet=0.18, seconds=0.8, decay=0.6):
    ir = S.reverb_ir(seconds, rng, decay, stereo=False)[0]
    y = S.convolve(x, ir)[:len(x) + int(seconds * S.RATE * 0.5)]
    out = np.zeros(len(y))
    out[:len(x)] = x
    return out + y * wet


def button_click(rng):
    x = S.knock(1500, 0.09, rng, 1.4, 0.3)
    return room(x, rng, 0.08, 0.3, 0.2)


def button_play_click(rng):
    k = S.knock(900, 0.12, rng, 1.0, 0.6)
    b1 = S.bell(hz(81), 1.0, tau=0.5)
    b2 = S.bell(hz(86), 1.0, tau=0.5)
    return room(seq([(0, k, 0.9), (0.02, b1, 0.35), (0.12, b2, 0.35)], 1.2), rng, 0.2, 0.8, 0.6)


def button_level_click(rng):
    k = S.knock(1100, 0.1, rng, 1.2, 0.5)
    b = S.bell(hz(78), 0.7, tau=0.35)
    return room(seq([(0, k, 0.9), (0.015, b, 0.3)], 0.8), rng, 0.15, 0.6, 0.4)


def button_pack_click(rng):
    gong = S.bell(hz(50), 1.6, partials=((1, 1, 1), (1.52, 0.6, 0.8), (2.03, 0.4, 0.6), (2.61, 0.3, 0.5), (3.4, 0.15, 0.35)),
                  tau=0.7, attack=0.006)
    k = S.knock(700, 0.12, rng, 0.8, 0.8)
    return room(seq([(0, k, 0.6), (0.005, gong, 0.7)], 1.6), rng, 0.22, 1.0, 0.8)


def error(rng):
    a = S.knock(230, 0.16, rng, 0.6, 1.0)
    b = S.knock(200, 0.2, rng, 0.6, 1.0)
    return room(seq([(0, a, 1.0), (0.13, b, 0.9)], 0.42), rng, 0.1, 0.4, 0.3)


def trophie(rng):
    ev = []
    notes = [69, 71, 74, 76, 78, 81]
    for i, m in enumerate(notes):
        ev.append((i * 0.09, S.pluck(hz(m), 1.4, 0.8, 0.004, rng), 0.45))
        ev.append((i * 0.09 + 0.01, S.bell(hz(m + 12), 1.2, tau=0.5), 0.12))
    for m in (74, 78, 81, 86):
        ev.append((0.6, S.bell(hz(m), 1.6, tau=0.9), 0.18))
    ev.append((0.58, S.cymbal(1.5, rng, 3000, 1.2), 0.05))
    return room(seq(ev, 2.2), rng, 0.25, 1.2, 1.0)


def inc_multiplier(rng):
    ev = [(i * 0.07, S.bell(hz(m), 0.6, tau=0.3), 0.4) for i, m in enumerate((78, 83, 88))]
    return room(seq(ev, 0.75), rng, 0.2, 0.6, 0.5)


def bonus_ready(rng):
    ev = []
    for i, m in enumerate(PENTA[6:14]):
        ev.append((i * 0.045, S.bell(hz(m), 0.5, tau=0.25), 0.22 + i * 0.01))
    ev.append((0.36, S.bell(hz(93), 0.8, tau=0.5), 0.3))
    return room(seq(ev, 1.0), rng, 0.25, 0.8, 0.7)


def use_bonus_shuffle(rng):
    ev = [(0, S.swoosh(0.7, rng, 400, 4500), 0.35)]
    times = [0.05, 0.11, 0.16, 0.24, 0.3, 0.37, 0.45, 0.52, 0.6]
    for i, t in enumerate(times):
        ev.append((t, S.knock(2200 + 300 * ((i * 7) % 5), 0.05, rng, 1.6, 0.2), 0.35))
    return room(seq(ev, 0.95), rng, 0.12, 0.5, 0.4)


def tile_collapse(rng):
    a = S.knock(2600, 0.08, rng, 1.8, 0.4)
    b = S.knock(2300, 0.08, rng, 1.8, 0.4)
    chime = S.bell(hz(86), 0.5, tau=0.22)
    return room(seq([(0, a, 0.8), (0.018, b, 0.7), (0.03, chime, 0.12)], 0.55), rng, 0.12, 0.5, 0.35)


def tile_select(rng):
    x = S.knock(2400, 0.07, rng, 1.6, 0.35)
    return room(x, rng, 0.08, 0.3, 0.2)


def jingle(rng, notes, chord, length, shimmer, tail=1.2):
    ev = []
    for i, (t, m) in enumerate(notes):
        ev.append((t, S.pluck(hz(m), 1.6, 0.85, 0.003, rng), 0.5))
    tc = notes[-1][0] + 0.12
    for m in chord:
        ev.append((tc, S.pluck(hz(m), 2.0, 0.7, 0.0, rng), 0.28))
        if shimmer:
            ev.append((tc + 0.02, S.bell(hz(m + 12), 1.5, tau=0.8), 0.1))
    if shimmer > 1:
        for i, m in enumerate(PENTA[7:13]):
            ev.append((tc + 0.25 + i * 0.06, S.bell(hz(m), 0.6, tau=0.3), 0.1))
        ev.append((tc, S.cymbal(2.0, rng, 2800, 1.4), 0.05))
    return room(seq(ev, length), rng, 0.25, tail, 1.0)


def level_normal(rng):
    return jingle(rng, [(0, 69), (0.16, 74), (0.32, 78)], (62, 69, 74), 1.7, 0)


def level_good(rng):
    return jingle(rng, [(0, 66), (0.13, 69), (0.26, 74), (0.39, 78), (0.52, 81)], (62, 66, 69, 74), 2.2, 1)


def level_excellent(rng):
    notes = [(0, 69), (0.11, 71), (0.22, 74), (0.33, 76), (0.44, 78), (0.55, 81), (0.7, 86)]
    return jingle(rng, notes, (62, 66, 69, 74, 78), 2.3, 2, 1.0)


def pack_lock_broken(rng):
    # The game restarts this sound on every update while the lock breaks, so it opens with a short
    # silence: the restarts stay quiet and the whole sound plays once when the lock has broken.
    lead = np.zeros(int(0.02 * S.RATE))
    clank = S.knock(520, 0.25, rng, 0.7, 0.9)
    metal = S.bell(hz(74), 1.2, partials=((1, 1, 1), (2.32, 0.5, 0.5), (3.74, 0.35, 0.3), (5.1, 0.2, 0.2)), tau=0.5)
    ev = [(0, clank, 0.7), (0.01, metal, 0.3)]
    for i, m in enumerate((81, 86, 90, 93)):
        ev.append((0.15 + i * 0.06, S.bell(hz(m), 0.6, tau=0.3), 0.14))
    body = room(seq(ev, 1.2), rng, 0.2, 0.8, 0.6)
    return np.concatenate([lead, body])


def money(rng):
    a = S.bell(3150, 0.22, partials=((1, 1, 1), (1.6, 0.6, 0.6), (2.3, 0.3, 0.4)), tau=0.08)
    b = S.bell(3720, 0.22, partials=((1, 1, 1), (1.53, 0.5, 0.6), (2.4, 0.3, 0.4)), tau=0.07)
    return room(seq([(0, a, 0.5), (0.035, b, 0.45)], 0.3), rng, 0.1, 0.3, 0.2)


# name -> (recipe, peak dBFS)
EFFECTS = {
    "button_click.ogg": (button_click, -9.0),
    "button_play_click.ogg": (button_play_click, -6.0),
    "button_level_click.ogg": (button_level_click, -7.0),
    "button_pack_click.ogg": (button_pack_click, -6.0),
    "error.ogg": (error, -7.0),
    "trophie.ogg": (trophie, -5.0),
    "inc_multiplier.ogg": (inc_multiplier, -7.0),
    "bonus_ready.ogg": (bonus_ready, -7.0),
    "use_bonus_shuffle.ogg": (use_bonus_shuffle, -7.0),
    "tile_collapse.ogg": (tile_collapse, -7.0),
    "tile_select.ogg": (tile_select, -9.0),
    "level_normal.ogg": (level_normal, -5.0),
    "level_good.ogg": (level_good, -5.0),
    "level_excellent.ogg": (level_excellent, -4.5),
    "pack_lock_broken.ogg": (pack_lock_broken, -6.0),
    "money.ogg": (money, -10.0),
}
