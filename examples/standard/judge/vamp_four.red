;redcode-standard
;name Four Fangs
;author Tessaro
;assert CORESIZE==8000
; vampire: throws JMP fangs every 4572 cells (a mod-4 pattern, stopping before the fangs
; reach its own lines); a caught process jumps into a pit of SPL #0 that keeps it
; splitting; after the throws a gated forward DAT clear sweeps the core and the pit.
step    equ    4572
        org    loop
pit     spl.b  #0, #0
        spl.b  #0, #0
gate    dat.f  #0, #8
loop    add.f  incr, fang
        mov.i  fang, @fang
        djn.b  loop, #1980
clr     mov.i  dbomb, >gate
        jmp.b  clr, $0
fang    jmp.a  $-10, $2
incr    dat.f  #-step, #step
dbomb   dat.f  #0, #0
        end
