;redcode-tiny
;name Tiny Evolved Paper 548
;author Tessaro
; evolved by Tessaro: warrior Evo 548 of lineage "Paper 431", from a 40-minute run (pre1) of the tiny
; example as it was shipped with the five-warrior bench (hill save 1, threads 1, one core);
; chosen as the best of its lineage in a round robin over every start position among that
; run's last hill and its 25 best-benched species
;assert 1
;evolved with -=< Tessaro >=-
;evolved:23:24:29 12-25-2026
;origin Paper 431
;generation 409
mov    # 20 ,@ 6
mov    < -1 ,< 3
jmn    $ -1 ,$ -2
spl    @ -3 ,$ 685
jmz    @ 0 ,$ 632
mov    $ 9 ,* -8
add.f  * 6 ,< 582
add.f  # -6 ,{ -3
mov.b  $ 5 ,@ 5
djn.b  $ 7 ,$ 2
end
