;redcode-tiny
;name Tiny Evolved Scanner 104
;author Tessaro
; a spl-launched mix of moving, bombing (mov @1, >-8) and DJN lines, grown from the
; scanner template in 30 generations of mutation
; evolved by Tessaro: warrior Evo 104 of lineage "Scanner 85" (generation 30),
; from a 40-minute run (pre1) of the tiny example as it was shipped with the five-warrior
; bench (hill save 1, threads 1, one core); chosen for the bench because, added to the
; others, the results of 160 survivors of four other tiny runs against it ranked those
; survivors closest to their judge-set ranking
;assert 1
;evolved with -=< Tessaro >=-
;evolved:23:00:45 12-25-2026
;origin Scanner 85
;generation 30
spl.b  $ -8 ,* 489
add.ab # 3 ,> 1
mov    * 655 ,} 651
spl    { 338 ,@ 3
mov.b  @ 1 ,$ -4
spl.ab # -5 ,$ 696
mov.i  @ 1 ,> -8
djn.f  $ -1 ,{ 2
dat.f  $ -2 ,* 11
jmp.b  # 585 ,# 185
end
