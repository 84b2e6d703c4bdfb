;redcode-tiny
;name Tiny Stone
;author Tessaro
;assert CORESIZE==800
; drops a DAT bomb every 196 cells, stepping over its own lines
step    equ    196
loop    add.ab #step, ptr
        mov.i  bomb, @ptr
        jmp.b  loop, $0
ptr     dat.f  #0, #0
bomb    dat.f  #0, #0
        end
