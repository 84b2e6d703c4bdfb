;redcode-tiny
;name Tiny Evolved Scanner 290
;author Tessaro
; evolved by Tessaro: warrior Evo 290 of lineage "Scanner 290", from a 40-minute run (pre2) of the tiny
; example as it was shipped with the five-warrior bench (hill save 1, threads 1, one core);
; chosen as the best of its lineage in a round robin over every start position among that
; run's last hill and its 25 best-benched species
;assert 1
;evolved with -=< Tessaro >=-
;evolved:23:21:36 12-25-2026
;origin Scanner 290
;generation 0
add.ab # 388 ,$ 1
jmz.f  $ -1 ,{ 247
spl.b  # 71 ,< 189
mov.i  @ 2 ,> -5
mov.i  @ 1 ,> -6
djn.f  $ -2 ,{ 2
dat.f  # -8 ,$ 9
spl.b  # -8 ,$ 10
dat.f  $ 0 ,$ 0
dat.f  $ 0 ,$ 0
end
