;redcode-standard
;name Sweeper
;author Tessaro
;assert CORESIZE==8000
; core clear: a single process sweeps forward, writing SPL #0 and then DAT in one loop
; (the DAT lands 4 cells behind the SPL), so processes caught between the two are stunned
; before the DAT reaches them; both pointers are gated in front of the warrior's lines.
        org    clr
sgate   dat.f  #0, #12
dgate   dat.f  #0, #9
clr     mov.i  sbomb, >sgate
        mov.i  dbomb, >dgate
        jmp.b  clr, $0
sbomb   spl.b  #0, #0
dbomb   dat.f  #0, #0
        end
