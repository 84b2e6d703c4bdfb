;redcode-tiny
;name Tiny Vampire
;author Tessaro
;assert CORESIZE==800
; vampire: drops JMP fangs 177 cells apart that send the processes hitting them into a spl 0
; pit, where they only multiply; after 100 fangs it closes the pit and clears the core
step    equ    177
gate    dat.f  #0, #13
fang    jmp.b  pit, $0
loop    add.f  inc, fang
        mov.i  fang, @fang
        djn.b  loop, #100
        mov.i  dbomb, pit
cl      mov.i  dbomb, >gate
        jmn.b  cl, gate
        mov.ab #13, gate
        jmp.b  cl, $0
dbomb   dat.f  #0, #0
inc     dat.f  #-step, #step
pit     spl.b  #0, #0
        end loop
