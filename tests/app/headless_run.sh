#!/usr/bin/env bash
# The executable end to end, headless: a first run on an empty data folder (through the splash
# and entry screens into the game scene, about 100 frames) leaves the seven
# profile records and the data version in prefs.db; a second run rewrites nothing but the
# offline-income check's time; a longer
# self-playing run logs no error; scripts/prepare-save readies a folder the game accepts; a bad
# option is refused.
set -euo pipefail
bin="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

"$bin" --headless --frames 150 --data-dir "$dir/d" --seed 1
db="$dir/d/prefs.db"
test -f "$db"
keys=$(sqlite3 "$db" "select key from prefs order by key" | tr '\n' ' ')
for k in PlayData Weapons Income Characters Themes Settings Pets Data_Version; do
  case " $keys " in *" $k "*) ;; *) echo "missing record $k (have: $keys)"; exit 1 ;; esac
done
test "$(sqlite3 "$db" "select value from prefs where key='Data_Version'")" = 1
test "$(sqlite3 "$db" "select typeof(value) from prefs where key='Data_Version'")" = integer
# The menu's offline-income check stamps its time in Income at every start; the rest stays.
before=$(sqlite3 "$db" "select key, value from prefs where key <> 'Income' order by key" | sha256sum)
"$bin" --headless --frames 150 --data-dir "$dir/d" --seed 1
after=$(sqlite3 "$db" "select key, value from prefs where key <> 'Income' order by key" | sha256sum)
test "$before" = "$after"

"$bin" --headless --autoplay --frames 600 --data-dir "$dir/e" --seed 7 2> "$dir/run.log"
if grep -E '^\[(error|warning)\]' "$dir/run.log"; then
  echo "the run logged problems"
  exit 1
fi

# A data folder readied at level 5 with the shadow character: the game takes both records as valid.
SPLITFIRE_BIN="$bin" "$(dirname "$0")/../../scripts/prepare-save" "$dir/p" 5 12
"$bin" --headless --frames 150 --data-dir "$dir/p" --seed 1 2> "$dir/prepared.log"
if grep -E '^\[(error|warning)\]' "$dir/prepared.log"; then
  echo "the prepared save was not taken as it is"
  exit 1
fi
profile() { sqlite3 "$dir/p/prefs.db" "select value from prefs where key='$1'" | sed 's/.*"data":"\([^"]*\)".*/\1/' | base64 -d; }
profile PlayData | grep -q '"currentLevel":5[,}]'
profile Characters | grep -q '"activeCharacterId":"12"'

if "$bin" --no-such-flag 2> "$dir/bad.log"; then
  echo "a bad option was accepted"
  exit 1
fi
grep -q -- "--help" "$dir/bad.log"
# Command lines that cannot do what they say are refused at the start, with the reason.
refuse() {
  local why="$1"
  shift
  if "$bin" "$@" 2> "$dir/refused.log"; then
    echo "accepted: $*"
    exit 1
  fi
  grep -q -- "$why" "$dir/refused.log" || { echo "no reason for: $*"; cat "$dir/refused.log"; exit 1; }
}
refuse "1 or more" --headless --frames 0
refuse "needs a window" --headless --frames 2 --screenshot "$dir/never.png" --data-dir "$dir/s"
test ! -e "$dir/s/prefs.db"
refuse "not an empty one" --headless --frames 2 --data-dir ""
for size in 1080 0x1920 1080x wide 1080x99999; do refuse "such as 1080x2340" --headless --frames 2 --window "$size"; done
# The view of a tall phone, headless: the adapted play area plays on without a problem logged.
"$bin" --headless --autoplay --frames 600 --window 1080x2340 --data-dir "$dir/tall" --seed 7 2> "$dir/tall.log"
if grep -E '^\[(error|warning)\]' "$dir/tall.log"; then
  echo "the tall run logged problems"
  exit 1
fi
"$bin" --help | grep -q "ChineseSimplified, ChineseTraditional"
# Without themes.json nothing can spawn; the game says so once, not every frame.
assets="$(cd "$(dirname "$0")/../../assets" && pwd)"
cp -r "$assets" "$dir/assets"
rm "$dir/assets/themes.json"
"$bin" --headless --autoplay --frames 900 --seed 1 --data-dir "$dir/t" --assets "$dir/assets" 2> "$dir/nothemes.log"
test "$(grep -c "No theme with an enemy template" "$dir/nothemes.log")" = 1
# A window run with nothing to show it on says that --headless exists (a window run: not in the
# sanitizer build either).
if [ -z "${SPLITFIRE_NO_WINDOW:-}" ]; then
  env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=dummy "$bin" --frames 2 --data-dir "$dir/n" 2> "$dir/nodisplay.log"
  grep -q -- "--headless" "$dir/nodisplay.log"
fi
# In a real window under a virtual display: the screenshot of the last frame, as the window shows
# it (its own size, from the renderer it draws with). Not in the
# sanitizer build: the display's own libraries leak, and the run above already covers our code.
if command -v xvfb-run >/dev/null && [ -z "${SPLITFIRE_NO_WINDOW:-}" ]; then
  SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1280x1024x24" \
    "$bin" --autoplay --frames 240 --seed 5 --data-dir "$dir/w" --screenshot "$dir/shot.png"
  test -s "$dir/shot.png"
  # PNG header: width and height are big-endian words at bytes 16 and 20.
  size=$(od -An -tu1 -j16 -N8 "$dir/shot.png" | tr -s ' ' | sed 's/^ //')
  test "$size" = "0 0 2 28 0 0 3 192"  # 540 x 960, the default window
  # A window of a tall phone's shape: its own size again (the tall screen fills it).
  SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1280x1280x24" \
    "$bin" --autoplay --frames 120 --seed 5 --window 540x1170 --data-dir "$dir/wt" --screenshot "$dir/tall.png"
  size=$(od -An -tu1 -j16 -N8 "$dir/tall.png" | tr -s ' ' | sed 's/^ //')
  test "$size" = "0 0 2 28 0 0 4 146"  # 540 x 1170
fi
echo ok
