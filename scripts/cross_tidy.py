#!/usr/bin/env python3
"""clang-tidy, with the checks in .clang-tidy, over our own sources as a cross
build compiles them: the code under Q_OS_WIN or Q_OS_WASM, platform/web/, and
the shared code as the other target sees it.

    cross_tidy.py SOURCE_DIR BUILD_DIR

clang-tidy's driver is clang's: it knows neither em++'s -s settings nor which
libstdc++ MinGW's g++ takes. So each of the build's compile commands is
written anew for clang, for the same target and the same headers, into a
compile database in a temporary folder. Prints only what clang-tidy finds,
and fails on any finding, and when clang-tidy is missing.
"""

import concurrent.futures
import json
import os
import re
import shlex
import shutil
import subprocess
import sys
import tempfile
from functools import cache

# The folders of our own sources; everything else in the database is moc's,
# rcc's or CMake's.
OUR_FOLDERS = ("calc", "platform", "selection", "windows", "app", "tests", "bench")


@cache
def emscripten_flags(emxx, settings):
    # What em++ itself gives clang for these -s settings: the target, the
    # sysroot in Emscripten's cache, its compat headers. Less the options of
    # LLVM's code generator, which clang-tidy has not linked.
    flags = subprocess.run([emxx, "--cflags", *settings], check=True,
                           capture_output=True, text=True).stdout.split()
    kept = []
    flags = iter(flags)
    for flag in flags:
        if flag == "-mllvm":
            next(flags)
        else:
            kept.append(flag)
    return kept


@cache
def mingw_flags(gxx):
    # The target, and the very libstdc++ this g++ takes (of its posix or
    # win32 threads): clang might pick the other one. Clang keeps its own
    # builtin headers and finds MinGW's C headers itself.
    triple = os.path.basename(gxx).split("-g++")[0]
    search = subprocess.run([gxx, "-xc++", "-E", "-v", os.devnull], check=True,
                            capture_output=True, text=True).stderr
    dirs = [line.strip() for line in search.splitlines()
            if line.startswith(" ") and "/include/c++" in line]
    return [f"--target={triple}", "-nostdinc++"] + [f"-isystem{d}" for d in dirs]


def for_clang(arguments):
    compiler, rest = arguments[0], arguments[1:]
    name = os.path.basename(compiler)
    if name.startswith(("em++", "emcc")):
        # Its settings, -sNAME=VALUE or -s NAME=VALUE (never -std=...), go to
        # em++ alone.
        settings, kept = [], []
        arguments = iter(rest)
        for argument in arguments:
            if argument == "-s":
                settings.append("-s" + next(arguments))
            elif re.match(r"-s[A-Z]", argument):
                settings.append(argument)
            else:
                kept.append(argument)
        return ["clang++", *kept, *emscripten_flags(compiler, tuple(settings))]
    if "mingw32-g++" in name:
        return ["clang++", *rest, *mingw_flags(compiler)]
    sys.exit(f"cross_tidy.py: no translation for the compiler {compiler}")


def main():
    source, build = (os.path.realpath(a) for a in sys.argv[1:3])
    tidy = shutil.which("clang-tidy")
    if not tidy:
        sys.exit("cross_tidy.py needs clang-tidy: apt-get install clang-tidy")
    with open(os.path.join(build, "compile_commands.json"), encoding="utf-8") as f:
        commands = json.load(f)
    ours = tuple(os.path.join(source, d) + os.sep for d in OUR_FOLDERS)
    units = []
    for entry in commands:
        file = os.path.realpath(os.path.join(entry["directory"], entry["file"]))
        if not file.startswith(ours) or not file.endswith(".cpp"):
            continue
        arguments = entry.get("arguments") or shlex.split(entry["command"])
        units.append({"directory": entry["directory"], "file": file,
                      "arguments": for_clang(arguments)})
    if not units:
        sys.exit(f"cross_tidy.py: none of our sources in {build}/compile_commands.json")
    with tempfile.TemporaryDirectory() as database:
        with open(os.path.join(database, "compile_commands.json"), "w", encoding="utf-8") as f:
            json.dump(units, f)
        files = sorted({unit["file"] for unit in units})

        def run(file):
            return subprocess.run([tidy, "--quiet", "-p", database, file],
                                  capture_output=True, text=True)

        failed = 0
        with concurrent.futures.ThreadPoolExecutor(os.cpu_count()) as pool:
            for file, result in zip(files, pool.map(run, files)):
                if result.returncode != 0:
                    failed += 1
                    # Its findings; when it failed without one, its own words.
                    print(result.stdout.strip() or result.stderr.strip())
    if failed:
        sys.exit(f"clang-tidy failed on {failed} of the {len(files)} sources of {build}")
    print(f"clang-tidy: the {len(files)} sources of {build} are clean")


if __name__ == "__main__":
    main()
