;redcode-standard
;name First Sight
;author Tessaro
;assert CORESIZE==8000
; one-shot scanner: looks at every 7th cell with JMZ.F, starting past its own lines; at
; the first non-empty cell it stops looking, covers the 100 cells from 20 before the find
; with SPL #0 to stun what is there, then runs a DAT clear forward from the same place.
; The scan pointer doubles as the clear's gate, so the clear stops on it and never wipes
; the warrior's own lines.
        org    look
ptr     dat.f  #0, #28
look    add.ab #7, ptr
        jmz.f  look, @ptr
found   sub.ab #20, ptr
sclr    mov.i  sbomb, >ptr
        djn.b  sclr, #100
        sub.ab #100, ptr
dclr    mov.i  dbomb, >ptr
        jmp.b  dclr, $0
sbomb   spl.b  #0, #0
dbomb   dat.f  #0, #0
        end
