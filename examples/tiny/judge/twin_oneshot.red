;redcode-tiny
;name Tiny Twin Oneshot
;author Tessaro
;assert CORESIZE==800
; one-shot scanner: compares two cells 10 apart, stepping 16 each look, until they differ; then
; clears the core with DATs from there on, many processes at once; past the pointer the clear
; starts again behind its own lines
step    equ    16
gap     equ    10
scan    add.f  inc, ptr
ptr     seq.i  gap, 0
        jmp.b  found, $0
        jmp.b  scan, $0
found   spl.b  #0, #0
clr     mov.i  dbomb, >ptr
        mov.i  dbomb, >ptr
        jmp.b  clr, $0
dbomb   dat.f  #0, #10
inc     dat.f  #step, #step
        end scan
