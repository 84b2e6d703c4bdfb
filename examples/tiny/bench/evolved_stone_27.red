;redcode-tiny
;name Tiny Evolved Stone 27
;author Tessaro
; stone and clear: one process runs a spl-fed bombing loop whose pointers step with
; ADD.F, the other a spl-fed two-bomb clear loop
; evolved by Tessaro: warrior Evo 27 of lineage "Stone 27" (generation 0: made by the
; program's stone template from random constants and admitted to the hill unchanged),
; from a 40-minute run (pre1) of the tiny example as it was shipped with the five-warrior
; bench (hill save 1, threads 1, one core); chosen for the bench because, added to the
; others, the results of 160 survivors of four other tiny runs against it ranked those
; survivors closest to their judge-set ranking
;assert 1
;evolved with -=< Tessaro >=-
;evolved:22:59:04 12-25-2026
;origin Stone 27
;generation 0
spl.b  $ 5 ,{ -271
spl.b  # -93 ,$ 318
mov.i  > -202 ,$ -215
add.f  $ -2 ,$ -1
djn.f  $ -2 ,@ -257
spl.b  # -140 ,} -283
mov.i  $ 2 ,> -5
djn.f  $ -1 ,> -6
dat.f  < 308 ,$ 8
dat.f  $ 0 ,$ 0
end
