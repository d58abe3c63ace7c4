# Shared by scripts/run and scripts/test: install what a fresh Debian 12
# machine lacks, then configure and build into build/.

set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

PAKETE=(
  cmake ninja-build g++ pkg-config
  libgtest-dev libbenchmark-dev
  qt6-base-dev libqt6svg6 libgl-dev
  fonts-liberation
)

fehlende_pakete() {
  local paket
  for paket in "$@"; do
    dpkg-query -W -f='${Status}\n' "$paket" 2>/dev/null | grep -q '^install ok installed$' || echo "$paket"
  done
}

installiere() {
  local fehlend
  mapfile -t fehlend < <(fehlende_pakete "$@")
  if ((${#fehlend[@]})); then
    echo "Installiere: ${fehlend[*]}"
    local sudo=()
    [[ $(id -u) -eq 0 ]] || sudo=(sudo)
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${fehlend[@]}"
  fi
}

baue() {
  cmake -S . -B build -G Ninja
  cmake --build build
}
