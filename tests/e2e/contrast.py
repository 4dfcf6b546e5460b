"""How well the open menu's lines read, off a screenshot, in WCAG 2's terms, and the colour schemes they are read under.

A line's contrast is that of its text's colour at the core of a glyph against its own background: of the colours that a
tenth or more of the line's pixels that differ from what lies beneath them have, the one that differs most (the glyphs'
cores, painted whole; a smoothed edge has many shades, each on few pixels); its background is the item's colour, or, on
the highlighted item's gradient, the colour of the column beneath each pixel of that colour, the lightest counting.
"""
import bed

# The colours the clock's menu and face are painted in, by COLOR_ index, as each scheme has them. The bed's own is a new
# Windows 10 profile's (tests/bed/windows-desktop.reg); the others are set for the session (SetSysColors), for the
# clocks started after.
COLOR_ACTIVECAPTION, COLOR_MENU, COLOR_MENUTEXT, COLOR_HIGHLIGHT, COLOR_HIGHLIGHTTEXT = 2, 4, 7, 13, 14
COLOR_GRAYTEXT, COLOR_GRADIENTACTIVECAPTION, COLOR_MENUHILIGHT, COLOR_MENUBAR = 17, 27, 29, 30
WINDOWS = "Windows 10/11"
SCHEMES = {
    WINDOWS: {},
    # A new Wine prefix's own "Light" scheme.
    "Wine": {COLOR_ACTIVECAPTION: (50, 150, 250), COLOR_GRADIENTACTIVECAPTION: (50, 150, 250),
             COLOR_GRAYTEXT: (166, 166, 166), COLOR_MENU: (255, 255, 255), COLOR_MENUBAR: (255, 255, 255),
             COLOR_HIGHLIGHT: (48, 150, 250), COLOR_MENUHILIGHT: (48, 150, 250)},
    # Windows 10's dark accent colour "Navy blue" (#0063B1) in the title bars.
    "a dark accent": {COLOR_ACTIVECAPTION: (0, 99, 177), COLOR_GRADIENTACTIVECAPTION: (0, 99, 177)},
}

MENU_LINES = ("Автозагрузка з Windows", "Щогодинний сигнал", "Закріпити на місці", "Розмір", "Прозорість", "Закрити",
              "Час - Лумвар 1.1 · настільний годинник")
SUBMENU_LINES = {"Розмір": ("100 %", "125 %", "150 %", "200 %"), "Прозорість": ("0 %", "15 %", "30 %", "50 %")}
DISABLED_LINE = MENU_LINES[-1]
TEXT_CONTRAST, DISABLED_TEXT_CONTRAST = 4.5, 3.0
WINE_MENU_BORDER = 3  # Wine's frame of a popup menu, at any resolution


def set_scheme(name):
    """The scheme's colours for the programs started after, until the Wine server ends."""
    colors = SCHEMES[name]
    if colors:
        bed.probe("set-colors", *[v for index, rgb in colors.items() for v in (index,) + rgb])


def luminance(rgb):
    def linear(level):
        c = level / 255
        return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4
    r, g, b = (linear(v) for v in rgb)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def ratio(one, other):
    a, b = luminance(one), luminance(other)
    return (max(a, b) + 0.05) / (min(a, b) + 0.05)


def menu_lines(shot, menu, dpi):
    """The text lines of a menu window on the screenshot, top to bottom: for each, its text colour at the core of a
    glyph, the background that counts, their contrast, and whether it is the highlighted item's. The clock's menu puts
    its texts right of the picture column (16 pixels and 3 either side at 96 DPI) and a gap of 8; a column in that gap
    shows each row's background (an item's, or the highlight's frame and gradient), never a text or a separator."""
    border = WINE_MENU_BORDER
    text_left = border + bed.scaled(16, dpi) + 2 * bed.scaled(3, dpi) + bed.scaled(8, dpi)
    reference = border + bed.scaled(16, dpi) + 2 * bed.scaled(3, dpi) + 1
    width, height = menu["width"], menu["height"]
    pixels = shot.region(menu["left"], menu["top"], width, height)
    rows = range(border, height - border)
    column = [pixels[y][reference] for y in rows]
    plain = max(set(column), key=column.count)  # the items' own colour
    highlighted = [y for y in rows if pixels[y][reference] != plain]
    line = bed.scaled(1, dpi) if bed.scaled(1, dpi) > 0 else 1

    def beneath(x, y):
        """What lies beneath a pixel: on the highlight, its column's colour in the highlight's first row inside its
        frame (above any text); elsewhere the row's colour."""
        if highlighted and highlighted[0] <= y <= highlighted[-1]:
            return pixels[highlighted[0] + line][x]
        return pixels[y][reference]

    xs = range(text_left - 2, width - border - 1)
    ink_rows = {}
    for y in rows:
        ink = [(x, pixels[y][x]) for x in xs if ratio(pixels[y][x], beneath(x, y)) > 1.1]
        if ink and len(ink) < 0.8 * len(xs):  # a separator is a line across the whole width
            ink_rows[y] = ink
    # Rows of ink a few pixels apart (an "і" and its dot) are one line; lines are an item's margins apart.
    bands, gap = [], bed.scaled(3, dpi)
    for y in sorted(ink_rows):
        if bands and y - bands[-1][-1] <= gap:
            bands[-1].append(y)
        else:
            bands.append([y])
    lines = []
    for band in bands:
        inked = [(x, y, rgb) for y in band for x, rgb in ink_rows[y]]
        shades = [rgb for _, _, rgb in inked]

        def weakest(shade):
            return min(((x, y, rgb) for x, y, rgb in inked if rgb == shade),
                       key=lambda p: ratio(p[2], beneath(p[0], p[1])))
        common = [shade for shade in set(shades) if 10 * shades.count(shade) >= len(shades)]
        x, y, rgb = max((weakest(shade) for shade in common), key=lambda p: ratio(p[2], beneath(p[0], p[1])))
        core = rgb
        lines.append({"text": core, "background": beneath(x, y), "contrast": ratio(rgb, beneath(x, y)),
                      "highlighted": bool(highlighted) and highlighted[0] <= band[0] <= highlighted[-1],
                      "rows": (band[0], band[-1])})
    return lines


def describe(names, lines):
    return "; ".join("%s: %.2f:1 (%s on %s%s)" % (name, line["contrast"], line["text"], line["background"],
                                                  ", highlighted" if line["highlighted"] else "")
                     for name, line in zip(names, lines))
