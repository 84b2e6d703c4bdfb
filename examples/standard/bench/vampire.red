;redcode-standard
;name Fang Pit
;author Tessaro
;assert CORESIZE==8000
; vampire: throws JMP fangs every 5336 cells (a mod-8 pattern, stopping before the
; fangs reach its own lines); an enemy process that runs into a fang jumps into the pit,
; where SPL #0 and JMP multiply it uselessly. After the throws a forward DAT clear,
; gated in front of the warrior's lines, wipes the core and finally the pit itself.
step    equ    5336
        org    loop
pit     spl.b  #0, #0
        jmp.b  pit, $0
gate    dat.f  #0, #8
loop    add.f  incr, fang
        mov.i  fang, @fang
        djn.b  loop, #990
clr     mov.i  dbomb, >gate
        jmp.b  clr, $0
fang    jmp.a  $-10, $2
incr    dat.f  #-step, #step
dbomb   dat.f  #0, #0
        end
