#!/usr/bin/env bash
# Re-makes the menu icons from vozinda.svg (package librsvg2-bin); the PNGs are committed.
set -euo pipefail
cd "$(dirname "$0")"
for size in 48 64 128 256; do
  rsvg-convert -w "$size" -h "$size" vozinda.svg -o "vozinda-$size.png"
done
