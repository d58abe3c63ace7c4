# A register as varied as real ones, for the benchmarks:
#   mawk -v codes=DATEI -v zeilen=N [-v spalte=H-Sätze] -f bench/verzeichnis_erzeugen.awk
# DATEI holds the catalogue's R-phrases, one per line (R45, R48/20/21/22, …),
# or with spalte=H-Sätze the H-statements of the H table (H225, EUH066, …).
# Each row has 0–6 different codes drawn from all of them; MAK values have
# one to four significant digits from 0,001 to below 10 000, with a decimal
# comma, 1 % are exactly 10000 and 10 % are empty.
BEGIN {
  while ((getline code < codes) > 0) katalog[++anzahl] = code
  if (spalte == "") spalte = "R-Sätze"
  print "Stoff;CAS;MAK;EU;WGK;" spalte
  srand(1)
  for (i = 0; i < zeilen; i++) {
    n = int(rand() * 7); liste = ""
    split("", gezogen)
    for (k = 0; k < n; k++) {
      do code = katalog[int(rand() * anzahl) + 1]; while (code in gezogen)
      gezogen[code] = 1
      liste = liste (k ? ", " : "") code
    }
    if (rand() < 0.1) mak = ""
    else if (rand() < 0.01) mak = "10000"
    else {
      stellen = 1 + int(rand() * 4); dekade = int(rand() * 7) - 3
      mantisse = 10 ^ (stellen - 1) + int(rand() * 9 * 10 ^ (stellen - 1))
      nachkomma = stellen - 1 - dekade; if (nachkomma < 0) nachkomma = 0
      mak = sprintf("%." nachkomma "f", mantisse * 10 ^ (dekade - stellen + 1))
      sub(/\./, ",", mak)
    }
    printf "Stoff %d;%d-00-0;%s;%d;%d;%s\n", i, i, mak, int(rand() * 4), int(rand() * 4), liste
  }
}
