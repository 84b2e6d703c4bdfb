;redcode-tiny
;name Tiny Evolved Stone 395
;author Tessaro
; evolved by Tessaro: warrior Evo 395 of lineage "Stone 395", from a 40-minute run (pre1) of the tiny
; example as it was shipped with the five-warrior bench (hill save 1, threads 1, one core);
; chosen as the best of its lineage in a round robin over every start position among that
; run's last hill and its 25 best-benched species; kept when the bench was revised because,
; added to the others, the results of 160 survivors of four other tiny runs against it ranked
; those survivors closest to their judge-set ranking
;assert 1
;evolved with -=< Tessaro >=-
;evolved:23:11:45 12-25-2026
;origin Stone 395
;generation 0
spl.b  # 1 ,$ -313
add.ab # 252 ,$ 1
mov.i  $ 5 ,> -278
mov.i  $ -3 ,@ -1
djn.f  $ -3 ,< 355
mov.i  $ 2 ,> -1
djn.f  $ -1 ,> -2
dat.f  < -379 ,$ 4
dat.f  $ 0 ,$ 0
dat.f  $ 0 ,$ 0
end
