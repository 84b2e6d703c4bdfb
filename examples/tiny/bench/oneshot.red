;redcode-tiny
;name Tiny Oneshot
;author Tessaro
;assert CORESIZE==800
; one-shot scanner: looks at every 7th cell until it finds something, then clears the core
; with DATs from that place on, many processes at once; past the pointer the clear starts
; again behind its own lines
step    equ    7
ptr     dat.f  #0, #20
scan    add.ab #step, ptr
        jmz.f  scan, @ptr
        spl.b  #0, #0
clr     mov.i  dbomb, >ptr
        mov.i  dbomb, >ptr
        jmp.b  clr, $0
dbomb   dat.f  #0, #8
        end scan
