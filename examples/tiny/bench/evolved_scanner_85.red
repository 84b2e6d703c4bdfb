;redcode-tiny
;name Tiny Evolved Scanner 85
;author Tessaro
; in effect a clear: its JMZ tests itself (an immediate operand), so it falls through at
; once into a spl-fed two-bomb clear loop (mov @2 / mov @1 / djn.f)
; evolved by Tessaro: warrior Evo 85 of lineage "Scanner 85" (generation 0: made by the
; program's scanner template from random constants and admitted to the hill unchanged),
; from a 40-minute run (pre1) of the tiny example as it was shipped with the five-warrior
; bench (hill save 1, threads 1, one core); chosen for the bench because, added to the
; others, the results of 160 survivors of four other tiny runs against it ranked those
; survivors closest to their judge-set ranking
;assert 1
;evolved with -=< Tessaro >=-
;evolved:23:00:19 12-25-2026
;origin Scanner 85
;generation 0
add.ab # -239 ,$ 1
jmz.f  $ -3 ,# -366
spl.b  # 170 ,> 108
mov.i  @ 2 ,> -6
mov.i  @ 1 ,> -7
djn.f  $ -2 ,{ 2
dat.f  # -10 ,$ 10
spl.b  # -6 ,$ 11
dat.f  $ 0 ,$ 0
dat.f  $ 0 ,$ 0
end
