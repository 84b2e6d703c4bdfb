;redcode-tiny
;name Tiny Evolved Scanner 69
;author Tessaro
; evolved by Tessaro: warrior Evo 69 of lineage "Scanner 69", from a 40-minute run (pre2) of the tiny
; example as it was shipped with the five-warrior bench (hill save 1, threads 1, one core);
; chosen as the best of its lineage in a round robin over every start position among that
; run's last hill and its 25 best-benched species
;assert 1
;evolved with -=< Tessaro >=-
;evolved:22:59:27 12-25-2026
;origin Scanner 69
;generation 0
add.ab # 247 ,$ 1
jmz.f  $ -1 ,$ 53
spl.b  # -336 ,< -279
mov.i  @ 2 ,> -7
mov.i  @ 1 ,> -8
djn.f  $ -2 ,{ 2
dat.f  # -12 ,$ 11
spl.b  # -11 ,$ 12
dat.f  $ 0 ,$ 0
dat.f  $ 0 ,$ 0
end
