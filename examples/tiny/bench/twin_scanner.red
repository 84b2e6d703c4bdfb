;redcode-tiny
;name Tiny Twin Scanner
;author Tessaro
;assert CORESIZE==800
; scanner: compares two cells 8 apart, stepping 28 each look; where they differ it bombs
; both with spl 0 stunners, and after its sweep it turns into a DAT clear that laps the core
; from the scan pointer on and, past the pointer, starts again behind its own clear lines
step    equ    28
gap     equ    8
scan    add.f  inc, ptr
ptr     sne.i  gap, 0
        djn.b  scan, #28
        mov.i  stun, @ptr
        mov.i  stun, *ptr
        jmn.b  scan, scan+2
        spl.b  #0, #0
clr     mov.i  dbomb, >ptr
        jmp.b  clr, $0
stun    spl.b  #0, #0
dbomb   dat.f  #0, #11
inc     dat.f  #step, #step
        end
