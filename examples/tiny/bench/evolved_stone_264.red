;redcode-tiny
;name Tiny Evolved Stone 264
;author Tessaro
; stone and clear: one process runs a MOV/SPL/ADD/DJN bombing loop stepping -278, the
; other a spl-fed two-bomb clear loop
; evolved by Tessaro: warrior Evo 264 of lineage "Stone 264" (generation 0: made by the
; program's stone template from random constants and admitted to the hill unchanged),
; from a 40-minute run (pre1) of the tiny example as it was shipped with the five-warrior
; bench (hill save 1, threads 1, one core); chosen for the bench because, added to the
; others, the results of 160 survivors of four other tiny runs against it ranked those
; survivors closest to their judge-set ranking
;assert 1
;evolved with -=< Tessaro >=-
;evolved:23:08:10 12-25-2026
;origin Stone 264
;generation 0
spl.b  $ 5 ,< -92
mov.i  $ -18 ,{ 1
spl.b  $ -1 ,* -330
add.ab # -278 ,$ -1
djn.b  $ -2 ,# -239
spl.b  # 122 ,{ 374
mov.i  $ 2 ,> -6
djn.f  $ -1 ,> -7
dat.f  < 341 ,$ 9
dat.f  $ 0 ,$ 0
end
