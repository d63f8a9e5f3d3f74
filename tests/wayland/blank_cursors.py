#!/usr/bin/env python3
"""Writes a cursor theme whose every cursor is wholly transparent, so that the
compositor's pictures never show the pointer: on a headless output the
pointer is drawn into the very picture that the test compares.
   blank_cursors.py ICONS-DIR THEME-NAME"""
import os
import struct
import sys

SIZE = 24
# The names that sway, Qt's Wayland platform and the cursor-shape protocol ask
# for, old X names beside the CSS ones.
NAMES = """default left_ptr arrow top_left_arrow left_arrow text xterm ibeam pointer hand1 hand2
pointing_hand wait watch progress left_ptr_watch half-busy crosshair cross not-allowed forbidden
circle grab grabbing openhand closedhand move fleur all-scroll size_all help question_arrow
whats_this context-menu cell copy alias no-drop dnd-none col-resize row-resize split_h split_v
sb_h_double_arrow sb_v_double_arrow h_double_arrow v_double_arrow size_hor size_ver
n-resize s-resize e-resize w-resize ne-resize nw-resize se-resize sw-resize ew-resize ns-resize
nesw-resize nwse-resize size_bdiag size_fdiag top_side bottom_side left_side right_side
top_left_corner top_right_corner bottom_left_corner bottom_right_corner vertical-text
zoom-in zoom-out""".split()


def cursor_file():
    image_type = 0xFFFD0002
    header = struct.pack("<4sIII", b"Xcur", 16, 0x10000, 1)
    toc = struct.pack("<III", image_type, SIZE, 16 + 12)
    image = struct.pack("<IIIIIIIII", 36, image_type, SIZE, 1, SIZE, SIZE, 0, 0, 0)
    return header + toc + image + b"\0" * (4 * SIZE * SIZE)


def main():
    icons, name = sys.argv[1], sys.argv[2]
    cursors = os.path.join(icons, name, "cursors")
    os.makedirs(cursors, exist_ok=True)
    with open(os.path.join(icons, name, "index.theme"), "w", encoding="ascii") as index:
        index.write(f"[Icon Theme]\nName={name}\n")
    with open(os.path.join(cursors, "default"), "wb") as blank:
        blank.write(cursor_file())
    for other in NAMES[1:]:
        os.symlink("default", os.path.join(cursors, other))


main()
