;redcode-tiny
;name Tiny Evolved Paper 260
;author Tessaro
; paper: a spl-fed copy loop (mov > / mov } / djn) followed by moving lines, grown from
; the paper template in 439 generations of mutation
; evolved by Tessaro: warrior Evo 260 of lineage "Paper 3" (generation 439),
; from a 40-minute run (pre1) of the tiny example as it was shipped with the five-warrior
; bench (hill save 1, threads 1, one core); chosen for the bench because, added to the
; others, the results of 160 survivors of four other tiny runs against it ranked those
; survivors closest to their judge-set ranking
;assert 1
;evolved with -=< Tessaro >=-
;evolved:23:07:52 12-25-2026
;origin Paper 3
;generation 439
spl    # 193 ,# 769
mov.i  # -10 ,{ -10
mov    > -4 ,} 1
djn.b  < 317 ,} 10
jmz.a  } 652 ,@ 685
dat    $ 23 ,} 5
mov.ab # -8 ,$ 5
mov    < -2 ,@ -9
mov.x  # 211 ,$ -8
mov.f  @ 502 ,} 78
end
