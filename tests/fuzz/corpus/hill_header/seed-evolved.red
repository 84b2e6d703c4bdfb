;redcode-nano
;name Evo 12
;author Tessaro
;origin Paper 12
;generation 3
;benchscore 123.45 (nano)
;assert 1
mov.i  $ 0 ,$ 1
end
