#!/usr/bin/env python3
"""Draws the program's own bitmaps as small SVG files and writes orv_ui.qrc.

Numbers as the windows use them: 1 the program icon, 2 the supplier picture
(120 x 60) and 3 the logo panel (136 x 120) of the order list, 4 the
supplier strip of the lens page (170 x 130), 6 the edition picture of its
add-on row (100 x 32), 10 to 98 the 34 x 34 bar buttons in threes (normal, mouse over,
disabled), 101 to 104 the check box, 105 and 106 the combo-box arrow, 107 to
110 the radio button, 111 and 112 the radio box, 114 to 117 the digitiser
window's radio button (selected, selected disabled, free, free disabled),
140 to 151 the shape library's page buttons (first, last, previous, next;
each normal, focused, disabled), 130 to 133 the status lamps
(grey, green, yellow, red), 5 and 213 the 240 x 130 order-sheet logos (the
default one and that of edition ORV). The pointing-hand pointer is a file of
its own, pointer-hand.svg. Run it again after a change; the output is
committed.
"""
import os

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "bmp")

# Glyphs of the bar buttons, drawn on a 34 x 34 field (y downward as SVG counts).
GLYPHS = [
    ("new", "M17 9v16M9 17h16"),
    ("edit", "M10 24l2-6 10-10 4 4-10 10zM12 18l4 4"),
    ("copy", "M9 12h12v13H9zM13 8h12v13"),
    ("delete", "M10 10l14 14M24 10L10 24"),
    ("print", "M11 8h12v6H11zM8 14h18v9H8zM11 20h12v7H11z"),
    ("calculate", "M10 8h14v18H10zM13 11h8v4h-8zM13 19h2M17 19h2M21 19h0M13 23h2M17 23h2"),
    ("send", "M8 17h14M17 11l7 6-7 6"),
    ("status", "M11 27V7M11 8h12l-3 4 3 4H11"),
    ("export", "M10 12v13h14V12M17 20V6M12 11l5-5 5 5"),
    ("exit", "M20 8H10v18h10M15 17h13M24 13l4 4-4 4"),
    ("info", "M17 11v0M17 15v10"),
    ("search", "M15 9a6 6 0 1 0 0.1 0zM19 20l7 7"),
    ("save", "M9 9h13l3 3v13H9zM12 9v6h9V9M12 25v-6h10v6"),
    ("ok", "M9 18l5 5 11-12"),
    ("cancel", "M17 8a9 9 0 1 0 0.1 0zM12 12l10 10M22 12L12 22"),
    ("left", "M24 17H10M16 11l-6 6 6 6"),
    ("right", "M10 17h14M18 11l6 6-6 6"),
    ("up", "M17 24V10M11 16l6-6 6 6"),
    ("down", "M17 10v14M11 18l6 6 6-6"),
    ("refresh", "M24 14a8 8 0 1 0 1 6M24 8v6h-6"),
    ("settings", "M17 12a5 5 0 1 0 0.1 0zM17 6v4M17 24v4M6 17h4M24 17h4"),
    ("shape", "M8 17c0-6 18-6 18 0s-18 6-18 0z"),
    ("drill", "M17 8a9 9 0 1 0 0.1 0zM13 15v0M21 15v0"),
    ("frame", "M6 16c0-4 9-4 9 0s-9 4-9 0zM19 16c0-4 9-4 9 0s-9 4-9 0zM15 15h4"),
    ("list", "M9 11h16M9 17h16M9 23h16"),
    ("user", "M17 9a4 4 0 1 0 0.1 0zM9 26c0-6 16-6 16 0"),
    ("update", "M10 22h15a4 4 0 0 0 0-8 6 6 0 0 0-11-2 5 5 0 0 0-4 10zM17 15v8M14 20l3 3 3-3"),
    ("help", "M13 12a4 4 0 1 1 5 4v3M18 24v0"),
    ("home", "M8 17l9-8 9 8M11 15v10h12V15"),
    ("calendar", "M8 10h18v16H8zM8 14h18M12 7v5M22 7v5"),
]

VARIANTS = [  # fill, stroke of the glyph, border
    ("#e8eefc", "#1c3f9e", "#7c8cc8"),  # normal
    ("#fff4d6", "#b85c00", "#d08a2a"),  # mouse over
    ("#eeeeee", "#a0a0a0", "#c4c4c4"),  # disabled
]


def svg(w, h, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
            f'viewBox="0 0 {w} {h}">{body}</svg>\n')


def bar_button(glyph, variant):
    fill, stroke, border = VARIANTS[variant]
    return svg(34, 34,
               f'<rect x="1" y="1" width="32" height="32" rx="5" fill="{fill}" stroke="{border}"/>'
               f'<path d="{glyph}" fill="none" stroke="{stroke}" stroke-width="2.4" '
               f'stroke-linecap="round" stroke-linejoin="round"/>')


def check_box(checked, enabled):
    # A grey border always; a black tick on white, or grey on grey when disabled.
    fill, tick = ("#ffffff", "#000000") if enabled else ("#d4d4d4", "#808080")
    mark = f'<path d="M3 7l3 3 5-6" fill="none" stroke="{tick}" stroke-width="2"/>' if checked else ""
    return svg(14, 14, f'<rect x="0.5" y="0.5" width="13" height="13" fill="{fill}" stroke="#808080"/>{mark}')


def radio_button(selected, dot, fill):
    # 18 x 18 on the light grey of the dialogs, a black ring.
    mark = f'<circle cx="9" cy="9" r="3.5" fill="{dot}"/>' if selected else ""
    return svg(18, 18, f'<rect width="18" height="18" fill="#dcdcdc"/>'
               f'<circle cx="9" cy="9" r="7" fill="{fill}" stroke="#000000"/>{mark}')


def tableau_radio(selected, enabled):
    # 18 x 18, a blue ring with a blue dot; grey when disabled.
    ink = "#1c3f9e" if enabled else "#a0a0a0"
    fill = "#ffffff" if enabled else "#e8e8e8"
    mark = f'<circle cx="9" cy="9" r="4" fill="{ink}"/>' if selected else ""
    return svg(18, 18, f'<rect width="18" height="18" fill="#dcdcdc"/>'
               f'<circle cx="9" cy="9" r="7" fill="{fill}" stroke="{ink}" stroke-width="1.5"/>{mark}')


# Glyphs of the shape library's page buttons on a 24 x 24 field.
PAGE_GLYPHS = [
    "M7 6h10M12 9l-5 5M12 9l5 5M12 13l-5 5M12 13l5 5",    # first: double arrow up to a bar
    "M7 18h10M12 15l-5-5M12 15l5-5M12 11l-5-5M12 11l5-5",  # last: double arrow down to a bar
    "M12 8l-5 6M12 8l5 6M12 8v9",                          # previous: arrow up
    "M12 16l-5-6M12 16l5-6M12 16V7",                       # next: arrow down
]


def page_button(glyph, variant):
    # Grey when normal, orange when focused, pale when disabled.
    fill, ink = (("#c8c8c8", "#303030"), ("#ffa400", "#303030"), ("#ececec", "#a8a8a8"))[variant]
    return svg(24, 24, f'<circle cx="12" cy="12" r="11" fill="{fill}" stroke="#808080"/>'
               f'<path d="{glyph}" fill="none" stroke="{ink}" stroke-width="2" stroke-linecap="round"/>')


def radio_box(marked):
    # An orange square, with a black tick when marked.
    mark = '<path d="M3 8l3 4 7-8" fill="none" stroke="#000000" stroke-width="2"/>' if marked else ""
    return svg(16, 16, f'<rect width="16" height="16" fill="#ffa400"/>{mark}')


def combo_arrow(enabled):
    c = "#1c3f9e" if enabled else "#a0a0a0"
    return svg(17, 17, f'<path d="M4 6h9l-4.5 6z" fill="{c}"/>')


def lamp(colour):
    return svg(14, 14, f'<rect width="14" height="14" fill="#dcdcdc"/>'
               f'<circle cx="7" cy="7" r="5.5" fill="{colour}" stroke="#505050"/>')


def sheet_logo(background, ink, caption):
    # Two lens outlines over a caption, on an opaque field (sheets print it as is).
    return svg(240, 130,
               f'<rect width="240" height="130" fill="{background}"/>'
               f'<path d="M38 50c0-22 64-22 64 0s-64 22-64 0zM138 50c0-22 64-22 64 0s-64 22-64 0zM102 46h36" '
               f'fill="none" stroke="{ink}" stroke-width="6" stroke-linejoin="round"/>'
               f'<text x="120" y="112" font-family="Liberation Sans, Arial, sans-serif" font-size="28" '
               f'font-weight="bold" fill="{ink}" text-anchor="middle">{caption}</text>')


def main():
    os.makedirs(OUT, exist_ok=True)
    files = {}
    files[1] = svg(32, 32,
                   '<rect width="32" height="32" rx="6" fill="#1c3f9e"/>'
                   '<path d="M3 16c0-6 11-6 11 0s-11 6-11 0zM18 16c0-6 11-6 11 0s-11 6-11 0zM14 15h4" '
                   'fill="#cfe0ff" stroke="#ffffff" stroke-width="1.5"/>')
    # Pointing hand, fingertip at (5, 0).
    files["pointer-hand"] = svg(32, 32,
                   '<path d="M5 1c1.2 0 2 .8 2 2v9l1-1c1 0 2 .5 2 1.5 1-.8 2.5-.5 3 .5 1-.6 2.6-.2 3 1'
                   'v6c0 3-2 6-5 6H9c-2 0-3-1-4-3l-3-6c-.6-1.2.6-2.4 1.8-1.6L4 14V3c0-1.2.8-2 1-2z" '
                   'fill="#ffffff" stroke="#000000" stroke-width="1.2" stroke-linejoin="round"/>')
    # The order list's corner: the supplier picture on the logo panel.
    files[2] = svg(120, 60,
                   '<rect x="1" y="1" width="118" height="58" rx="6" fill="#ffffff" stroke="#1c3f9e" stroke-width="2"/>'
                   '<path d="M14 26c0-10 30-10 30 0s-30 10-30 0zM56 26c0-10 30-10 30 0s-30 10-30 0zM44 24h12" '
                   'fill="none" stroke="#1c3f9e" stroke-width="3" stroke-linejoin="round"/>'
                   '<text x="60" y="52" font-family="Liberation Sans, Arial, sans-serif" font-size="13" '
                   'font-weight="bold" fill="#1c3f9e" text-anchor="middle">ORVESSA</text>')
    files[3] = svg(136, 120,
                   '<defs><linearGradient id="g" x1="0" y1="0" x2="0" y2="1">'
                   '<stop offset="0" stop-color="#dfe7f8"/><stop offset="1" stop-color="#9fb3e0"/></linearGradient></defs>'
                   '<rect width="136" height="120" fill="url(#g)"/>'
                   '<path d="M0 100c40-18 90-18 136 0v20H0z" fill="#7c8cc8" opacity="0.5"/>')
    # The lens page's supplier strip and its edition picture.
    files[4] = svg(170, 130,
                   '<defs><linearGradient id="s" x1="0" y1="0" x2="1" y2="1">'
                   '<stop offset="0" stop-color="#eef3ff"/><stop offset="1" stop-color="#b9c8ec"/></linearGradient></defs>'
                   '<rect width="170" height="130" fill="url(#s)"/>'
                   '<path d="M0 112c50-14 120-14 170 0v18H0z" fill="#7c8cc8" opacity="0.4"/>')
    files[6] = svg(100, 32,
                   '<rect x="1" y="1" width="98" height="30" rx="4" fill="#ffffff" stroke="#1c3f9e" stroke-width="2"/>'
                   '<text x="50" y="21" font-family="Liberation Sans, Arial, sans-serif" font-size="12" '
                   'font-weight="bold" fill="#1c3f9e" text-anchor="middle">EDITION</text>')
    files[5] = sheet_logo("#ffffff", "#1c3f9e", "ORVESSA")
    files[213] = sheet_logo("#eef3ff", "#0b5d3b", "ORVESSA ORV")
    n = 10
    for _, glyph in GLYPHS:
        for variant in range(3):
            if n > 98:
                break
            files[n] = bar_button(glyph, variant)
            n += 1
    files[101] = check_box(True, True)
    files[102] = check_box(True, False)
    files[103] = check_box(False, True)
    files[104] = check_box(False, False)
    files[105] = combo_arrow(True)
    files[106] = combo_arrow(False)
    files[107] = radio_button(True, "#000000", "#ffffff")
    files[108] = radio_button(True, "#606060", "#ffffff")
    files[109] = radio_button(False, "#000000", "#ffffff")
    files[110] = radio_button(False, "#000000", "#dcdcdc")
    files[114] = tableau_radio(True, True)
    files[115] = tableau_radio(True, False)
    files[116] = tableau_radio(False, True)
    files[117] = tableau_radio(False, False)
    for i, glyph in enumerate(PAGE_GLYPHS):
        for variant in range(3):
            files[140 + 3 * i + variant] = page_button(glyph, variant)
    files[111] = radio_box(True)
    files[112] = radio_box(False)
    for number, colour in ((130, "#a0a0a0"), (131, "#20b030"), (132, "#f0d020"), (133, "#e02020")):
        files[number] = lamp(colour)
    for number, text in files.items():
        with open(os.path.join(OUT, f"{number}.svg"), "w") as f:
            f.write(text)
    with open(os.path.join(HERE, "orv_ui.qrc"), "w") as f:
        f.write('<!DOCTYPE RCC><RCC version="1.0">\n<qresource prefix="/orv">\n')
        for number in sorted(files, key=lambda k: (isinstance(k, str), str(k) if isinstance(k, str) else k)):
            f.write(f'  <file>bmp/{number}.svg</file>\n')
        f.write('</qresource>\n</RCC>\n')


if __name__ == "__main__":
    main()
