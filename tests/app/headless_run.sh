#!/usr/bin/env bash
# The executable end to end, headless: a first run on an empty data folder (through the splash
# and entry screens into the game scene, about 100 frames) leaves the seven
# profile records and the data version in prefs.db; a second run rewrites nothing but the
# offline-income check's time; a longer
# self-playing run logs no error and prints only its summary; scripts/prepare-save readies a
# folder the game accepts; stored counters at their limits saturate; a second game on one folder,
# a missing home, an unreadable store and a read-only folder are handled; a bad option is refused.
set -euo pipefail
bin=$(realpath "$1")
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
# A headless run's stderr holds its problems and one closing summary; log.txt holds every line.
test "$(wc -l < "$dir/run.log")" = 1
grep -qE '^splitfire: 600 frames, level [0-9]+, wallet [0-9]+ gems$' "$dir/run.log"
grep -q '^\[info\] Run ended: 600 frames' "$dir/e/log.txt"
test "$(wc -l < "$dir/e/log.txt")" -gt 10

# A data folder readied at level 5 with the shadow character: the game takes both records as valid.
SPLITFIRE_BIN="$bin" "$(dirname "$0")/../../scripts/prepare-save" "$dir/p" 5 12
"$bin" --headless --frames 150 --data-dir "$dir/p" --seed 1 2> "$dir/prepared.log"
if grep -E '^\[(error|warning)\]' "$dir/prepared.log"; then
  echo "the prepared save was not taken as it is"
  exit 1
fi
# Prints the profile stored under KEY in DIR/prefs.db.
profile() { sqlite3 "$1/prefs.db" "select value from prefs where key='$2'" | sed 's/.*"data":"\([^"]*\)".*/\1/' | base64 -d; }
profile "$dir/p" PlayData | grep -q '"currentLevel":5[,}]'
profile "$dir/p" Characters | grep -q '"activeCharacterId":"12"'

# Rewrites the profile under KEY in DIR/prefs.db with a sed edit, keeping its check valid.
rewrite() {
  local db="$1/prefs.db" key="$2" edit="$3" data check
  data=$(profile "$1" "$key" | sed "$edit" | base64 -w0)
  check=$(printf '%s' "$data" | sha256sum | cut -d' ' -f1)
  sqlite3 "$db" "update prefs set value='{\"data\":\"$data\",\"check\":\"$check\"}' where key='$key'"
}
# Stored counters at their limits and a payout time at the far past: a level, its results, the
# menu and the sign-in count on from them without wrapping (the sanitizer build stops at a wrap).
cp -r "$dir/p" "$dir/x"
max=2147483647
rewrite "$dir/x" PlayData "s/\"firstTimeGamePlayed\":[0-9]*/\"firstTimeGamePlayed\":3/;
  s/\"\(interactionAdsCounter\|rewardVideoLevelPassed\|fullScreenVideoCounter\|resignNum\|consecutiveDays\|currentLevelAttempts\|gamesPlayed\)\":[0-9]*/\"\1\":$max/g"
rewrite "$dir/x" Income 's/"lastPayoutTime":[0-9-]*/"lastPayoutTime":-9223372036854775808/'
"$bin" --headless --autoplay --frames 3000 --data-dir "$dir/x" --seed 7 2> "$dir/extreme.log"
profile "$dir/x" PlayData > "$dir/extreme.json"
grep -q "\"fullScreenVideoCounter\":$max" "$dir/extreme.json"
if grep -q -- ':-' "$dir/extreme.json"; then
  echo "a stored counter wrapped: $(cat "$dir/extreme.json")"
  exit 1
fi

# A second game on a data folder that a game holds is refused before it reads or writes anything.
mkdir "$dir/l"
touch "$dir/l/instance.lock"
if flock "$dir/l/instance.lock" "$bin" --headless --frames 2 --data-dir "$dir/l" 2> "$dir/second.log"; then
  echo "a second game on the same data folder was let in"
  exit 1
fi
grep -q "another game is already running on the data folder" "$dir/second.log"
test ! -e "$dir/l/prefs.db" && test ! -e "$dir/l/log.txt"

# With no usable home and no --data-dir the game refuses to start and names --data-dir; a relative
# XDG_DATA_HOME is ignored (the saves go under HOME, not under the folder the game starts in).
for env in "HOME=" "-u HOME"; do
  # shellcheck disable=SC2086
  if (cd "$dir" && env -u XDG_DATA_HOME $env "$bin" --headless --frames 2 2> "$dir/nohome.log"); then
    echo "started without a home ($env)"
    exit 1
  fi
  grep -q -- "--data-dir" "$dir/nohome.log"
done
mkdir "$dir/h"
(cd "$dir" && HOME="$dir/h" XDG_DATA_HOME=relative "$bin" --headless --frames 2 2> /dev/null)
test -f "$dir/h/.local/share/Splitfire/Splitfire/prefs.db" && test ! -e "$dir/relative"

# A prefs.db that cannot be opened is moved aside whole, and the session on defaults replaces
# no cloud copy (the only other record of the progress).
cp -r "$dir/p" "$dir/u"
printf 'not a database, but somebody'"'"'s progress' > "$dir/u/prefs.db"
mkdir -p "$dir/u/cloud"
printf '{"currentLevel":10}' > "$dir/u/cloud/PlayData.json"
"$bin" --headless --autoplay --frames 1500 --data-dir "$dir/u" --seed 7 2> "$dir/unreadable.log"
grep -q "the old store is kept in $dir/u/unreadable-" "$dir/unreadable.log"
test "$(cat "$dir/u/cloud/PlayData.json")" = '{"currentLevel":10}'
test "$(cat "$dir"/u/unreadable-*/prefs.db)" = "not a database, but somebody's progress"

# A data folder that cannot be written: the game plays on the saved progress (level 5) and says
# once that it cannot be saved. Made read-only by a read-only mount where the test runs as root
# (root writes through permissions), else by the permissions.
cp -r "$dir/p" "$dir/ro"
rm -f "$dir/ro/log.txt"
readonly_run() {
  if [ "$(id -u)" = 0 ]; then
    unshare -m sh -c 'mount --bind "$1" "$1" && mount -o remount,bind,ro "$1" && shift && exec "$@"' \
      sh "$dir/ro" "$bin" "$@"
  else
    chmod -R a-w "$dir/ro"
    "$bin" "$@"
    chmod -R u+w "$dir/ro"
  fi
}
if [ "$(id -u)" != 0 ] || unshare -m true 2> /dev/null; then
  before=$(sha256sum "$dir/ro/prefs.db")
  readonly_run --headless --autoplay --frames 1500 --data-dir "$dir/ro" --seed 7 2> "$dir/ro.log"
  test "$(grep -c "progress cannot be saved" "$dir/ro.log")" = 1
  grep -qE '^splitfire: 1500 frames, level [5-9]' "$dir/ro.log"
  test "$(sha256sum "$dir/ro/prefs.db")" = "$before"
fi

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
refuse "needs a folder that exists" --headless --frames 2 --data-dir "$dir/s" --assets "$dir/no-such-folder"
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
