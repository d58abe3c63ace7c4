#!/usr/bin/env bash
# Builds the Debian package, unpacks it into an empty directory as dpkg would
# install it, and uses what it installed.
set -euo pipefail
build=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$tmp/paket" > "$tmp/cpack.log" || { cat "$tmp/cpack.log"; exit 1; }
deb=$(ls "$tmp"/paket/qbw-rechner_*_amd64.deb)
dpkg-deb --field "$deb" Package Version Depends

dpkg -x "$deb" "$tmp/wurzel"
for datei in usr/bin/qbw-rechner usr/bin/qbw usr/bin/qbw-verzeichnis \
             usr/share/applications/qbw-rechner.desktop usr/share/applications/qbw-verzeichnis.desktop \
             usr/share/icons/hicolor/scalable/apps/qbw-rechner.svg \
             usr/share/icons/hicolor/32x32/apps/qbw-rechner.png \
             usr/share/icons/hicolor/48x48/apps/qbw-rechner.png \
             usr/share/icons/hicolor/scalable/apps/qbw-verzeichnis.svg \
             usr/share/icons/hicolor/32x32/apps/qbw-verzeichnis.png \
             usr/share/icons/hicolor/48x48/apps/qbw-verzeichnis.png; do
  test -f "$tmp/wurzel/$datei" || { echo "fehlt im Paket: $datei"; exit 1; }
done
dpkg-deb --field "$deb" Depends | grep -q libqt6widgets6
dpkg-deb --field "$deb" Depends | grep -q fonts-liberation
for paket in libquazip1-qt6-1 libqt6concurrent6; do
  dpkg-deb --field "$deb" Depends | grep -q "$paket" || { echo "Depends ohne $paket"; exit 1; }
done
# The icons are compiled in as pixels: no SVG at run time.
! dpkg-deb --field "$deb" Depends | grep -q libqt6svg6 || { echo "Depends mit libqt6svg6"; exit 1; }

zeile=$(LC_ALL=C "$tmp/wurzel/usr/bin/qbw" katalog | sed -n 63p)
[ "$zeile" = "62;91;R39/24/25;Giftig: ernste Gefahr irreversiblen Schadens bei Berührung mit der Haut und durch Verschlucken;6.40000009536743;0;0" ] \
  || { echo "qbw katalog aus dem Paket: $zeile"; exit 1; }
desktop-file-validate "$tmp/wurzel/usr/share/applications/qbw-rechner.desktop"
desktop-file-validate "$tmp/wurzel/usr/share/applications/qbw-verzeichnis.desktop"
grep -qx 'Exec=qbw-verzeichnis %f' "$tmp/wurzel/usr/share/applications/qbw-verzeichnis.desktop"

# Workbooks are read by qbw itself, with nothing but the package's libraries.
mappe=$(dirname "$0")/../fuzz/seeds/xlsx_zip/mappe
zeile=$(LC_ALL=C "$tmp/wurzel/usr/bin/qbw" bewerten "$mappe" 2>/dev/null | sed -n 2p || true)
[ "$zeile" = "Aceton;1200;0;15.03.2023;R11, R36/38;;;;;;;;WGK ist ein Datum: 15.03.2023" ] \
  || { echo "qbw bewerten mit einer Arbeitsmappe aus dem Paket: $zeile"; exit 1; }
echo "Paket in Ordnung: $(basename "$deb")"
