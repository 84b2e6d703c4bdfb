;redcode-tiny
;name Tiny Bomber
;author Tessaro
;assert CORESIZE==800
; the plainest stone: three lines that drop a DAT every 164th cell (a step of 4 * 41: the bombs
; fall on every fourth cell, and the 200th lands on the bomb line itself, changing nothing), forever
step    equ    164
loop    add.ab #step, bomb
        mov.i  bomb, @bomb
        jmp.b  loop, $0
bomb    dat.f  #0, #0
        end
