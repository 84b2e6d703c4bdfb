;redcode-tiny
;name Tiny Evolved Scanner 109
;author Tessaro
; scanner: an ADD/JMZ look loop stepping -44 that, on finding something, falls into a
; spl-fed two-bomb clear loop (mov @2 / mov @1 / djn.f)
; evolved by Tessaro: warrior Evo 109 of lineage "Scanner 109" (generation 0: made by the
; program's scanner template from random constants and admitted to the hill unchanged),
; from a 40-minute run (pre1) of the tiny example as it was shipped with the five-warrior
; bench (hill save 1, threads 1, one core); chosen for the bench because, added to the
; others, the results of 160 survivors of four other tiny runs against it ranked those
; survivors closest to their judge-set ranking
;assert 1
;evolved with -=< Tessaro >=-
;evolved:23:00:50 12-25-2026
;origin Scanner 109
;generation 0
mov.i  { 20 ,{ 336
add.ab # -44 ,$ 1
jmz.f  $ -1 ,$ -397
spl.b  # 96 ,$ 271
mov.i  @ 2 ,> -5
mov.i  @ 1 ,> -6
djn.f  $ -2 ,{ 2
dat.f  # -9 ,$ 9
spl.b  # -13 ,$ 10
dat.f  $ 0 ,$ 0
end
