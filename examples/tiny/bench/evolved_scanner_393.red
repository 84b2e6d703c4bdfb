;redcode-tiny
;name Tiny Evolved Scanner 393
;author Tessaro
; in effect a clear: its JMZ tests itself (an immediate operand), so it falls through at
; once into a spl-fed two-bomb clear loop (mov @2 / mov @1 / djn.f)
; evolved by Tessaro: warrior Evo 393 of lineage "Scanner 393" (generation 0: made by the
; program's scanner template from random constants and admitted to the hill unchanged),
; from a 40-minute run (pre1) of the tiny example as it was shipped with the five-warrior
; bench (hill save 1, threads 1, one core); chosen for the bench because, added to the
; others, the results of 160 survivors of four other tiny runs against it ranked those
; survivors closest to their judge-set ranking
;assert 1
;evolved with -=< Tessaro >=-
;evolved:23:11:40 12-25-2026
;origin Scanner 393
;generation 0
add.ab # -341 ,$ 1
jmz.f  $ -3 ,# -8
spl.b  # 300 ,* -126
mov.i  @ 2 ,> -7
mov.i  @ 1 ,> -8
djn.f  $ -2 ,{ 2
dat.f  # -7 ,$ 11
jmp.b  # -14 ,$ 12
spl.b  { 272 ,* -215
dat.f  $ 0 ,$ 0
end
