;redcode-tiny
;name Tiny Evolved Scanner 508
;author Tessaro
; scanner: a SUB.X/MOV/JMZ look loop that moves and tests cells far off, then a spl-fed
; two-bomb clear loop (mov @2 / mov @1 / djn.f)
; evolved by Tessaro: warrior Evo 508 of lineage "Scanner 508" (generation 0: made by the
; program's scanner template from random constants and admitted to the hill unchanged),
; from a 40-minute run (pre1) of the tiny example as it was shipped with the five-warrior
; bench (hill save 1, threads 1, one core); chosen for the bench because, added to the
; others, the results of 160 survivors of four other tiny runs against it ranked those
; survivors closest to their judge-set ranking
;assert 1
;evolved with -=< Tessaro >=-
;evolved:23:22:19 12-25-2026
;origin Scanner 508
;generation 0
sub.x  $ 5 ,$ 1
mov.i  } -237 ,$ -131
jmz.f  $ -2 ,{ -1
spl.b  # -24 ,} -382
mov.i  @ 2 ,> -5
mov.i  @ 1 ,> -6
djn.f  $ -2 ,{ 2
dat.f  # -6 ,$ 9
jmp.b  # -13 ,$ 10
dat.f  $ 0 ,$ 0
end
