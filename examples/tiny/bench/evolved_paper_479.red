;redcode-tiny
;name Tiny Evolved Paper 479
;author Tessaro
; paper: a silk-style replicator (spl @0 / mov } / mov }) in front of a spl-fed bombing
; loop
; evolved by Tessaro: warrior Evo 479 of lineage "Paper 479" (generation 0: made by the
; program's paper template from random constants and admitted to the hill unchanged),
; from a 40-minute run (pre1) of the tiny example as it was shipped with the five-warrior
; bench (hill save 1, threads 1, one core); chosen for the bench because, added to the
; others, the results of 160 survivors of four other tiny runs against it ranked those
; survivors closest to their judge-set ranking
;assert 1
;evolved with -=< Tessaro >=-
;evolved:23:19:13 12-25-2026
;origin Paper 479
;generation 0
spl.b  $ 1 ,} -212
mov.i  $ -1 ,# -89
spl.b  @ 0 ,* -247
mov.i  } -1 ,> -1
mov.i  } -2 ,> -2
spl.b  # -202 ,} 327
mov.i  { -365 ,$ 78
add.f  $ -2 ,$ -1
djn.f  $ -2 ,{ -17
dat.f  $ 0 ,$ 0
end
