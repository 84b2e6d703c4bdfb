;redcode-tiny
;name Tiny Evolved Paper 258
;author Tessaro
; evolved by Tessaro: warrior Evo 258 of lineage "Paper 180", from a 40-minute run (pre2) of the tiny
; example as it was shipped with the five-warrior bench (hill save 1, threads 1, one core);
; chosen as the best of its lineage in a round robin over every start position among that
; run's last hill and its 25 best-benched species
;assert 1
;evolved with -=< Tessaro >=-
;evolved:23:14:44 12-25-2026
;origin Paper 180
;generation 215
mov.i  * -2 ,$ 769
mov.i  @ 443 ,# 769
mov.a  # 186 ,{ 554
spl    $ 1 ,@ 451
spl.b  $ -2 ,$ 280
spl    @ 0 ,< 206
mov    } -1 ,> -1
mov    { -2 ,{ 1
djn.a  * 341 ,* 291
mov.b  { 646 ,$ 9
end
