;redcode-tiny
;name Tiny Evolved Stone 564
;author Tessaro
; evolved by Tessaro: warrior Evo 564 of lineage "Stone 564", from a 40-minute run (pre1) of the tiny
; example as it was shipped with the five-warrior bench (hill save 1, threads 1, one core);
; chosen as the best of its lineage in a round robin over every start position among that
; run's last hill and its 25 best-benched species
;assert 1
;evolved with -=< Tessaro >=-
;evolved:23:25:14 12-25-2026
;origin Stone 564
;generation 0
spl.b  # 1 ,$ 9
add.ab # -264 ,$ 1
mov.i  $ 4 ,> 18
mov.i  $ -3 ,@ -1
djn.b  $ -3 ,# 104
mov.i  $ 2 ,> -3
djn.f  $ -1 ,> -4
dat.f  < -92 ,$ 6
dat.f  $ 0 ,$ 0
dat.f  $ 0 ,$ 0
end
