#!/usr/bin/python3
"""Makes a copy of a font whose figures are all of one width, under the family name "<family> Tabular".

Scores and clocks must not shift as their digits change; the text engine cannot switch the font's
tabular-figure feature on, so the build bakes it into the character map instead.

    tabular_figures.py SOURCE.otf TARGET.otf
"""
import sys

from fontTools.ttLib import TTFont

CHARACTERS = "0123456789+-:.,%/"


def tabular_map(font):
    gsub = font["GSUB"].table
    lookups = set()
    for record in gsub.FeatureList.FeatureRecord:
        if record.FeatureTag == "tnum":
            lookups.update(record.Feature.LookupListIndex)
    mapping = {}
    for index in sorted(lookups):
        for table in gsub.LookupList.Lookup[index].SubTable:
            if table.LookupType == 7:  # an extension wraps the real subtable
                table = table.ExtSubTable
            if getattr(table, "mapping", None):
                mapping.update(table.mapping)
    return mapping


def main(source, target):
    font = TTFont(source)
    mapping = tabular_map(font)
    if not mapping:
        sys.exit(f"{source}: no tabular figures")
    for table in font["cmap"].tables:
        if not table.isUnicode():
            continue
        for char in CHARACTERS:
            glyph = table.cmap.get(ord(char))
            if glyph in mapping:
                table.cmap[ord(char)] = mapping[glyph]
    names = font["name"]
    family = (names.getDebugName(16) or names.getDebugName(1)).split(" ")[0]
    style = names.getDebugName(17) or names.getDebugName(2) or "Regular"
    tabular = f"{family} Tabular"
    for record in names.names:
        if record.nameID in (1, 16):
            record.string = tabular if record.nameID == 16 or style in ("Regular", "Bold") else f"{tabular} {style}"
        elif record.nameID in (3, 4):
            record.string = f"{tabular} {style}"
        elif record.nameID == 6:
            record.string = f"{tabular}-{style}".replace(" ", "")
    if "CFF " in font:
        cff = font["CFF "].cff
        cff.fontNames = [f"{tabular}-{style}".replace(" ", "")]
    font.save(target)


if __name__ == "__main__":
    main(*sys.argv[1:3])
