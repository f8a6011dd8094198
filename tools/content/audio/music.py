"""Composes and renders the music tracks: a pentatonic melody with call-and-response phrases, a
plucked accompaniment, a soft pad, a low string bass and light percussion, in stereo with reverb."""

import math

import numpy as np

from . import synth as S

SCALES = {"major": [0, 2, 4, 7, 9], "minor": [0, 3, 5, 7, 10]}
# chords as scale-degree indices (0..4) of the pentatonic scale, in order of the bars of a phrase
PROGRESSIONS = {
    "A": [(0, 2, 4), (4, 1, 2), (3, 0, 1), (0, 2, 4)],
    "B": [(4, 1, 2), (3, 0, 2), (1, 3, 4), (0, 2, 3)],
}
SECTION_BARS = {"intro": 2, "A": 8, "B": 8, "outro": 2}
RHYTHMS = [[1, 1, 2], [2, 1, 1], [1.5, 0.5, 2], [3, 1], [0.5, 0.5, 1, 2], [1, 0.5, 0.5, 2], [2, 2], [4]]


def scale_note(root, scale, index):
    """MIDI note of the scale degree index (may be negative or beyond one octave)."""
    octave, deg = divmod(index, len(scale))
    return root + 12 * octave + scale[deg]


class Track:
    def __init__(self, spec):
        self.spec = spec
        self.rng = np.random.default_rng(spec["seed"])
        self.scale = SCALES[spec["mode"]]
        self.root = spec["root"]
        self.beat = 60.0 / spec["bpm"]
        bars = sum(SECTION_BARS[s] for s in spec["form"])
        self.length = bars * 4 * self.beat + 4.0
        n = int(self.length * S.RATE)
        self.dry = {k: np.zeros(n) for k in ("lead", "second", "arp", "bass", "pad_l", "pad_r", "perc")}
        self.pluck_cache = {}
        self.cache = {}

    # -- instruments ---------------------------------------------------------------------------
    def pluck(self, midi, bright=0.85, glide=0.0):
        key = (midi, bright, glide)
        if key not in self.pluck_cache:
            self.pluck_cache[key] = S.pluck(S.midi_hz(midi), 3.0, bright, glide, self.rng)
        return self.pluck_cache[key]

    def cached(self, key, make):
        """Sounds that repeat (pads of a chord, percussion strokes) are synthesised once."""
        if key not in self.cache:
            self.cache[key] = make()
        return self.cache[key]

    def play(self, part, t, x, gain):
        S.add(self.dry[part], x, int(t * S.RATE), gain)

    def voice(self, part, kind, t, midi, beats, gain):
        if kind == "flute":
            x = S.flute(S.midi_hz(midi), max(0.25, beats * self.beat * 0.98), self.rng)
            self.play(part, t, x, gain * 0.55)
        else:
            self.play(part, t, self.pluck(midi, 0.9, 0.006), gain)

    # -- composition ---------------------------------------------------------------------------
    def melody_phrase(self, start_idx, bars, chords, answer_of=None):
        """Notes (beat offset, scale index, length) of a phrase; an answer echoes the call's rhythm."""
        notes = []
        idx = start_idx
        for b in range(bars):
            if answer_of is not None:
                rhythm = [n[2] for n in answer_of if int(n[0] // 4) == b] or [4]
            else:
                rhythm = RHYTHMS[self.rng.integers(len(RHYTHMS))]
            pos = b * 4.0
            for i, ln in enumerate(rhythm):
                step = self.rng.choice([-2, -1, -1, 0, 1, 1, 2])
                idx = int(np.clip(idx + step, 3, 12))
                last = (b == bars - 1 and i == len(rhythm) - 1)
                if last or ln >= 2:
                    chord = chords[b % len(chords)]
                    # land on the nearest chord tone
                    options = [k for k in range(3, 13) if k % 5 in chord]
                    idx = min(options, key=lambda k: abs(k - idx))
                if answer_of is not None and last:
                    idx = min([k for k in range(3, 13) if k % 5 == 0], key=lambda k: abs(k - idx))
                notes.append((pos, idx, ln))
                pos += ln
        return notes

    def render_section(self, name, t0, variation):
        spec = self.spec
        bars = SECTION_BARS[name]
        prog = PROGRESSIONS["B" if name == "B" else "A"]
        beat = self.beat
        lead_kind, second_kind = spec["lead"], spec["second"]
        if name == "B":
            lead_kind, second_kind = second_kind, lead_kind
        for b in range(bars):
            chord = prog[b % 4]
            bt = t0 + b * 4 * beat
            # pad: chord tones held over the bar, in the middle register
            freqs = [S.midi_hz(scale_note(self.root - 12, self.scale, c)) for c in chord]
            pad_l = self.cached(("pad", chord, 0), lambda: S.pad(freqs, 4 * beat + 1.2, self.rng, 0.003, 0.9, 1.2))
            pad_r = self.cached(("pad", chord, 1), lambda: S.pad(freqs, 4 * beat + 1.2, self.rng, 0.005, 0.9, 1.2))
            self.play("pad_l", bt, pad_l, 0.22)
            self.play("pad_r", bt, pad_r, 0.22)
            # bass on the first beat, fifth on the third
            bass = scale_note(self.root - 24, self.scale, chord[0])
            self.play("bass", bt, self.pluck(bass, 0.6), 0.5)
            if name != "outro":
                self.play("bass", bt + 2 * beat, self.pluck(bass + 7, 0.6), 0.3)
            # arpeggio in eighths (quarters in the intro)
            if name != "outro":
                step = 1.0 if name == "intro" else 0.5
                pattern = [chord[0], chord[1], chord[2], chord[1] + 5, chord[2], chord[1], chord[0] + 5, chord[2]]
                for i in range(int(4 / step)):
                    m = scale_note(self.root, self.scale, pattern[i % len(pattern)])
                    g = 0.2 if i % 2 == 0 else 0.14
                    self.play("arp", bt + i * step * beat, self.pluck(m, 0.75), g)
            self.percussion(name, b, bt)
        if name in ("A", "B"):
            start = 5 + int(self.rng.integers(0, 3))
            call = self.melody_phrase(start, 4, prog)
            answer = self.melody_phrase(call[-1][1], 4, prog, answer_of=call)
            for ph, notes in enumerate((call, answer)):
                for pos, idx, ln in notes:
                    t = t0 + (ph * 16 + pos) * beat
                    self.voice("lead", lead_kind, t, scale_note(self.root, self.scale, idx), ln, 0.5)
            # the second voice answers sparsely an octave lower on long notes
            for pos, idx, ln in answer:
                if ln >= 2:
                    t = t0 + (16 + pos + 1) * beat
                    self.voice("second", second_kind, t, scale_note(self.root - 12, self.scale, idx + 2), ln - 1, 0.3)
        if name == "outro":
            final = scale_note(self.root, self.scale, 5)
            self.voice("lead", "pluck", t0 + 4 * beat, final, 4, 0.45)
            self.play("arp", t0 + 4 * beat + 0.05, self.pluck(final + 7, 0.7), 0.2)

    def percussion(self, name, bar, bt):
        kind = self.spec["perc"]
        beat = self.beat
        if name in ("intro", "outro"):
            if kind == "cymbal" and bar == 0:
                self.play("perc", bt, self.cached("cym1", lambda: S.cymbal(3.0, self.rng, 2600, 2.2)), 0.06)
            return
        if kind == "wood":
            for k in (1, 3):
                self.play("perc", bt + k * beat, self.cached("wood1", lambda: S.knock(1250, 0.12, self.rng, 0.9, 0.4)), 0.12)
            if bar % 4 == 3:
                self.play("perc", bt + 3.5 * beat, self.cached("wood2", lambda: S.knock(1450, 0.1, self.rng, 0.9, 0.4)), 0.08)
        elif kind == "drum":
            self.play("perc", bt, self.cached("drum1", lambda: S.drum(0.6, self.rng, 120, 60, 0.25)), 0.3)
            self.play("perc", bt + 2.5 * beat, self.cached("drum2", lambda: S.drum(0.5, self.rng, 150, 75, 0.18)), 0.18)
            self.play("perc", bt + 3 * beat, self.cached("wood3", lambda: S.knock(900, 0.1, self.rng, 0.8, 0.5)), 0.08)
        else:
            if bar % 4 == 0:
                self.play("perc", bt, self.cached("cym2", lambda: S.cymbal(3.0, self.rng, 2400, 2.0)), 0.05)
            self.play("perc", bt + 2 * beat, self.cached("drum3", lambda: S.drum(0.5, self.rng, 110, 70, 0.2)), 0.14)

    def render(self):
        t = 1.0
        for i, name in enumerate(self.spec["form"]):
            self.render_section(name, t, i)
            t += SECTION_BARS[name] * 4 * self.beat
        d = self.dry
        pans = {"lead": 0.1, "second": -0.35, "arp": -0.25, "bass": 0.0, "perc": 0.3}
        left = d["pad_l"].copy()
        right = d["pad_r"].copy()
        for part, p in pans.items():
            left += d[part] * math.cos((p + 1) * math.pi / 4)
            right += d[part] * math.sin((p + 1) * math.pi / 4)
        send = d["lead"] * 0.5 + d["second"] * 0.6 + d["arp"] * 0.5 + d["pad_l"] * 0.4 + d["perc"] * 0.3 + d["bass"] * 0.2
        wet_l, wet_r = S.reverb_half_rate(send, 2.6, self.rng, 2.2, len(left))
        mix = np.stack([left + wet_l * 0.9, right + wet_r * 0.9], axis=1)
        # gentle fade at both ends
        n = len(mix)
        fade = np.ones(n)
        fi, fo = int(0.5 * S.RATE), int(3.0 * S.RATE)
        fade[:fi] = np.linspace(0, 1, fi)
        fade[-fo:] = np.linspace(1, 0, fo) ** 2
        return mix * fade[:, None]


def render(spec, peak_db):
    return S.normalise(Track(spec).render(), peak_db)
