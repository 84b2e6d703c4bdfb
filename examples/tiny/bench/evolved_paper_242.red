;redcode-tiny
;name Tiny Evolved Paper 242
;author Tessaro
; paper: a spl-fed copy loop (mov > / mov } / djn) and a split into the copy, grown from
; the paper template in 407 generations of mutation
; evolved by Tessaro: warrior Evo 242 of lineage "Paper 3" (generation 407),
; from a 40-minute run (pre1) of the tiny example as it was shipped with the five-warrior
; bench (hill save 1, threads 1, one core); chosen for the bench because, added to the
; others, the results of 160 survivors of four other tiny runs against it ranked those
; survivors closest to their judge-set ranking
;assert 1
;evolved with -=< Tessaro >=-
;evolved:23:07:09 12-25-2026
;origin Paper 3
;generation 407
spl.b  # 195 ,* 3
mov.i  # 696 ,} -10
mov.i  > -4 ,} 1
djn.b  < 470 ,} 67
spl    $ 592 ,# 657
jmz.a  { 7 ,> 773
spl.ab { 225 ,@ 190
jmz.a  # 8 ,> 600
mov    $ 392 ,> 1
spl.f  < -4 ,$ 275
end
