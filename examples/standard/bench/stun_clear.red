;redcode-standard
;name Stun Five
;author Tessaro
;assert CORESIZE==8000
; bomber: drops SPL #0 bombs every 5335 cells (a mod-5 pattern, stopping before the bombs reach its own lines) that tie the enemy's
; processes up in splitting, then wipes the core with a forward DAT clear that kills the
; stunned processes; the clear's gate sits in front of its own lines.
step    equ    5335
        org    loop
ptr     dat.f  #0, #7
gate    dat.f  #0, #8
loop    add.ab #step, ptr
        mov.i  sbomb, @ptr
        djn.b  loop, #1595
clr     mov.i  dbomb, >gate
        jmp.b  clr, $0
sbomb   spl.b  #0, #0
dbomb   dat.f  #0, #0
        end
