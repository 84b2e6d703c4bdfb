;redcode-standard
;name Slow Comb
;author Tessaro
;assert CORESIZE==8000
; B-scanner: looks at every 3rd cell from its end on with JMZ.F; on a find it drops a
; DAT on the cell and the two after it and goes on; when the look comes round to its own
; lines it switches to a gated DAT clear.
        org    scan
gate    dat.f  #0, #12
ptr     dat.f  #0, #12
scan    add.ab #3, ptr
        jmz.f  scan, @ptr
        slt.ab #12, ptr
        jmp.b  clr, $0
        mov.i  dbomb, >ptr
        mov.i  dbomb, >ptr
        mov.i  dbomb, @ptr
        jmp.b  scan, $0
clr     mov.i  dbomb, >gate
        jmp.b  clr, $0
dbomb   dat.f  #0, #0
        end
