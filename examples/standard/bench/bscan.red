;redcode-standard
;name Spot Stunner
;author Tessaro
;assert CORESIZE==8000
; B-scanner: looks at every 98th cell (a spread-out order over the core) with JMZ.F and
; drops an SPL #0 bomb on each find and a DAT on the cell after it; when the look pointer
; comes round to its own lines it stops and sweeps the core with a gated DAT clear.
step    equ    98
        org    scan
gate    dat.f  #0, #12
ptr     dat.f  #0, #100
scan    add.ab #step, ptr
        jmz.f  scan, @ptr
        slt.ab #12, ptr
        jmp.b  clr, $0
        mov.i  sbomb, @ptr
        mov.i  dbomb, >ptr
        jmp.b  scan, $0
clr     mov.i  dbomb, >gate
        jmp.b  clr, $0
sbomb   spl.b  #0, #0
dbomb   dat.f  #0, #0
        end
