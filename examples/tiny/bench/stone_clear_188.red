;redcode-tiny
;name Tiny Stone Clear 188
;author Tessaro
;assert CORESIZE==800
; stone then clear: drops 150 DATs 188 cells apart (never on its own lines), then clears the
; core with DATs from the bomb pointer on, many processes at once; past the pointer the clear
; starts again behind its own lines
step    equ    188
ptr     dat.f  #0, #0
loop    add.ab #step, ptr
        mov.i  dbomb, @ptr
        djn.b  loop, #150
        spl.b  #0, #0
clr     mov.i  dbomb, >ptr
        mov.i  dbomb, >ptr
        jmp.b  clr, $0
dbomb   dat.f  #0, #9
        end loop
