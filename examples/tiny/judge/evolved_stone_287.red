;redcode-tiny
;name Tiny Evolved Stone 287
;author Tessaro
; evolved by Tessaro: warrior Evo 287 of lineage "Stone 282", from a 40-minute run (pre2) of the tiny
; example as it was shipped with the five-warrior bench (hill save 1, threads 1, one core);
; chosen as the best of its lineage in a round robin over every start position among that
; run's last hill and its 25 best-benched species
;assert 1
;evolved with -=< Tessaro >=-
;evolved:23:21:27 12-25-2026
;origin Stone 282
;generation 14
spl.b  $ 5 ,@ 6
djn.b  > -15 ,$ 1
spl    $ 392 ,> 306
add.ab @ -9 ,$ 6
djn.f  $ -9 ,@ 390
spl.b  # -319 ,@ 37
mov.i  $ 2 ,> -2
djn.f  $ -1 ,> -3
dat.f  < 185 ,> 5
djn.f  $ 0 ,$ 2
end
