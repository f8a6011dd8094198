"""Screen furniture: buttons (five frames side by side), check box, panels, message boxes, the
left menu column, the in-game panel (HUD), gauges, icons, stars, locks and glows."""

import math

import numpy as np

from . import draw as D
from .icons import icon

# ---------------------------------------------------------------------------------------------
# Shared pieces


_WAVES = {}


def waves_pattern(w, h, r=16, line=1.2):
    """Overlapping wave scales (concentric arcs in rows) as a mask of thin lines; periodic tile."""
    r = int(r)
    key = (r, line)
    if key not in _WAVES:
        tw, th = 2 * r, r
        cw, ch = tw * 4, th * 6
        yy, xx = np.mgrid[0:ch, 0:cw].astype(np.float32)
        out = np.zeros((ch, cw), dtype=np.float32)
        half = r / 2.0
        for row in range(int(ch / half) + 3):
            cy = row * half
            off = (row % 2) * r
            for k in range(-1, int(cw / tw) + 2):
                cx = k * tw + off
                d = np.sqrt((xx - cx) ** 2 + (yy - cy) ** 2)
                inside = d < r
                rings = np.zeros_like(d)
                for rr in (r * 0.93, r * 0.68, r * 0.43):
                    rings = np.maximum(rings, np.clip(1 - np.abs(d - rr) / line, 0, 1))
                out[inside] = rings[inside]
        _WAVES[key] = out[th * 2:th * 4, tw * 1:tw * 3]
    tile = _WAVES[key]
    reps = (h // tile.shape[0] + 1, w // tile.shape[1] + 1)
    return np.tile(tile, reps)[:h, :w]


def lacquer_face(w, h, base, rng, y0=0, y1=None, pattern=True, pattern_alpha=0.07):
    y1 = h if y1 is None else y1
    arr = D.vgrad(w, h, [(0, D.mix(base, "white", 0.10)), (0.5, base), (1, D.mix(base, "black", 0.35))], y0, y1)
    n = D.noise(w, h, rng, 48.0, 4)
    arr[..., :3] *= (0.9 + 0.2 * n[..., None])
    if pattern:
        p = waves_pattern(w, h, 16.0, 1.0)
        arr[..., :3] = arr[..., :3] * (1 - p[..., None] * pattern_alpha) + D.col("gold")[:3] * p[..., None] * pattern_alpha
    return arr


def corner_ornaments(w, h, box, size=18, color="gold"):
    """Gold bracket ornaments in the four corners of a box."""
    x0, y0, x1, y1 = box
    m = np.zeros((h, w), dtype=np.float32)
    for (cx, cy, sx, sy) in ((x0, y0, 1, 1), (x1, y0, -1, 1), (x0, y1, 1, -1), (x1, y1, -1, -1)):
        pts = [(cx + sx * size, cy), (cx, cy), (cx, cy + sy * size)]
        m = np.maximum(m, D.stroke_path(w, h, pts, 2.2))
        pts2 = [(cx + sx * size * 0.55, cy + sy * 5), (cx + sx * 5, cy + sy * 5), (cx + sx * 5, cy + sy * size * 0.55)]
        m = np.maximum(m, D.stroke_path(w, h, pts2, 1.4))
        m = np.maximum(m, D.circle(w, h, cx + sx * 9, cy + sy * 9, 2.2))
    layer = D.layer(w, h)
    D.over(layer, D.shadow(m, 1, 1, 1.0, "night", 0.5))
    D.over(layer, D.fill(m, D.vgrad(w, h, [(0, "gold_light"), (1, color)])))
    return layer


def ornate_panel(w, h, face="indigo", rng=None, margin=10, r=18, title_band=False, pattern=True,
                 ornaments=True, rim_w=5):
    out = D.layer(w, h)
    box = (margin, margin, w - margin, h - margin)
    face_arr = lacquer_face(w, h, face, rng, margin, h - margin, pattern)
    D.over(out, D.panel(w, h, box, r, face_arr, "gold", rim_w, 0.6))
    if title_band:
        band = D.rrect(w, h, (margin + 30, margin + 14, w - margin - 30, margin + 62), 10)
        D.over(out, D.shadow(band, 0, 2, 3.0, "night", 0.5))
        D.over(out, D.fill(band, D.vgrad(w, h, [(0, "lacquer_light"), (1, "lacquer_dark")], margin + 14, margin + 62)))
        D.emboss(out, band, 2.0, 0.4, 0.4)
        line = np.clip(band - D.rrect(w, h, (margin + 33, margin + 17, w - margin - 33, margin + 59), 8), 0, 1)
        D.over(out, D.fill(line, "gold"))
    if ornaments:
        D.over(out, corner_ornaments(w, h, (margin + rim_w + 8, margin + rim_w + 8, w - margin - rim_w - 8,
                                            h - margin - rim_w - 8), 20))
    return out


def plaque(w, h, margin, face, rng, r=None, rim="gold", rim_w=3, pattern=False):
    r = (h - 2 * margin) / 2 if r is None else r
    out = D.layer(w, h)
    face_arr = lacquer_face(w, h, face, rng, margin, h - margin, pattern)
    D.over(out, D.panel(w, h, (margin, margin, w - margin, h - margin), r, face_arr, rim, rim_w, 0.5,
                        inner_line=False))
    gloss = D.rrect(w, h, (margin + rim_w + 3, margin + rim_w + 1, w - margin - rim_w - 3, h / 2), r)
    D.over(out, D.fill(D.blur(gloss, 1.5) * 0.13, "white"))
    return out


def put_icon(base, name, cx, cy, s, color="gold_light", shadow=True):
    h, w = base.shape[:2]
    m = icon(name, w, h, cx, cy, s)
    if shadow:
        D.over(base, D.icon_shadowed(m, color))
    else:
        D.over(base, D.fill(m, color))
    return base


def five(base):
    return D.frames(D.button_states(base))


def five_veiled(base, window):
    """Five frames of a picture frame; the not-active frame veils its window (a locked pack or level)."""
    states = D.button_states(base)
    veiled = D.fill(window * 0.62, "night")
    D.over(veiled, states[4])
    states[4] = veiled
    return D.frames(states)


# ---------------------------------------------------------------------------------------------
# Buttons


def round_button(size, face, icon_name, icon_color="gold_light", rng=None, icon_scale=0.5, margin=3):
    w = h = size
    r = size / 2 - margin
    base = D.medallion(w, h, w / 2, h / 2, r, face, "gold", max(2, int(r * 0.12)))
    if icon_name:
        put_icon(base, icon_name, w / 2, h / 2, r * 2 * icon_scale, icon_color)
    return base


def build_buttons(out, rng):
    out("data/btns", "PlayButton.png", five(play_button(rng)))
    out("data/btns", "PlyersButton.png", five(caption_plaque(207, 71, "indigo_mid", rng, "people")))
    quit_b = round_button(72, "lacquer", None, margin=3)  # a circle hit area: square frames
    out("data/btns", "QuitButtin.png", five(quit_b))
    out("data/btns", "PlusButton_smoll.png", five(round_button(48, "jade", "plus")))
    out("data/btns", "DeleteButton_smoll.png", five(round_button(48, "lacquer", "cross", icon_scale=0.46)))
    out("data/btns", "Ok_middle.png", five(round_button(64, "jade", "check", icon_scale=0.52)))
    out("data/btns", "Delete_middle.png", five(round_button(64, "lacquer", "cross", icon_scale=0.46)))
    out("data/btns", "nextbtn.png", five(round_button(72, "jade", "arrow_right", icon_scale=0.56)))
    out("data/btns", "Back_button.png", five(round_button(64, "lacquer", "back", icon_scale=0.6)))
    out("data/btns", "RightPoint_smoll.png", five(round_button(44, "teal", "right", icon_scale=0.5)))
    out("data/btns", "LeftPoint_smoll.png", five(round_button(44, "teal", "left", icon_scale=0.5)))
    for name, ic in (("MainMenu_CareerButton.png", "pagoda"), ("MainMenu_TrophiesButton.png", "cup"),
                     ("MainMenu_OptionsButton.png", "gear"), ("MainMenu_HelpButton.png", "question")):
        out("data/btns", name, five(menu_button(rng, ic)))
    out("data/btns", "Credits_button.png", five(caption_plaque(150, 46, "teal", rng, None, margin=4)))
    out("data/btns", "Options_button.png", D.frames(check_box_frames()))
    out("data/btns", "GUI_menu_button.png", five(round_button(54, "lacquer", "hamburger", icon_scale=0.56)))
    for name, ic in (("Replay.png", "restart"), ("Options.png", "gear"), ("MainMenu.png", "house"),
                     ("Tutorials.png", "question")):
        out("data/btns", name, five(round_button(44, "teal", ic, icon_scale=0.58, margin=2)))
    out("data/btns", "Skill_01_small.png", five(round_button(60, "jade", None, margin=3)))
    out("data/btns", "Bonus_01_small.png", five(round_button(60, "lacquer", None, margin=3)))
    pack = window_frame(330, 196, (8, 8, 322, 188), 14, rng, None)
    out("data/btns", "Pack_button.png", five_veiled(pack, D.rrect(330, 196, (20, 20, 310, 176), 8)))
    out("data/btns", "Levels_button.png", five_veiled(level_frame(rng), D.rrect(196, 132, (24, 13, 172, 119), 6)))


def play_button(rng):
    w, h = 240, 80
    base = plaque(w, h, 6, "jade", rng, rim_w=4)
    # a lacquer medallion with the play sign, flanked by gold clouds
    med = D.medallion(w, h, w / 2, h / 2, 27, "lacquer", "gold", 3, 0.45)
    D.over(base, med)
    put_icon(base, "play", w / 2 + 2, h / 2, 30, "gold_light")
    for sx in (-1, 1):
        for k in range(3):
            cx = w / 2 + sx * (48 + k * 20)
            m = D.circle(w, h, cx, h / 2, 4.2 - k * 0.9)
            D.over(base, D.fill(m, D.col("gold_light", 0.9 - k * 0.2)))
    return base


def caption_plaque(w, h, face, rng, icon_name, margin=6):
    base = plaque(w, h, margin, face, rng, rim_w=3)
    if icon_name:
        put_icon(base, icon_name, margin + 22, h / 2, 26, "gold_light")
    return base


def menu_button(rng, icon_name):
    w, h = 200, 62
    base = plaque(w, h, 7, "lacquer", rng, r=14, rim_w=3)
    med = D.medallion(w, h, 34, h / 2, 19, "indigo", "gold", 2, 0.35)
    D.over(base, med)
    put_icon(base, icon_name, 34, h / 2, 22, "gold_light")
    return base


def check_box_frames():
    s = 40
    frames = []
    for state in range(5):
        f = D.layer(s, s)
        if state == 3:
            m = icon("check", s, s, s / 2 + 1, s / 2 - 2, 34)
            D.over(f, D.shadow(m, 1, 2, 1.5, "night", 0.6))
            D.over(f, D.fill(m, D.vgrad(s, s, [(0, "gold_light"), (1, "dusk_orange")])))
            D.emboss(f, m, 1.0, 0.5, 0.3)
        else:
            face = {0: "indigo", 1: "indigo_mid", 2: "indigo_deep", 4: "#555566"}[state]
            box = (6, 6, s - 6, s - 6)
            outer = D.rrect(s, s, box, 6)
            D.over(f, D.shadow(outer, 1, 2, 2.0, "night", 0.5))
            rimc = "gold" if state != 4 else "#888888"
            D.over(f, D.fill(outer, D.vgrad(s, s, [(0, "gold_light" if state != 4 else "#aaaaaa"), (1, rimc)])))
            inner = D.rrect(s, s, (9, 9, s - 9, s - 9), 4)
            D.over(f, D.fill(inner, D.vgrad(s, s, [(0, D.mix(face, "black", 0.3)), (1, face)])))
            D.over(f, D.inner_shadow(inner, 1.5, 1, 1, "night", 0.6))
            if state == 1:
                D.over(f, D.fill(np.clip(D.blur_zero(outer, 2.5) * 1.2 - outer, 0, 1), "gold_light"))
            if state == 2:
                f = np.roll(f, 1, axis=(0, 1))
        frames.append(f)
    return frames


def window_frame(w, h, box, r, rng, window=None):
    """A picture frame with a transparent window (pack and level buttons)."""
    x0, y0, x1, y1 = box
    base = D.layer(w, h)
    outer = D.rrect(w, h, box, r)
    win = D.rrect(w, h, window or (x0 + 12, y0 + 12, x1 - 12, y1 - 12), r - 6)
    ring = np.clip(outer - win, 0, 1)
    D.over(base, D.shadow(outer, 3, 5, 5.0, "night", 0.5))
    wood = lacquer_face(w, h, "lacquer", rng, y0, y1, False)
    D.over(base, D.fill(ring, wood))
    rim_o = np.clip(outer - D.rrect(w, h, (x0 + 3, y0 + 3, x1 - 3, y1 - 3), r - 2), 0, 1)
    rim_i = np.clip(D.rrect(w, h, (x0 + 9, y0 + 9, x1 - 9, y1 - 9), r - 4) - win, 0, 1)
    gold = D.vgrad(w, h, [(0, "gold_light"), (0.5, "gold"), (1, "gold_dark")], y0, y1)
    D.over(base, D.fill(rim_o, gold))
    D.over(base, D.fill(rim_i, gold))
    D.emboss(base, ring, 2.0, 0.5, 0.45)
    # inner shadow cast by the frame onto the picture
    sh = np.clip(D.blur(1 - win, 4.0) * win, 0, 1) * 0.7
    D.over(base, D.fill(sh, "night"))
    for cx, cy in ((x0 + 6, y0 + 6), (x1 - 6, y0 + 6), (x0 + 6, y1 - 6), (x1 - 6, y1 - 6)):
        D.over(base, D.fill(D.circle(w, h, cx, cy, 3.2), "gold_light"))
    return base


def level_frame(rng):
    """Level button: a frame whose window shows the level picture, with a star strip on the right."""
    w, h = 196, 132
    # the window shows the whole 144 x 108 level picture drawn at the button centre
    base = window_frame(w, h, (2, 2, w - 2, h - 2), 12, rng, (24, 13, w - 24, h - 13))
    # a translucent strip for the three stars over the right edge of the picture
    strip = D.rrect(w, h, (w - 47, 16, w - 6, h - 16), 8)
    D.over(base, D.shadow(strip, -2, 0, 3.0, "night", 0.5))
    D.over(base, D.fill(strip, D.vgrad(w, h, [(0, D.col("indigo_deep", 0.7)), (1, D.col("night", 0.7))])))
    line = np.clip(strip - D.rrect(w, h, (w - 45, 18, w - 8, h - 18), 7), 0, 1)
    D.over(base, D.fill(line, "gold"))
    return base


# ---------------------------------------------------------------------------------------------
# Panels and boxes


def build_panels(out, rng):
    out("data/surface", "TitleScreenButtun_back.png", title_panel(rng))
    out("data/surface", "ChangePlayerScreenTitle_back.png", ornate_panel(580, 580, "indigo", rng, title_band=True))
    out("data/surface", "ChangePlayerScreenTitle_select.png", highlight_bar())
    out("data/surface", "Message_back.png", ornate_panel(500, 320, "indigo", rng, r=16))
    out("data/surface", "OptionsPanel_back.png", ornate_panel(500, 580, "indigo", rng, title_band=True))
    out("data/surface", "Credits_back.png", ornate_panel(920, 640, "indigo_deep", rng, title_band=True))
    out("data/surface", "FinishPanel_back.png", ornate_panel(480, 330, "teal_deep", rng, title_band=True))
    out("data/surface", "Menu_back.png", menu_back(rng))
    out("data/surface", "PackName_button.png", caption_plaque(280, 44, "lacquer", rng, None, margin=3))
    out("data/surface", "sound_slider.png", slider_track())
    out("data/surface", "Runner_button.png", slider_knob())


def title_panel(rng):
    w, h = 400, 300
    out = ornate_panel(w, h, "indigo", rng, margin=10, r=24)
    # a lacquer banner for the greeting near the top
    band = D.rrect(w, h, (40, 22, w - 40, 90), 14)
    D.over(out, D.shadow(band, 0, 3, 4.0, "night", 0.5))
    D.over(out, D.fill(band, D.vgrad(w, h, [(0, "lacquer_light"), (1, "lacquer_dark")], 22, 90)))
    D.emboss(out, band, 2.0, 0.4, 0.4)
    line = np.clip(band - D.rrect(w, h, (44, 26, w - 44, 86), 11), 0, 1)
    D.over(out, D.fill(line, "gold"))
    return out


def highlight_bar():
    w, h = 461, 50
    m = D.rrect(w, h, (2, 4, w - 2, h - 4), 18)
    g = D.hgrad(w, h, [(0, D.col("gold", 0.0)), (0.12, D.col("gold", 0.55)), (0.5, D.col("dusk_glow", 0.65)),
                       (0.88, D.col("gold", 0.55)), (1, D.col("gold", 0.0))])
    out = D.fill(m, g)
    line = np.clip(m - D.rrect(w, h, (4, 6, w - 4, h - 6), 16), 0, 1)
    D.over(out, D.fill(line, D.hgrad(w, h, [(0, D.col("gold_light", 0)), (0.2, "gold_light"), (0.8, "gold_light"),
                                             (1, D.col("gold_light", 0))])))
    return out


def menu_back(rng):
    w, h = 64, 232
    out = D.layer(w, h)
    box = (6, 4, w - 6, h - 6)
    D.over(out, D.panel(w, h, box, 14, lacquer_face(w, h, "indigo", rng, 4, h - 6, False), "gold", 3, 0.6,
                        inner_line=False))
    return out


def slider_track():
    w, h = 220, 22
    halves = []
    for full in (False, True):
        f = D.layer(w, h)
        outer = D.rrect(w, h, (2, 4, w - 2, h - 4), 7)
        D.over(f, D.fill(outer, D.vgrad(w, h, [(0, "gold_light"), (1, "gold_dark")], 4, h - 4)))
        inner = D.rrect(w, h, (4, 6, w - 4, h - 6), 5)
        if full:
            fillc = D.vgrad(w, h, [(0, "jade_light"), (0.5, "jade"), (1, "jade_dark")], 6, h - 6)
        else:
            fillc = D.vgrad(w, h, [(0, "night"), (1, "indigo")], 6, h - 6)
        D.over(f, D.fill(inner, fillc))
        D.over(f, D.inner_shadow(inner, 1.5, 0, 1, "night", 0.6))
        halves.append(f)
    return D.frames(halves)


def slider_knob():
    w, h = 26, 36
    out = D.layer(w, h)
    m = D.rrect(w, h, (3, 2, w - 3, h - 4), 8)
    D.over(out, D.shadow(m, 1, 2, 2.0, "night", 0.6))
    D.over(out, D.fill(m, D.vgrad(w, h, [(0, "gold_light"), (0.5, "gold"), (1, "gold_dark")])))
    D.emboss(out, m, 1.5, 0.6, 0.4)
    for y in (13, 17, 21):
        D.over(out, D.fill(D.rrect(w, h, (8, y, w - 8, y + 1.6), 0.8), D.col("gold_dark", 0.8)))
    return out


# ---------------------------------------------------------------------------------------------
# Left menu column


def build_left_panel(out, rng):
    w, h = 236, 772
    back = D.layer(w, h)
    box = (0, 0, w - 6, h)
    face = lacquer_face(w, h, "indigo_deep", rng, 0, h, True, 0.05)
    m = D.rrect(w, h, box, 0)
    D.over(back, D.fill(m, face))
    rim = np.clip(D.rrect(w, h, (w - 14, -2, w - 6, h + 2), 0), 0, 1)
    D.over(back, D.fill(rim, D.hgrad(w, h, [(0, "gold_dark"), (0.97, "gold_light"), (1, "gold")])))
    D.over(back, D.fill(D.blur_zero(rim, 3.0) * 0.5 * (1 - m), "night"))
    # a moon and a branch silhouette at the top of the column
    moonm = D.circle(w, h, 170, 42, 22)
    D.over(back, D.glow(moonm, 10.0, "dusk_glow", 0.5))
    D.over(back, D.fill(moonm * 0.85, "moon"))
    branch = D.stroke_path(w, h, [(0, 70), (40, 58), (90, 52), (130, 38), (160, 30)], 0, (6, 1.5))
    twig = D.stroke_path(w, h, [(60, 55), (80, 36), (96, 30)], 0, (3, 1))
    D.over(back, D.fill(np.maximum(branch, twig), "night"))
    for cx, cy in ((84, 36), (100, 50), (128, 36), (150, 28), (40, 56)):
        D.over(back, D.fill(D.circle(w, h, cx, cy, 3.5), D.col("blossom", 0.9)))
    # ink-wash hills at the foot of the column
    yy = np.arange(h, dtype=np.float32)[:, None]
    for base, amp, colour, alpha in ((650, 40, "indigo_mid", 0.55), (700, 30, "teal_deep", 0.8)):
        ridge = base - amp * np.abs(np.sin(np.arange(w, dtype=np.float32) / w * math.pi * 1.3 + base))
        hill = np.clip(yy - ridge[None, :] + 0.5, 0, 1) * m
        fog = np.clip((yy - ridge[None, :]) / 80.0, 0, 1)
        col = D.ramp(np.broadcast_to(fog, (h, w)), [(0, colour), (1, "indigo_deep")])
        D.over(back, D.fill(hill * alpha, col))
    out("data/surface", "MainMenu_back.png", back)

    bw, bh = 226, 300
    bb = D.layer(bw, bh)
    mm = D.rrect(bw, bh, (4, 4, bw - 8, bh - 4), 16)
    D.over(bb, D.shadow(mm, 2, 3, 5.0, "night", 0.6))
    D.over(bb, D.fill(mm, D.vgrad(bw, bh, [(0, D.col("night", 0.75)), (1, D.col("indigo_deep", 0.75))])))
    D.over(bb, D.inner_shadow(mm, 3.0, 1, 2, "night", 0.6))
    out("data/surface", "MainMenu_ButtonBack.png", bb)

    uw, uh = 230, 310
    up = D.layer(uw, uh)
    frame = np.clip(D.rrect(uw, uh, (4, 4, uw - 8, uh - 4), 18) - D.rrect(uw, uh, (9, 9, uw - 13, uh - 9), 14), 0, 1)
    D.over(up, D.shadow(frame, 1, 2, 2.0, "night", 0.5))
    D.over(up, D.fill(frame, D.vgrad(uw, uh, [(0, "gold_light"), (0.5, "gold"), (1, "gold_dark")])))
    D.emboss(up, frame, 1.2, 0.5, 0.3)
    D.over(up, corner_ornaments(uw, uh, (14, 14, uw - 18, uh - 14), 16))
    out("data/surface", "MainMenu_UpLayer.png", up)

    ew, eh = 204, 72
    eb = D.layer(ew, eh)
    D.over(eb, D.panel(ew, eh, (4, 4, ew - 4, eh - 4), 12, lacquer_face(ew, eh, "lacquer", rng, 4, eh - 4, False),
                       "gold", 3, 0.55, inner_line=False))
    trough = D.rrect(ew, eh, (11, 49, ew - 11, 67), 7)
    D.over(eb, D.fill(trough, D.vgrad(ew, eh, [(0, "night"), (1, "indigo_deep")], 49, 67)))
    D.over(eb, D.inner_shadow(trough, 1.5, 0, 1, "night", 0.8))
    out("data/surface", "Experience_back.png", eb)

    xw, xh = 176, 14
    bar = D.layer(xw, xh)
    bm = D.rrect(xw, xh, (0, 1, xw, xh - 1), 5)
    D.over(bar, D.fill(bm, D.vgrad(xw, xh, [(0, "gold_light"), (0.45, "dusk_orange"), (1, "gold_dark")])))
    stripes = np.sin((np.arange(xw)[None, :] + np.arange(xh)[:, None]) * 0.5) * 0.5 + 0.5
    D.over(bar, D.fill(bm * stripes.astype(np.float32) * 0.12, "white"))
    out("data/surface", "Experience_color.png", bar)

    mw, mh = 200, 56
    mb = D.layer(mw, mh)
    D.over(mb, D.panel(mw, mh, (4, 4, mw - 4, mh - 4), 12, lacquer_face(mw, mh, "indigo", rng, 4, mh - 4, False),
                       "gold", 3, 0.55, inner_line=False))
    cm = icon("coin", mw, mh, 28, mh / 2, 30)
    D.over(mb, D.icon_shadowed(cm, D.vgrad(mw, mh, [(0, "gold_light"), (1, "gold")])))
    out("data/surface", "Money_back.png", mb)

    gw, gh = 200, 62
    gm = D.rrect(gw, gh, (7, 7, gw - 7, gh - 7), 14)
    gl = np.clip(D.blur_zero(gm, 4.0) * 1.6, 0, 1)
    glow_l = D.fill(gl, "dusk_glow")
    out("data/surface", "Glow.png", glow_l)


# ---------------------------------------------------------------------------------------------
# Career screens: stars, locks, pack and level glows, ribbons


def build_career(out, rng):
    s = 36
    stars = []
    for active in (True, False):
        f = D.layer(s, s)
        m = icon("star", s, s, s / 2, s / 2, 32)
        D.over(f, D.shadow(m, 1, 2, 1.5, "night", 0.6))
        if active:
            D.over(f, D.fill(m, D.radial(s, s, s / 2 - 3, s / 2 - 5, 20, [(0, "#fff6c8"), (0.6, "gold"), (1, "dusk_orange")])))
            D.emboss(f, m, 1.4, 0.6, 0.4)
        else:
            D.over(f, D.fill(m, D.vgrad(s, s, [(0, "#5a6080"), (1, "#2a2e48")])))
            inner = icon("star", s, s, s / 2, s / 2, 24)
            D.over(f, D.fill(np.clip(m - inner, 0, 1) * 0.7, "gold_dark"))
        stars.append(f)
    out("data/surface", "star_active_passive.png", D.frames(stars))

    lw, lh = 64, 80
    lock_m = icon("lock", lw, lh, lw / 2, lh / 2 + 4, 58)
    lk = D.layer(lw, lh)
    D.over(lk, D.shadow(lock_m, 2, 3, 2.5, "night", 0.7))
    D.over(lk, D.fill(lock_m, D.vgrad(lw, lh, [(0, "gold_light"), (0.5, "gold"), (1, "gold_dark")])))
    D.emboss(lk, lock_m, 1.8, 0.6, 0.5)
    out("data/surface", "Lock.png", lk)
    lf = D.glow(lock_m, 6.0, "dusk_glow", 1.6)
    D.over(lf, D.fill(lock_m, "#fffbe8"))
    out("data/surface", "Lock_flash.png", lf)

    def glow_rect(w, h, box, r, color, sigma, strength, hollow=True):
        m = D.rrect(w, h, box, r)
        g = np.clip(D.blur_zero(m, sigma) * strength, 0, 1)
        if hollow:
            g = np.clip(g - m * 0.85, 0, 1)
        return D.fill(g, color)

    out("data/surface", "Pack_button_glow.png", glow_rect(380, 240, (25, 22, 355, 218), 16, "dusk_glow", 9.0, 1.6))
    flash = glow_rect(340, 206, (5, 5, 335, 201), 14, "#fff4d0", 8.0, 1.4, False)
    out("data/surface", "pcbtn_flash.png", flash)
    out("data/surface", "Levels_button_glow.png", glow_rect(236, 172, (20, 20, 216, 152), 14, "dusk_glow", 8.0, 1.6))
    out("data/surface", "flash.png", glow_rect(236, 172, (20, 20, 216, 152), 14, "#f4fff8", 9.0, 1.8))

    ribbons = []
    for face in ("lacquer", "jade"):
        w, h = 190, 42
        f = D.layer(w, h)
        pts = [(4, 6), (w - 4, 6), (w - 16, h / 2 + 3), (w - 4, h - 2), (4, h - 2)]
        m = D.polygon(w, h, pts)
        D.over(f, D.shadow(m, 1, 2, 2.0, "night", 0.55))
        D.over(f, D.fill(m, D.vgrad(w, h, [(0, D.mix(face, "white", 0.2)), (1, D.mix(face, "black", 0.35))], 6, h - 2)))
        line = np.clip(m - D.polygon(w, h, [(7, 9), (w - 10, 9), (w - 20, h / 2 + 3), (w - 10, h - 5), (7, h - 5)]), 0, 1)
        D.over(f, D.fill(line, "gold"))
        ribbons.append(f)
    out("data/surface", "Exp_back.png", D.frames(ribbons))


# ---------------------------------------------------------------------------------------------
# In-game panel (HUD)


def ring_gauge(cell, frames, cols, rows, r_out, r_in, full_col, empty_col, start=-math.pi / 2):
    w, h = cell * cols, cell * rows
    sheet = D.layer(w, h)
    c = cell / 2
    yy, xx = np.mgrid[0:cell * D.SS, 0:cell * D.SS].astype(np.float32) / D.SS
    ang = (np.arctan2(yy - c, xx - c) - start) % (2 * math.pi)
    ang = ang.reshape(cell, D.SS, cell, D.SS).mean(axis=(1, 3))
    ringm = D.ring(cell, cell, c, c, r_out, r_in)
    track = D.ring(cell, cell, c, c, r_out + 1.5, r_in - 1.5)
    for k in range(frames):
        frac = k / (frames - 1)
        f = D.layer(cell, cell)
        D.over(f, D.shadow(track, 1, 2, 2.0, "night", 0.5))
        D.over(f, D.fill(track, D.vgrad(cell, cell, [(0, "gold_light"), (1, "gold_dark")])))
        D.over(f, D.fill(ringm, empty_col))
        lit = (ang <= frac * 2 * math.pi + 1e-4).astype(np.float32) * ringm
        if frac > 0:
            D.over(f, D.fill(lit, D.radial(cell, cell, c - 8, c - 10, cell, [(0, D.mix(full_col, "white", 0.5)), (1, full_col)])))
            D.over(f, D.fill(np.clip(D.blur_zero(lit, 1.2) - lit, 0, 1) * 0.8, D.mix(full_col, "white", 0.3)))
        D.over(f, D.inner_shadow(ringm, 1.2, 0, 1, "night", 0.5))
        r, cc = divmod(k, cols)
        sheet[r * cell:(r + 1) * cell, cc * cell:(cc + 1) * cell] = f
    return sheet


def digits_strip(lit):
    fw, fh, n = 38, 32, 20
    out = D.layer(fw * n, fh)
    for k in range(n):
        text = "x%d" % (k + 1)
        size = 22 if k < 9 else 16
        m = D.text_mask(fw, fh, text, "serif_bold", size, fw / 2, fh / 2)
        f = D.layer(fw, fh)
        if lit:
            D.over(f, D.glow(m, 2.5, "#a0ffb0", 1.4))
            D.over(f, D.fill(m, D.vgrad(fw, fh, [(0, "#ffffff"), (1, "#c8ffd0")])))
        else:
            D.over(f, D.shadow(m, 1, 1, 1.0, "night", 0.8))
            D.over(f, D.fill(m, D.vgrad(fw, fh, [(0, "gold_light"), (1, "gold")])))
        out[:, k * fw:(k + 1) * fw] = f
    return out


def hud_field(w, h, face, icon_name, icon_colors, rng):
    f = D.layer(w, h)
    D.over(f, D.panel(w, h, (2, 2, w - 2, h - 2), (h - 4) / 2, lacquer_face(w, h, face, rng, 2, h - 2, False),
                      "gold", 2, 0.5, inner_line=False))
    med = D.medallion(w, h, h / 2, h / 2, h / 2 - 3, "lacquer", "gold", 2, 0.3)
    D.over(f, med)
    m = icon(icon_name, w, h, h / 2, h / 2, h * 0.5)
    D.over(f, D.icon_shadowed(m, D.vgrad(w, h, icon_colors)))
    return f


def build_hud(out, rng):
    for name in ("Left_back.png", "Right_back.png"):
        w, h = 220, 56
        f = D.layer(w, h)
        D.over(f, D.panel(w, h, (3, 3, w - 3, h - 3), 14, lacquer_face(w, h, "indigo_deep", rng, 3, h - 3, True, 0.06),
                          "gold", 3, 0.6, inner_line=False))
        out("data/surface", name, f)
    out("data/surface", "Step_back.png", hud_field(180, 40, "night", "pair", [(0, "ivory"), (1, "ivory_shade")], rng))
    out("data/surface", "Money.png", hud_field(180, 40, "night", "coin", [(0, "gold_light"), (1, "gold")], rng))
    sp = hud_field(120, 40, "night", "star", [(0, "gold_light"), (1, "dusk_orange")], rng)
    out("data/surface", "Special_back.png", sp)
    # Its own noise, so the pictures drawn after it keep theirs.
    out("data/surface", "Time_back.png", hud_field(120, 40, "night", "hourglass", [(0, "gold_light"), (1, "dusk_orange")],
                                                   D.rng_for(0, "Time_back.png")))
    out("data/surface", "mult_back.png", ring_gauge(66, 33, 5, 7, 29, 23, "#3fcf7a", "#1a2440"))
    out("data/surface", "Bonus_progres.png", ring_gauge(70, 33, 5, 7, 33, 28, "#ff7a2a", "#1a2440"))
    fb = D.layer(70, 70)
    rm = D.ring(70, 70, 35, 35, 34, 27)
    D.over(fb, D.glow(rm, 3.0, "dusk_glow", 1.5))
    D.over(fb, D.fill(rm, "#fff2c0"))
    out("data/surface", "full_bonus_pbar.png", fb)
    out("data/surface", "Multiplier_numbers.png", digits_strip(False))
    out("data/surface", "Multiplier_numbers_select.png", digits_strip(True))
    mg = D.layer(64, 64)
    D.over(mg, D.glow(D.circle(64, 64, 32, 32, 20), 8.0, "#60ff90", 1.2))
    out("data/surface", "Multiplier_green.png", mg)

    sw, sh = 128, 288
    sb = D.layer(sw, sh)
    m = D.mask(sw, sh, lambda d, s: d.rounded_rectangle([-40 * s, 0, (sw - 6) * s, (sh + 40) * s], radius=60 * s, fill=255))
    D.over(sb, D.shadow(m, 3, 0, 5.0, "night", 0.6))
    D.over(sb, D.fill(m, lacquer_face(sw, sh, "indigo_deep", rng, 0, sh, True, 0.06)))
    rim = np.clip(m - D.mask(sw, sh, lambda d, s: d.rounded_rectangle([-40 * s, 5 * s, (sw - 11) * s, (sh + 40) * s],
                                                                        radius=55 * s, fill=255)), 0, 1)
    D.over(sb, D.fill(rim, D.vgrad(sw, sh, [(0, "gold_light"), (1, "gold_dark")])))
    D.emboss(sb, m, 2.0, 0.3, 0.3)
    out("data/surface", "Slots_back.png", sb)

    for name, face in (("Skill_Slot1.png", "jade_dark"), ("Bonus_Slot1.png", "lacquer_dark")):
        s = 76
        f = D.layer(s, s)
        outer = D.circle(s, s, s / 2, s / 2, 36)
        D.over(f, D.fill(outer, D.vgrad(s, s, [(0, "gold_dark"), (1, "gold_light")])))
        inner = D.circle(s, s, s / 2, s / 2, 33)
        D.over(f, D.fill(inner, D.radial(s, s, s / 2, s / 2, 34, [(0, face), (1, "night")])))
        D.over(f, D.inner_shadow(inner, 3.0, 1, 2, "night", 0.8))
        out("data/surface", name, f)

    big_icon(out, "Skill3_s.png", "shadow", [(0, "ivory"), (1, "jade_light")])
    big_icon(out, "Bonus1_2s.png", "shuffle", [(0, "gold_light"), (1, "gold")])
    for name, ic, cols in (("Time_icon.png", "hourglass", [(0, "gold_light"), (1, "dusk_orange")]),
                           ("Step_icon.png", "pair", [(0, "ivory"), (1, "ivory_shade")]),
                           ("Special_icon.png", "star", [(0, "#ff9a8a"), (1, "lacquer")]),
                           ("Money_icon.png", "coin", [(0, "gold_light"), (1, "gold")])):
        s = 36
        m = icon(ic, s, s, s / 2, s / 2, 28)
        out("data/surface", name, D.icon_shadowed(m, D.vgrad(s, s, cols)))


def big_icon(out, name, ic, cols):
    s = 44
    m = icon(ic, s, s, s / 2, s / 2, 32)
    out("data/surface", name, D.icon_shadowed(m, D.vgrad(s, s, cols), 1, 2, 1.5, 0.8))


# ---------------------------------------------------------------------------------------------
# Small screen-wide pictures


def build_misc(out, rng):
    out("data/surface", "black_mask.png", D.layer(16, 16, "black"))
    w, h = 256, 192
    d = D.dist(w, h, w / 2, h / 2, 0.75) / (w / 2)
    a = 0.52 + 0.25 * np.clip(d, 0, 1.3) ** 2
    dark = D.layer(w, h, "night")
    dark[..., 3] = np.clip(a, 0, 1)
    out("data/surface", "Dark_back.png", dark)

    s = 128
    pz = D.layer(s, s, "indigo_deep")
    n = D.noise(s, s, rng, 32.0, 3)
    pz[..., :3] *= (0.85 + 0.3 * n[..., None])
    # seamless lattice of diamonds
    yy, xx = np.mgrid[0:s, 0:s].astype(np.float32)
    u = np.abs(((xx + yy) % 32) - 16)
    v = np.abs(((xx - yy) % 32) - 16)
    lines = np.clip(1.2 - np.minimum(u, v), 0, 1)
    pz[..., :3] = pz[..., :3] * (1 - lines[..., None] * 0.35) + D.col("gold")[:3] * lines[..., None] * 0.35
    out("data/surface", "pazz.png", pz)

    gw, gh = 12, 64
    st = D.hgrad(gw, gh, [(0, "gold_dark"), (0.3, "gold_light"), (0.6, "gold"), (1, "gold_dark")])
    st[..., 3] = 1.0
    out("data/surface", "golden_stripe.png", st)

    c = 32
    cur = D.layer(c, c)
    pts = [(1, 1), (1, 24), (7, 18.5), (11.5, 28), (15.5, 26), (11.2, 17), (19, 17)]
    m = D.polygon(c, c, pts)
    inner = D.polygon(c, c, [(3, 5.5), (3, 19.5), (7.5, 15.2), (12.2, 25), (13.2, 24.5), (8.8, 15), (14.5, 15)])
    D.over(cur, D.shadow(m, 2, 2, 1.5, "night", 0.6))
    D.over(cur, D.fill(m, "gold_dark"))
    D.over(cur, D.fill(inner, D.vgrad(c, c, [(0, "gold_light"), (1, "gold")])))
    out("data/surface", "Cursor.png", cur)

    aw = 96
    arrow = D.layer(aw, aw)
    # tip at the top-left corner, shaft towards the lower right
    head = D.polygon(aw, aw, [(2, 2), (40, 12), (12, 40)])
    shaft = D.stroke_path(aw, aw, [(20, 20), (86, 86)], 12)
    m = np.maximum(head, shaft)
    D.over(arrow, D.shadow(m, 2, 3, 2.5, "night", 0.6))
    D.over(arrow, D.fill(m, D.vgrad(aw, aw, [(0, "#fff2b8"), (1, "dusk_orange")])))
    D.emboss(arrow, m, 1.8, 0.5, 0.4)
    out("data/surface", "arrow_tutorial.png", arrow)


def build_shelf(out, rng):
    w, h = 2200, 48
    sh = D.layer(w, h)
    top = D.mask(w, h, lambda d, s: d.polygon([(0, 4 * s), (w * s, 4 * s), (w * s, 22 * s), (0, 22 * s)], fill=255))
    front = D.mask(w, h, lambda d, s: d.rectangle([0, 22 * s, w * s, 38 * s], fill=255))
    below = D.vgrad(w, h, [(0, D.col("night", 0.6)), (1, D.col("night", 0.0))], 38, 48)
    D.over(sh, below * (np.arange(h)[:, None, None] >= 38))
    n = D.noise(w, h, rng, 40.0, 3)
    grain = np.sin(np.arange(w)[None, :] * 0.05 + n * 12) * 0.5 + 0.5
    wood_top = D.vgrad(w, h, [(0, "wood_light"), (1, "wood")], 4, 22)
    wood_top[..., :3] *= (0.88 + 0.18 * grain[..., None])
    D.over(sh, D.fill(top, wood_top))
    wood_front = D.vgrad(w, h, [(0, "wood"), (1, "wood_dark")], 22, 38)
    wood_front[..., :3] *= (0.9 + 0.12 * grain[..., None])
    D.over(sh, D.fill(front, wood_front))
    edge = D.mask(w, h, lambda d, s: d.rectangle([0, 21 * s, w * s, 23.5 * s], fill=255))
    D.over(sh, D.fill(edge, "gold"))
    edge2 = D.mask(w, h, lambda d, s: d.rectangle([0, 36.5 * s, w * s, 38 * s], fill=255))
    D.over(sh, D.fill(edge2, "gold_dark"))
    out("data/trophies", "shelf.png", sh)

