#!/usr/bin/env python3
"""Makes the static site of the web build and its zip: the page, the loader,
the program (.js and .wasm), the icons, the manifest, the service worker with
the hash of every file it keeps, and the licence notices.

    make_site.py --program APP_DIR --pages PAGE_SOURCES --scripts SCRIPT_SOURCES --icons ICON_DIR
                 --notices DIR [--notices DIR ...] --title TITLE --version V --date YYYY-MM-DD
                 --site OUT_DIR [--zip OUT.zip] [--name PROGRAM]
"""
import argparse
import base64
import gzip
import hashlib
import json
import os
import pathlib
import re
import shutil
import subprocess
import zipfile

def fill(text, values):
    for key, value in values.items():
        text = text.replace(f"@{key}@", value)
    leftover = re.search(r"@[A-Z_]+@", text)
    if leftover:
        raise SystemExit(f"make_site.py: nothing to fill in for {leftover.group()}")
    return text


def integrity(path):
    return "sha256-" + base64.b64encode(hashlib.sha256(path.read_bytes()).digest()).decode()


def main():
    parser = argparse.ArgumentParser()
    for name in ("program", "pages", "scripts", "icons", "title", "version", "date", "site"):
        parser.add_argument(f"--{name}", required=True)
    parser.add_argument("--name", default="lenscalc", help="the program's file name")
    parser.add_argument("--zip")
    parser.add_argument("--notices", action="append", default=[])
    args = parser.parse_args()
    program, pages, scripts, icons = (pathlib.Path(p) for p in
                                      (args.program, args.pages, args.scripts, args.icons))
    site = pathlib.Path(args.site)

    shutil.rmtree(site, ignore_errors=True)
    (site / "icons").mkdir(parents=True)
    (site / "notices").mkdir()
    for suffix in (".js", ".wasm"):
        shutil.copyfile(program / (args.name + suffix), site / (args.name + suffix))
    # Every size the build rendered for the page, and the drawing itself.
    for icon in sorted(icons.glob("lenscalc-*.png")) + [icons / "lenscalc.svg"]:
        shutil.copyfile(icon, site / "icons" / icon.name)
    for folder in args.notices:
        for notice in sorted(pathlib.Path(folder).iterdir()):
            if notice.is_dir():  # the changes made to Qt, say
                shutil.copytree(notice, site / "notices" / notice.name)
            else:
                shutil.copyfile(notice, site / "notices" / notice.name)

    values = {"TITLE": args.title, "PROGRAM": args.name,
              "WASM_SIZE": str((site / f"{args.name}.wasm").stat().st_size)}
    # The page's own files, and the scripts that give it its behaviour.
    for folder, name in ((pages, "index.html"), (pages, "manifest.webmanifest"),
                         (scripts, "loader.js"), (scripts, "accessibility.js")):
        text = (folder / name).read_text(encoding="utf-8")
        (site / name).write_text(fill(text, values), encoding="utf-8")

    # The worker names every file the page works with, with its hash, and its
    # cache after all of them: any change of any of them is a new version.
    # The notices are there to be read, not for the page to work: a first
    # visit does not download them.
    names = sorted(str(p.relative_to(site)) for p in site.rglob("*")
                   if p.is_file() and p.relative_to(site).parts[0] != "notices")
    files = [[name, integrity(site / name)] for name in names]
    digest = hashlib.sha256(json.dumps(files).encode()).hexdigest()[:16]
    files.insert(0, ["./", integrity(site / "index.html")])
    worker = (scripts / "sw.js").read_text(encoding="utf-8")
    worker = fill(worker, {"CACHE": f"lenscalc-{args.version}-{digest}",
                           "FILES": json.dumps(files, indent=4)})
    (site / "sw.js").write_text(worker, encoding="utf-8")

    # A compressed copy beside each file, for the servers that send one
    # (nginx's gzip_static and brotli_static, Apache's MultiViews) instead of
    # compressing on every request; the browser receives the same file.
    # The pictures are compressed already.
    for path in sorted(p for p in site.rglob("*") if p.is_file() and p.suffix != ".png"):
        with open(f"{path}.gz", "wb") as out, \
                gzip.GzipFile(filename="", mode="wb", compresslevel=9, mtime=0, fileobj=out) as packed:
            packed.write(path.read_bytes())
        subprocess.run(["brotli", "--best", "--keep", "--force", "--no-copy-stat",
                        f"--output={path}.br", str(path)], check=True)
        # brotli makes its file for its user alone; a web server runs as another.
        os.chmod(f"{path}.br", 0o644)

    if not args.zip:
        return
    # The same bytes for the same files: fixed times and order.
    top = pathlib.Path(args.zip).stem  # the zip's own name
    day = tuple(int(part) for part in args.date.split("-")) + (0, 0, 0)
    with zipfile.ZipFile(args.zip, "w", zipfile.ZIP_DEFLATED, compresslevel=9) as archive:
        for path in sorted(p for p in site.rglob("*") if p.is_file()):
            info = zipfile.ZipInfo(f"{top}/{path.relative_to(site)}", date_time=day)
            info.compress_type = zipfile.ZIP_DEFLATED
            info.external_attr = 0o644 << 16
            archive.writestr(info, path.read_bytes())


if __name__ == "__main__":
    main()
