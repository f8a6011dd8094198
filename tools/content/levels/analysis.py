"""Face-free analysis of a layout with the game's free-tile rule, used to choose special and bonus
tiles and to size the extra tasks of a level.

On the half-tile grid the rule reads: a tile is covered by a tile of the layer directly above
that lies at most one half step away in both directions; it is flanked on a side by a tile of its
own layer exactly two half steps away horizontally and at most one half step away vertically; it is
free when it is neither covered nor flanked on both sides.
"""

import random


class State:
    """Which tiles are still on the board, with counts of present covers and flanking tiles, so
    that taking a tile updates only its neighbours."""

    def __init__(self, board, present=None):
        self.board = board
        self.present = set(board.tiles if present is None else present)
        self.covered = {}
        self.lefts = {}
        self.rights = {}
        for t in self.present:
            self.covered[t] = sum(1 for o in board.covers[t] if o in self.present)
            self.lefts[t] = sum(1 for o in board.left[t] if o in self.present)
            self.rights[t] = sum(1 for o in board.right[t] if o in self.present)

    def copy(self):
        other = State.__new__(State)
        other.board = self.board
        other.present = set(self.present)
        other.covered = dict(self.covered)
        other.lefts = dict(self.lefts)
        other.rights = dict(self.rights)
        return other

    def is_free(self, t):
        return self.covered[t] == 0 and not (self.lefts[t] and self.rights[t])

    def take(self, t):
        self.present.discard(t)
        b = self.board
        for o in b.under[t]:
            self.covered[o] -= 1
        for o in b.right[t]:   # t flanks o on o's left
            self.lefts[o] -= 1
        for o in b.left[t]:    # t flanks o on o's right
            self.rights[o] -= 1

    def free(self):
        return [t for t in self.board.tiles if t in self.present and self.is_free(t)]


class Board:
    def __init__(self, tiles):
        self.tiles = list(tiles)
        self.covers = {}    # tile -> tiles of the layer above that cover it
        self.under = {}     # tile -> tiles of the layer below that it covers
        self.left = {}      # tile -> same-layer tiles that flank it on the left
        self.right = {}
        by_layer = {}
        for t in self.tiles:
            by_layer.setdefault(t[2], []).append(t)
            self.under[t] = []
        for t in self.tiles:
            px, py, layer = t
            self.covers[t] = [o for o in by_layer.get(layer + 1, [])
                              if abs(o[0] - px) <= 1 and abs(o[1] - py) <= 1]
            for o in self.covers[t]:
                self.under[o].append(t)
            same = [o for o in by_layer.get(layer, []) if abs(o[1] - py) <= 1]
            self.left[t] = [o for o in same if o[0] - px == -2]
            self.right[t] = [o for o in same if o[0] - px == 2]
        self._depth = {}

    def is_free(self, t, present=None):
        state = State(self, present)
        return state.is_free(t)

    def blockers(self, t, state):
        """Tiles whose removal brings t closer to free: its covers, or the flank side that is
        cheaper to clear (fewer tiles in its run)."""
        covers = [o for o in self.covers[t] if o in state.present]
        if covers:
            return covers
        if not (state.lefts[t] and state.rights[t]):
            return []
        return min(self._run(t, self.left, state.present), self._run(t, self.right, state.present), key=len)

    def _run(self, t, side, present):
        run, frontier, seen = [], [t], {t}
        while frontier:
            nxt = []
            for a in frontier:
                for o in side[a]:
                    if o in present and o not in seen:
                        seen.add(o)
                        run.append(o)
                        nxt.append(o)
            frontier = nxt
        return run

    def depth(self, t):
        """Tiles a player must take away before t is free (a greedy estimate)."""
        if t not in self._depth:
            state = State(self)
            removed = 0
            while not state.is_free(t):
                target = self._first_free_blocker(t, state)
                if target is None:
                    break
                state.take(target)
                removed += 1
            self._depth[t] = removed
        return self._depth[t]

    def _first_free_blocker(self, t, state):
        todo, seen = [t], {t}
        while todo:
            a = todo.pop(0)
            for b in self.blockers(a, state):
                if b in seen:
                    continue
                if state.is_free(b):
                    return b
                seen.add(b)
                todo.append(b)
        return None

    def pairs_to_clear(self, specials, rng, wander=0.0, helpful=1.0):
        """Pairs a player removes until every special tile is gone, ignoring faces. Each pair takes
        a free tile that brings a special nearer (a free special first); its partner is another such
        tile with the chance 'helpful', else any free tile (faces decide partners, not plans). With
        the chance 'wander' a pair is taken anywhere. None when the layout locks up."""
        state = State(self)
        left = set(specials)
        pairs = 0
        while left:
            free = state.free()
            if len(free) < 2:
                return None
            useful = [s for s in sorted(left) if state.is_free(s)]
            for s in sorted(left):
                b = self._first_free_blocker(s, state)
                if b is not None and b not in useful:
                    useful.append(b)
            if rng.random() < wander or not useful:
                a, b = rng.sample(free, 2)
            else:
                a = useful[0]
                others = [t for t in useful[1:] if t != a]
                if others and rng.random() < helpful:
                    b = others[0]
                else:
                    b = rng.choice([t for t in free if t != a])
            for t in (a, b):
                state.take(t)
                left.discard(t)
            pairs += 1
        return pairs


def choose(board, count, kind, rng, exclude=()):
    """count tiles of the board chosen by kind: 'deep' (hardest to reach), 'high' (top layers,
    then depth), 'mid' (middling depth among the tiles not free at the start), 'middle' (middling
    depth among all), 'spread' (anywhere, spread out)."""
    candidates = [t for t in board.tiles if t not in exclude]
    if count <= 0 or not candidates:
        return []
    depth = {t: board.depth(t) for t in candidates}
    if kind == "deep":
        ordered = sorted(candidates, key=lambda t: (-depth[t], t))
    elif kind == "high":
        ordered = sorted(candidates, key=lambda t: (-t[2], -depth[t], t))
    elif kind in ("mid", "middle"):
        ranked = sorted(candidates, key=lambda t: (depth[t], t))
        middle = len(ranked) // 2
        ordered = sorted(ranked, key=lambda t: (abs(ranked.index(t) - middle), t))
        # A special tile free at the start would make its pair the first one the hint shows: the
        # nearest covered tiles to the middle come first.
        covered = [t for t in ordered if depth[t] > 0]
        if kind == "mid" and len(covered) >= count:
            ordered = covered
    else:
        ordered = list(candidates)
        rng.shuffle(ordered)
    chosen = []
    # Keep chosen tiles apart, so specials do not sit side by side, when the layout allows it.
    for min_gap in (4, 2, 0):
        for t in ordered:
            if len(chosen) == count:
                break
            if t in chosen:
                continue
            if all(abs(t[0] - c[0]) + abs(t[1] - c[1]) >= min_gap for c in chosen):
                chosen.append(t)
        if len(chosen) == count:
            break
    return chosen


def make_rng(*parts):
    return random.Random("|".join(str(p) for p in parts))
