#!/usr/bin/python3
"""Writes and checks the manifest lines of the generated art, fonts and audio.

Usage:
  /usr/bin/python3 tools/content/art/manifest.py [--source content] [--check]

Runs the three generators into a temporary folder and writes content/manifest/art.tsv, fonts.tsv
and audio.tsv (name, kind, repository, used by, details) from what they made and the table below;
with --check it only compares and fails when a file is missing from the table, the table names a
file nobody made, or a manifest file differs from what would be written.
"""

import argparse
import os
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(HERE))
sys.dont_write_bytecode = True

from art import app_icon, tiles  # noqa: E402

FIVE = "5x1 frames (normal, hover, pressed, selected, not active)"

# name -> (used by, frame grid or note); the size is taken from the generated picture
PICTURES = {
    "tiles_jade.png": ("MAHJONG_LAYOUT tile set 1", tiles.SHEET_DETAILS),
    "tiles_ivory.png": ("MAHJONG_LAYOUT tile set 2 (default)", tiles.SHEET_DETAILS),
    "tiles_contrast.png": ("MAHJONG_LAYOUT tile set 3", tiles.SHEET_DETAILS),
    "preview_jade.png": ("options panel tile-set chooser", "one tile"),
    "preview_ivory.png": ("options panel tile-set chooser", "one tile"),
    "preview_contrast.png": ("options panel tile-set chooser", "one tile"),
    "Board.png": ("board selection frame", "(sizeX + 2 layer_offsetX) x sizeY"),
    "board.png": ("hint and tutorial highlight", "(6 layer_offsetX + sizeX) x (4 layer_offsetY + sizeY)"),
    "data/editor/ empty-chip.png": ("board edit-mode marker (covered tile)", "sizeX x sizeY"),
    "data/editor/ free-chip.png": ("board edit-mode marker (free tile)", "sizeX x sizeY"),
    "PlayButton.png": ("title screen Play", FIVE),
    "PlyersButton.png": ("title screen Players", FIVE + ", 207x71 each"),
    "QuitButtin.png": ("title screen Quit (circle)", FIVE),
    "PlusButton_smoll.png": ("player selection add (circle)", FIVE),
    "DeleteButton_smoll.png": ("player selection delete, tutorial skip (circle)", FIVE),
    "Ok_middle.png": ("message boxes, panels, level start/end (circle)", FIVE),
    "Delete_middle.png": ("message box No (circle)", FIVE),
    "nextbtn.png": ("comics Next (circle)", FIVE),
    "Back_button.png": ("left panel Back (circle)", FIVE),
    "RightPoint_smoll.png": ("page, tile-set and help arrows (circle)", FIVE),
    "LeftPoint_smoll.png": ("page, tile-set and help arrows (circle)", FIVE),
    "MainMenu_CareerButton.png": ("left panel Career", FIVE),
    "MainMenu_TrophiesButton.png": ("left panel Trophies", FIVE),
    "MainMenu_OptionsButton.png": ("left panel Options", FIVE),
    "MainMenu_HelpButton.png": ("left panel Help", FIVE),
    "Credits_button.png": ("options panel Credits", FIVE),
    "Options_button.png": ("options check boxes", "5x1 frames (unchecked, hover, pressed, check mark, not active)"),
    "GUI_menu_button.png": ("HUD menu button", FIVE),
    "Replay.png": ("HUD menu restart", FIVE),
    "Options.png": ("HUD menu options", FIVE),
    "MainMenu.png": ("HUD menu main menu", FIVE),
    "Tutorials.png": ("HUD menu help", FIVE),
    "Skill_01_small.png": ("HUD ability item, help page 4", FIVE),
    "Bonus_01_small.png": ("HUD bonus item, help page 4", FIVE),
    "Pack_button.png": ("packs screen pack buttons", FIVE + ", window over the pack picture"),
    "Levels_button.png": ("level screen buttons", FIVE + ", window over the level picture, star strip at the right"),
    "TitleScreenButtun_back.png": ("title screen panel", "single"),
    "ChangePlayerScreenTitle_back.png": ("player selection panel, level end panel", "single"),
    "ChangePlayerScreenTitle_select.png": ("player selection highlight", "single, drawn 461x50"),
    "Message_back.png": ("message boxes", "single"),
    "OptionsPanel_back.png": ("options panel", "single"),
    "Credits_back.png": ("credits window, help panel", "single"),
    "FinishPanel_back.png": ("level start panel", "single"),
    "Menu_back.png": ("HUD menu panel", "single, top-centre anchor"),
    "PackName_button.png": ("packs screen name plate, player name entry box", "single"),
    "sound_slider.png": ("options volume sliders", "2x1: empty track, full track"),
    "Runner_button.png": ("options volume slider knob", "single"),
    "MainMenu_back.png": ("left panel background", "single, middle-left anchor"),
    "MainMenu_ButtonBack.png": ("left panel button bed", "single, middle-left anchor"),
    "MainMenu_UpLayer.png": ("left panel frame over the buttons", "single, middle-left anchor"),
    "Experience_back.png": ("left panel rank and experience field", "single"),
    "Experience_color.png": ("left panel experience bar", "single, cropped to the progress"),
    "Money_back.png": ("left panel money field", "single"),
    "Glow.png": ("left panel selection marker", "single, the size of a left panel button frame"),
    "star_active_passive.png": ("pack, level, start and end panel stars", "2x1: earned, not earned"),
    "Lock.png": ("packs screen locked pack", "single"),
    "Lock_flash.png": ("packs screen lock break", "single"),
    "Pack_button_glow.png": ("packs screen highlight", "single"),
    "pcbtn_flash.png": ("packs screen newly opened pack", "single"),
    "Levels_button_glow.png": ("level screen highlight", "single"),
    "flash.png": ("level screen unlock glow", "single"),
    "Exp_back.png": ("packs screen rank ribbon", "2x1: rank not reached, rank reached"),
    "Left_back.png": ("HUD", "single, centred at (400, 750)"),
    "Right_back.png": ("HUD", "single, centred at (600, 750)"),
    "Step_back.png": ("HUD moves field", "single"),
    "Money.png": ("HUD score field", "single"),
    "Special_back.png": ("HUD special tiles left", "single"),
    "Time_back.png": ("HUD level time", "single"),
    "mult_back.png": ("HUD multiplier gauge, help page 2", "5x7 cells, 33 frames, 66x66 each"),
    "Bonus_progres.png": ("HUD bonus gauge", "5x7 cells, 33 frames, 70x70 each"),
    "full_bonus_pbar.png": ("HUD full bonus flash", "single"),
    "Multiplier_numbers.png": ("HUD multiplier digits", "20x1 frames (x1 .. x20)"),
    "Multiplier_numbers_select.png": ("HUD multiplier digits lit", "20x1 frames (x1 .. x20)"),
    "Multiplier_green.png": ("HUD multiplier glow (colour only)", "single"),
    "Slots_back.png": ("HUD side columns", "single, bottom-left anchor, mirrored on the right"),
    "Skill_Slot1.png": ("HUD ability slot", "single"),
    "Bonus_Slot1.png": ("HUD bonus slot", "single"),
    "Skill3_s.png": ("HUD ability icon, help page 4", "single"),
    "Bonus1_2s.png": ("HUD bonus icon, help page 4", "single"),
    "Time_icon.png": ("level start/end task icon, help page 3", "single"),
    "Step_icon.png": ("level start/end task icon, help page 3", "single"),
    "Special_icon.png": ("level start/end task icon, help page 3", "single"),
    "Money_icon.png": ("level start/end task icon, help page 3", "single"),
    "black_mask.png": ("fade quad, tutorial strip", "single, stretched to the screen"),
    "Dark_back.png": ("dim quads, pause overlay, message box dim", "single, stretched to the screen"),
    "pazz.png": ("full-screen side fill", "single, tiled"),
    "golden_stripe.png": ("full-screen side stripe", "single, tiled"),
    "Cursor.png": ("custom cursor", "single, hot spot top-left"),
    "arrow_tutorial.png": ("tutorial arrow", "single, tip at the top-left corner"),
    "shelf.png": ("trophies screen shelf", "single, drawn 2200x48"),
    "screen_back.jpg": ("packs and trophies background", "single"),
    "title_screen.jpg": ("title screen background", "single"),
    "loading_back.jpg": ("loading screen background", "single"),
    "logo.png": ("title screen logo", "single"),
    "Lotus_room.jpg": ("level screen of pack 1", "single"),
    "Crane_room2.jpg": ("level screen of pack 2", "single"),
    "Bamboo_room3.jpg": ("level screen of pack 3", "single"),
    "Phoenix_room.jpg": ("level screen of pack 4", "single"),
    "CherryTree_room.jpg": ("level screen of pack 5", "single"),
    "Dragon_room6.jpg": ("level screen of pack 6", "single"),
    "Comic1.png": ("start comics panel 1", "single, top-left anchor"),
    "Comic2.png": ("start comics panel 2 (speech bubble for the greeting)", "single, top-right anchor"),
    "Comic3.png": ("start comics panel 3", "single, bottom-right anchor"),
    "Comic1-2.jpg": ("start comics page 2", "single"),
    "Comic_finish.jpg": ("end comics page", "single"),
    "Comic_finish_en.jpg": ("end comics (loaded, not shown)", "single"),
    "particle_petal.png": ("title particles", "single point sprite"),
    "particle_glow.png": ("title and end comics particles", "single point sprite"),
    "particle_spark.png": ("end comics particles", "single point sprite"),
    "splash_1.png": ("loading screen splash 1", "single"),
    "splash_2.png": ("loading screen splash 2", "single"),
    "concealed.png": ("trophies screen, unearned trophy", "single, bottom-centre anchor"),
}
for _i in range(1, 7):
    PICTURES["%d_back.png" % _i] = ("packs screen picture of pack %d" % _i, "single, under the pack button")
for _i in range(1, 27):
    PICTURES["trophy_%02d.png" % _i] = ("trophy %d (trophies screen, award box)" % _i, "single, bottom-centre anchor")
for _s in app_icon.SIZES:
    PICTURES[app_icon.file_name(_s)] = ("desktop entry and AppStream icon (installed, hicolor theme)", "single")

FONT_USE = {
    "font_regular.fnt": ("regular font (regular_font_fnt)", "BMFont XML"),
    "font_regular.png": ("regular font page (regular_font_png)", "glyph page"),
    "font_bold.fnt": ("bold and outlined fonts, loading screen (bold_font_fnt)", "BMFont XML"),
    "font_bold.png": ("bold font page (bold_font_png)", "glyph page"),
    "font_bold_stroke.png": ("outlined bold font page (bold_font_stroke_png)", "glyph page, same rectangles as font_bold.png"),
    "font_big.fnt": ("big font (big_font_fnt)", "BMFont XML"),
    "font_big.png": ("big font page (big_font_png)", "glyph page"),
}


def audio_use(name):
    if name.startswith("music/"):
        return ("MAHJONG_MUSIC (music.xml)", "Ogg Vorbis, stereo 44100 Hz")
    return ("MAHJONG_SOUNDS effect", "Ogg Vorbis, mono 44100 Hz")


def lines_for(written, kind_of, use_of):
    rows = []
    for name in sorted(written):
        info = written[name]
        repo = info[0]
        used, details = use_of(name)
        if kind_of(name) in ("image", "splash", "icon"):
            details = "%s; %dx%d" % (details, info[1], info[2])
        elif kind_of(name) == "sound":
            details = "%s; %.1f s" % (details, info[1])
        rows.append("\t".join((name, kind_of(name), repo, used, details)))
    return rows


def grid_problems(written):
    """Frame grids must divide the pictures evenly, with the cell sizes the drawing code uses."""
    problems = []
    for name, (repo, w, h) in written.items():
        grid = PICTURES.get(name, ("", ""))[1]
        for cols, rows in ((5, 1), (2, 1), (20, 1), (9, 6), (5, 7)):
            if grid.startswith("%dx%d" % (cols, rows)) and (w % cols or h % rows):
                problems.append("%s: %dx%d does not split into %dx%d frames" % (name, w, h, cols, rows))
        if name == "PlyersButton.png" and (w, h) != (1035, 71):
            problems.append("PlyersButton.png must hold 207x71 frames")
        if name == "mult_back.png" and (w, h) != (330, 462):
            problems.append("mult_back.png must hold 66x66 cells")
        if name == "Bonus_progres.png" and (w, h) != (350, 490):
            problems.append("Bonus_progres.png must hold 70x70 cells")
        if name == "ChangePlayerScreenTitle_select.png" and (w, h) != (461, 50):
            problems.append("ChangePlayerScreenTitle_select.png is drawn 461x50")
    return problems


def picture_kind(name):
    if name.startswith("splash_"):
        return "splash"
    return "icon" if name.startswith("icon_") else "image"


def run(source, tmp):
    import art
    import audio
    import fonts
    ctx = {"seed": 20201213, "tmp": tmp}
    stage = os.path.join(tmp, "stage")
    return art.generate(stage, source, ctx), fonts.generate(stage, source, ctx), audio.generate(stage, source, ctx)


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--source", default=os.path.normpath(os.path.join(HERE, "..", "..", "..", "content")))
    parser.add_argument("--check", action="store_true")
    args = parser.parse_args(argv)
    source = os.path.abspath(args.source)
    with tempfile.TemporaryDirectory() as tmp:
        art_w, font_w, audio_w = run(source, tmp)
    problems = [n for n in art_w if n not in PICTURES] + [n for n in PICTURES if n not in art_w]
    problems += grid_problems(art_w)
    problems += [n for n in font_w if n not in FONT_USE] + [n for n in FONT_USE if n not in font_w]
    header = "# name\tkind\trepository\tused by\tdetails"
    files = {
        "art.tsv": lines_for(art_w, picture_kind, lambda n: PICTURES[n]),
        "fonts.tsv": lines_for(font_w, lambda n: "font" if n.endswith(".fnt") else "image", lambda n: FONT_USE[n]),
        "audio.tsv": lines_for(audio_w, lambda n: "sound", audio_use),
    }
    for fname, rows in files.items():
        text = "\n".join([header] + rows) + "\n"
        path = os.path.join(source, "manifest", fname)
        if args.check:
            old = open(path, encoding="utf-8").read() if os.path.isfile(path) else ""
            if old != text:
                problems.append(fname + " is out of date")
        else:
            with open(path, "w", encoding="utf-8") as f:
                f.write(text)
    for p in problems:
        print("manifest: " + p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
