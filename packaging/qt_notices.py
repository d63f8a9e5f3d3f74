#!/usr/bin/env python3
"""Writes the licence notices of a Qt built from qtbase's source for the
program's Windows or web build: Qt's own licences and, for every third-party
part compiled into the Qt the program ships, its name, version, copyright and
licence text, as Qt's qt_attribution.json files give them.

    qt_notices.py QTBASE_SOURCE OUTPUT_FOLDER win64|web
"""
import json
import pathlib
import sys

# The parts of qtbase whose code ends up in Qt6Core, Qt6Gui, Qt6Widgets or the
# platform plugin, built with the bundled libraries and without JPEG support
# (qt-options.txt of each platform).
PARTS = [
    "src/3rdparty/blake2", "src/3rdparty/double-conversion", "src/3rdparty/easing",
    "src/3rdparty/freetype", "src/3rdparty/harfbuzz-ng", "src/3rdparty/icc",
    "src/3rdparty/libpng", "src/3rdparty/md4",
    "src/3rdparty/md4c", "src/3rdparty/md5", "src/3rdparty/pcre2",
    "src/3rdparty/rfc6234", "src/3rdparty/sha1", "src/3rdparty/sha3",
    "src/3rdparty/tinycbor", "src/3rdparty/zlib", "src/corelib/kernel",
    "src/corelib/text", "src/corelib/tools", "src/gui/opengl", "src/gui/painting",
    "src/gui/text",
    # Where Qt 6.8 (Debian 13) keeps SipHash, the MIME database's Apache Tika
    # part, and the Direct3D 12 code of its Windows graphics.
    "src/3rdparty/siphash", "src/corelib/mimetypes/3rdparty", "src/gui/rhi",
    "src/3rdparty/D3D12MemoryAllocator",
]

# Qt for WebAssembly's platform plugin embeds the DejaVu and Vera fonts too.
PLATFORM_PARTS = {"win64": PARTS, "web": PARTS + ["src/3rdparty/wasm"]}


def entries(folder):
    # A part that this version of Qt keeps elsewhere, or does not have.
    if not (folder / "qt_attribution.json").exists():
        return []
    data = json.loads((folder / "qt_attribution.json").read_text(encoding="utf-8"), strict=False)
    return data if isinstance(data, list) else [data]


def main():
    if len(sys.argv) != 4 or sys.argv[3] not in PLATFORM_PARTS:
        sys.exit(__doc__)
    source, out = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    parts = PLATFORM_PARTS[sys.argv[3]]
    out.mkdir(parents=True, exist_ok=True)
    for name in ("LGPL-3.0-only.txt", "GPL-3.0-only.txt"):
        (out / name).write_text((source / "LICENSES" / name).read_text(encoding="utf-8"),
                                encoding="utf-8")
    lines = ["Third-party code compiled into the Qt libraries shipped with this program",
             "=" * 74, ""]
    for part in parts:
        folder = source / part
        for entry in entries(folder):
            lines += [f"{entry['Name']}" + (f" {entry['Version']}" if entry.get("Version") else ""),
                      "-" * 74,
                      f"Licence: {entry.get('License', '')}"]
            # One text in Qt 6.4, a line each in a list in Qt 6.8.
            copyright = entry.get("Copyright", "")
            if isinstance(copyright, list):
                copyright = "\n".join(copyright)
            if copyright:
                lines += ["", copyright.strip()]
            files = entry.get("LicenseFiles") or ([entry["LicenseFile"]] if entry.get("LicenseFile") else [])
            for file in files:
                lines += ["", (folder / file).read_text(encoding="utf-8", errors="replace").strip()]
            lines += ["", ""]
    (out / "Qt-third-party.txt").write_text("\n".join(lines), encoding="utf-8")


if __name__ == "__main__":
    main()
