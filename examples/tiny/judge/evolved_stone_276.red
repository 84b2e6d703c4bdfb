;redcode-tiny
;name Tiny Evolved Stone 276
;author Tessaro
; evolved by Tessaro: warrior Evo 276 of lineage "Stone 276", from a 40-minute run (pre2) of the tiny
; example as it was shipped with the five-warrior bench (hill save 1, threads 1, one core);
; chosen as the best of its lineage in a round robin over every start position among that
; run's last hill and its 25 best-benched species
;assert 1
;evolved with -=< Tessaro >=-
;evolved:23:19:03 12-25-2026
;origin Stone 276
;generation 0
spl.b  $ 5 ,> 43
spl.b  # 391 ,# 306
mov.i  > -73 ,$ 102
add.f  $ -2 ,$ -1
djn.f  $ -2 ,@ -190
spl.b  # 270 ,} -125
mov.i  $ 2 ,> -6
djn.f  $ -1 ,> -7
dat.f  < 274 ,$ 9
dat.f  $ 0 ,$ 0
end
