;redcode-tiny
;name Tiny Evolved Scanner 312
;author Tessaro
; evolved by Tessaro: warrior Evo 312 of lineage "Scanner 312", from a 40-minute run (pre2) of the tiny
; example as it was shipped with the five-warrior bench (hill save 1, threads 1, one core);
; chosen as the best of its lineage in a round robin over every start position among that
; run's last hill and its 25 best-benched species
;assert 1
;evolved with -=< Tessaro >=-
;evolved:23:24:29 12-25-2026
;origin Scanner 312
;generation 0
add.ab # -308 ,$ 1
jmz.f  $ -3 ,# 117
spl.b  # 264 ,} -117
mov.i  @ 2 ,> -4
mov.i  @ 1 ,> -5
djn.f  $ -2 ,{ 2
dat.f  # -6 ,$ 8
spl.b  # -5 ,$ 9
dat.f  $ 0 ,$ 0
dat.f  $ 0 ,$ 0
end
