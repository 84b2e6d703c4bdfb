;redcode-standard
;name Twin Looker
;author Tessaro
;assert CORESIZE==8000
; CMP-style scanner: SNE compares two cells half a core apart and moves both 8 cells per
; look; where they differ it drops an SPL #0 bomb on each to stun what is there. After
; one pass over the core (498 looks) it turns into a forward DAT clear, gated in front of
; its lines, that kills the stunned processes.
step    equ    8
        org    loop
gate    dat.f  #0, #13
loop    add.f  incr, sc
sc      sne.i  $4, $4004
cnt     djn.b  loop, #498
hit     jmz.b  clr, cnt
        mov.i  sbomb, @sc
        mov.i  sbomb, *sc
        djn.b  loop, cnt
clr     mov.i  dbomb, >gate
        jmp.b  clr, $0
incr    dat.f  #step, #step
sbomb   spl.b  #0, #0
dbomb   dat.f  #0, #0
        end
