;redcode-tiny
;name Tiny Evolved Scanner 13
;author Tessaro
; evolved by Tessaro: warrior Evo 13 of lineage "Scanner 13", from a 40-minute run (pre2) of the tiny
; example as it was shipped with the five-warrior bench (hill save 1, threads 1, one core);
; chosen as the best of its lineage in a round robin over every start position among that
; run's last hill and its 25 best-benched species
;assert 1
;evolved with -=< Tessaro >=-
;evolved:22:58:46 12-25-2026
;origin Scanner 13
;generation 0
add.ab # 9 ,$ 1
jmz.f  $ -1 ,} -381
spl.b  # 184 ,} -270
mov.i  @ 2 ,> -2
mov.i  @ 1 ,> -3
djn.f  $ -2 ,{ 2
dat.f  # -13 ,$ 6
spl.b  # -9 ,$ 7
spl.b  { -167 ,$ -351
dat.f  $ 0 ,$ 0
end
