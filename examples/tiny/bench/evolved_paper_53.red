;redcode-tiny
;name Tiny Evolved Paper 53
;author Tessaro
; evolved by Tessaro: warrior Evo 53 of lineage "Paper 53", from a 40-minute run (pre1) of the tiny
; example as it was shipped with the five-warrior bench (hill save 1, threads 1, one core);
; chosen as the best of its lineage in a round robin over every start position among that
; run's last hill and its 25 best-benched species
;assert 1
;evolved with -=< Tessaro >=-
;evolved:22:59:33 12-25-2026
;origin Paper 53
;generation 0
mov.i  $ -1 ,# 75
mov.i  $ -1 ,# -126
spl.b  $ 2 ,> -197
mov.i  { -2 ,{ 1
spl.b  $ -166 ,$ 13
spl.b  @ 0 ,# 40
mov.i  } -1 ,> -1
djn.b  $ -1 ,< -166
dat.f  $ 0 ,$ 0
dat.f  $ 0 ,$ 0
end
