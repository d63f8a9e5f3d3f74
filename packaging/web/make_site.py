#!/usr/bin/env python3
"""Makes the static site of the web build and its zip: the page, the loader,
the program (.js and .wasm) with Qt's loader, the icons, the manifest, each
named after its content; the service worker with the hash of every file it
keeps; and the licence notices.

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
    leftover = re.search(r"@[A-Z_]+@|@[\w./-]+\.[a-z]+@", text)
    if leftover:
        raise SystemExit(f"make_site.py: nothing to fill in for {leftover.group()}")
    return text


def integrity(path):
    return "sha256-" + base64.b64encode(hashlib.sha256(path.read_bytes()).digest()).decode()


def by_content(site, name, values):
    """Renames a file of the site after its content's hash (lenscalc.js:
    lenscalc.1f2e….js) and records the new name in values, under its own."""
    path = site / name
    digest = hashlib.sha256(path.read_bytes()).hexdigest()[:16]
    hashed = path.with_name(f"{path.stem}.{digest}{path.suffix}")
    path.rename(hashed)
    values[name] = str(hashed.relative_to(site))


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
    # The program, and Qt's loader that the build puts beside it.
    for name in (args.name + ".js", args.name + ".wasm", "qtloader.js"):
        shutil.copyfile(program / name, site / name)
    # Every size the build rendered for the page, and the drawing itself.
    for icon in sorted(icons.glob("lenscalc-*.png")) + [icons / "lenscalc.svg"]:
        shutil.copyfile(icon, site / "icons" / icon.name)
    for folder in args.notices:
        for notice in sorted(pathlib.Path(folder).iterdir()):
            if notice.is_dir():  # the changes made to Qt, say
                shutil.copytree(notice, site / "notices" / notice.name)
            else:
                shutil.copyfile(notice, site / "notices" / notice.name)

    # Every file the page runs is named after its content, so that a page
    # only ever gets the files of its own version, whoever answers it (the
    # server, the browser's cache or a worker of another version). A file
    # is named once the names it holds are filled in: the program and the
    # icons first, then what names them; the page itself (index.html) keeps
    # its name, which is its address. @NAME@ in a file is the hashed name
    # of the file NAME.
    values = {"TITLE": args.title, "PROGRAM": args.name,
              "WASM_SIZE": str((site / f"{args.name}.wasm").stat().st_size)}
    for name in [f"{args.name}.js", f"{args.name}.wasm", "qtloader.js"] + \
            sorted(str(p.relative_to(site)) for p in (site / "icons").iterdir()):
        by_content(site, name, values)
    values["PROGRAM_JS"], values["PROGRAM_WASM"] = values[f"{args.name}.js"], values[f"{args.name}.wasm"]
    for folder, name in ((pages, "manifest.webmanifest"), (scripts, "loader.js"),
                         (scripts, "accessibility.js"), (pages, "index.html")):
        if name == "index.html":
            # What the page tells its version by: the names of all the rest.
            named = json.dumps(sorted(v for k, v in values.items() if "." in k))
            values["BUILD"] = hashlib.sha256(named.encode()).hexdigest()[:16]
        text = (folder / name).read_text(encoding="utf-8")
        (site / name).write_text(fill(text, values), encoding="utf-8")
        if name != "index.html":
            by_content(site, name, values)

    # The worker keeps every file the page works with, with its hash, in a
    # cache named after all of them; its own bytes hold the list, so that
    # any change of any file is a new worker. The notices are there to be
    # read, not for the page to work: a first visit does not download them.
    names = sorted(str(p.relative_to(site)) for p in site.rglob("*")
                   if p.is_file() and p.relative_to(site).parts[0] != "notices" and p.name != "index.html")
    files = [["./", integrity(site / "index.html")]] + [[name, integrity(site / name)] for name in names]
    digest = hashlib.sha256(json.dumps(files).encode()).hexdigest()[:16]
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
