;redcode-tiny
;name Tiny Evolved Paper 405
;author Tessaro
; evolved by Tessaro: warrior Evo 405 of lineage "Paper 344", from a 40-minute run (pre1) of the tiny
; example as it was shipped with the five-warrior bench (hill save 1, threads 1, one core);
; chosen as the best of its lineage in a round robin over every start position among that
; run's last hill and its 25 best-benched species
;assert 1
;evolved with -=< Tessaro >=-
;evolved:23:12:13 12-25-2026
;origin Paper 344
;generation 86
add.ab $ 7 ,$ -2
jmz    $ 2 ,$ -8
mov    > 3 ,} 299
spl    { 0 ,$ 13
spl.x  $ 173 ,> -5
spl    < 456 ,$ -1
spl    @ -1 ,> 146
mov.i  } -1 ,> -1
djn.x  $ -1 ,{ -5
seq    > 101 ,} 2
end
