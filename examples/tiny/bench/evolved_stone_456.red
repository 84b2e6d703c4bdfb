;redcode-tiny
;name Tiny Evolved Stone 456
;author Tessaro
; stone: a spl-fed ADD/MOV/MOV/DJN bombing loop stepping 53, then a spl-fed two-bomb
; clear loop
; evolved by Tessaro: warrior Evo 456 of lineage "Stone 456" (generation 0: made by the
; program's stone template from random constants and admitted to the hill unchanged),
; from a 40-minute run (pre1) of the tiny example as it was shipped with the five-warrior
; bench (hill save 1, threads 1, one core); chosen for the bench because, added to the
; others, the results of 160 survivors of four other tiny runs against it ranked those
; survivors closest to their judge-set ranking
;assert 1
;evolved with -=< Tessaro >=-
;evolved:23:15:38 12-25-2026
;origin Stone 456
;generation 0
spl.b  # 1 ,$ -353
add.ab # 53 ,$ 1
mov.i  $ 7 ,> -271
mov.i  $ -3 ,@ -1
djn.f  $ -3 ,{ 288
spl.b  # 197 ,< 113
mov.i  $ 2 ,> -7
djn.f  $ -1 ,> -8
dat.f  < -367 ,$ 10
dat.f  $ 0 ,$ 0
end
