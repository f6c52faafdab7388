#!/usr/bin/env bash
# scripts/check-layers over small made-up trees: a clean tree passes, and each kind of reach
# above a layer is refused.
set -euo pipefail
check=${1:?path to scripts/check-layers}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

tree() {  # a fresh tree with one legal include in each layer
  rm -rf "$work/t" && mkdir -p "$work/t"/engine/core "$work/t"/game/{UserData,Stats,Database,Common,UI,Screens,Scenes}
  echo '#include "engine/core/Log.h"' >"$work/t/engine/core/A.cpp"
  echo '#include "Database/Table.h"' >"$work/t/game/UserData/Record.cpp"
  echo '#include "UserData/Record.h"' >"$work/t/game/UI/Panel.cpp"
  echo '#include "UI/Panel.h"' >"$work/t/game/Scenes/Scene.cpp"
}

expect() {  # expect pass|fail, what
  local want=$1 what=$2 got=pass
  "$check" "$work/t" >/dev/null 2>&1 || got=fail
  if [ "$got" != "$want" ]; then
    echo "FAIL: $what: expected $want, got $got" >&2
    failures=$((failures + 1))
  fi
}

tree
expect pass "a clean tree"

cases=(
  'engine/core/B.cpp|#include "UserData/Record.h"|the engine includes a game folder'
  'engine/core/B.cpp|#include "../game/UI/Panel.h"|the engine climbs out'
  'game/UserData/B.cpp|#include "UI/Panel.h"|a record includes a widget'
  'game/Stats/B.h|  #  include "Screens/Menu.h"|level state includes a screen, spaced'
  'game/Database/B.cpp|#include "../Scenes/Scene.h"|a table climbs to a scene'
  'game/Common/B.cpp|#include <game/UI/Panel.h>|a helper names the game folder'
  'game/UserData/B.cpp|#include "Screens/Menu.h"|a loop the game does not keep (and a floor reaching up)'
  'game/Database/B.cpp|#include "UserData/Record.h"|two floors that include each other'
)
for c in "${cases[@]}"; do
  IFS='|' read -r file line what <<<"$c"
  tree
  echo "$line" >"$work/t/$file"
  expect fail "$what"
done

# The front end may include a rule floor, and a floor may mention the front end in a comment.
tree
echo '// the menu (UI/Panel.h) reads this' >"$work/t/game/Stats/C.h"
echo '#include "Stats/C.h"' >"$work/t/game/Screens/Menu.cpp"
expect pass "a floor below the front end"

[ "$failures" -eq 0 ]
