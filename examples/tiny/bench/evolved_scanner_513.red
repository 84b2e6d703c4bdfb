;redcode-tiny
;name Tiny Evolved Scanner 513
;author Tessaro
; in effect a clear: its JMZ tests itself (an immediate operand), so it falls through at
; once into a two-bomb clear loop (mov @2 / mov @1 / djn.f) fed by the spl at its end
; evolved by Tessaro: warrior Evo 513 of lineage "Scanner 513" (generation 0: made by the
; program's scanner template from random constants and admitted to the hill unchanged),
; from a 40-minute run (pre1) of the tiny example as it was shipped with the five-warrior
; bench (hill save 1, threads 1, one core); chosen for the bench because, added to the
; others, the results of 160 survivors of four other tiny runs against it ranked those
; survivors closest to their judge-set ranking
;assert 1
;evolved with -=< Tessaro >=-
;evolved:23:22:34 12-25-2026
;origin Scanner 513
;generation 0
add.ab # 104 ,$ 1
jmz.f  $ -4 ,# -280
mov.i  @ 2 ,> -7
mov.i  @ 1 ,> -8
djn.f  $ -2 ,{ 2
dat.f  # -5 ,$ 11
jmp.b  # -7 ,$ 12
dat.f  * 273 ,{ 373
spl.b  # 255 ,{ -230
dat.f  $ 0 ,$ 0
end
