;redcode
;assert 1
;origin Paper 12
;generation 3
mov.i  $ 5 ,@ -3
spl.b  # 0 ,< 1
jmp $1, $2
dat.f  $ 0 ,$ 0
jmp    } 7 ,{ -2
end
