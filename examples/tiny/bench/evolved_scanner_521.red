;redcode-tiny
;name Tiny Evolved Scanner 521
;author Tessaro
; evolved by Tessaro: warrior Evo 521 of lineage "Scanner 521", from a 40-minute run (pre1) of the tiny
; example as it was shipped with the five-warrior bench (hill save 1, threads 1, one core);
; chosen as the best of its lineage in a round robin over every start position among that
; run's last hill and its 25 best-benched species
;assert 1
;evolved with -=< Tessaro >=-
;evolved:23:23:04 12-25-2026
;origin Scanner 521
;generation 0
add.ab # -44 ,$ 1
jmz.f  $ -1 ,{ -263
spl.b  # -2 ,@ -275
mov.i  @ 2 ,> -7
mov.i  @ 1 ,> -8
djn.f  $ -2 ,{ 2
dat.f  # -11 ,$ 11
spl.b  # -11 ,$ 12
dat.f  $ 0 ,$ 0
dat.f  $ 0 ,$ 0
end
