;redcode-standard
;name Standard Stone
;author Tessaro
;assert CORESIZE==8000
; drops a DAT bomb every 3044 cells, stepping over its own lines
step    equ    3044
loop    add.ab #step, ptr
        mov.i  bomb, @ptr
        jmp.b  loop, $0
ptr     dat.f  #0, #0
bomb    dat.f  #0, #0
        end
