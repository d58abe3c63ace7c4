# Shared by scripts/run and scripts/test: install what a fresh Debian 12
# machine lacks, then configure and build into build/.

set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

PAKETE=(
  cmake ninja-build g++ pkg-config
  libgtest-dev libbenchmark-dev
  qt6-base-dev libgl-dev
  libqt6svg6 # renders the icons at build time
  libquazip1-qt6-dev
  qt6-translations-l10n # Qt's own dialogs in German
  fonts-liberation locales
)

# The locales the tests run under: a decimal comma, and en_DK, whose
# separator the C library and Qt's data once disagreed on.
LOKALE=(de_DE.UTF-8 en_DK.UTF-8)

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

erzeuge_lokale() {
  local fehlend=() lokal sudo=()
  [[ $(id -u) -eq 0 ]] || sudo=(sudo)
  for lokal in "${LOKALE[@]}"; do
    locale -a 2>/dev/null | grep -qix "${lokal/UTF-8/utf8}" || fehlend+=("$lokal")
  done
  if ((${#fehlend[@]})); then
    echo "Erzeuge Lokale: ${fehlend[*]}"
    for lokal in "${fehlend[@]}"; do
      grep -q "^${lokal} UTF-8" /etc/locale.gen 2>/dev/null || echo "${lokal} UTF-8" | "${sudo[@]}" tee -a /etc/locale.gen > /dev/null
    done
    "${sudo[@]}" locale-gen > /dev/null
  fi
}

baue() {
  cmake -S . -B build -G Ninja
  cmake --build build
}
