;redcode-standard
;name Far Pair
;author Tessaro
;assert CORESIZE==8000
; SEQ scanner: compares cells 3000 apart, moving both 6 cells per look; at a difference
; it drops a DAT on each of the two cells; after one pass (665 looks) it starts a gated
; SPL-then-DAT clear: SPL over the core first, then DAT behind it.
step    equ    6
        org    loop
gate    dat.f  #0, #17
loop    add.f  incr, sc
sc      seq.i  $5, $3005
        jmp.b  hit, $0
cnt     djn.b  loop, #665
        jmp.b  clr, $0
hit     mov.i  dbomb, @sc
        mov.i  dbomb, *sc
        djn.b  loop, cnt
clr     spl.b  dclr, $0
sclr    mov.i  sbomb, >gate
        djn.b  sclr, #7000
dclr    mov.i  dbomb, >gate
        jmp.b  dclr, $0
incr    dat.f  #step, #step
sbomb   spl.b  #0, #0
dbomb   dat.f  #0, #0
        end
