#!/usr/bin/env bash
# A second builder's checkout for the reproducibility tests: a copy of the
# source (no build folders, no history) in a folder of another name, with
# Cyrillic and a blank in it, every file's time in 2001. Prints its path.
#   copy_elsewhere.sh SOURCE-DIR WORK-DIR
set -euo pipefail
source=$1 work=$2
copy="$work/другая папка/src"
mkdir -p "$copy"
tar -C "$source" --exclude='./build*' --exclude=./.git -cf - . | tar -C "$copy" -xf -
find "$copy" -exec touch -h -d '2001-07-15 03:04:05' {} +
printf '%s\n' "$copy"
