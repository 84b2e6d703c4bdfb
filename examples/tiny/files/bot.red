;redcode-tiny
;name bot
;author Tessaro
;assert 1
;origin starting warrior
;generation 0
add.ab #4, $3
mov.i $2, @2
jmp.b $-2, $0
dat.f #0, #0
end
