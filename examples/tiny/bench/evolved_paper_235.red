;redcode-tiny
;name Tiny Evolved Paper 235
;author Tessaro
; evolved by Tessaro: warrior Evo 235 of lineage "Paper 3", from a 40-minute run (pre1) of the tiny
; example as it was shipped with the five-warrior bench (hill save 1, threads 1, one core);
; chosen as the best of its lineage in a round robin over every start position among that
; run's last hill and its 25 best-benched species
;assert 1
;evolved with -=< Tessaro >=-
;evolved:23:06:32 12-25-2026
;origin Paper 3
;generation 359
spl    # 207 ,{ 1
mov.i  > -7 ,{ 479
mov.i  > -4 ,} 1
djn.b  < 63 ,< 355
mov    < 97 ,} 648
add.ab { -7 ,@ 101
dat    * 768 ,@ 111
dat    $ 4 ,* 8
djn.f  $ 777 ,} 402
mov.i  $ 5 ,$ 541
end
