;redcode-standard
;name Twin Drop
;author Tessaro
;assert CORESIZE==8000
; stone: drops an SPL #0 bomb and a DAT bomb on the cell after it in each loop, moving
; 5335 cells (a mod-5 pattern), so the SPL stuns a process and the DAT beside it often
; kills it; after 1590 loops, before the bombs would reach its own lines, it turns into a
; gated forward DAT clear.
step    equ    5335
        org    loop
gate    dat.f  #0, #9
loop    add.f  incr, ptr
        mov.i  sbomb, @ptr
        mov.i  dbomb, *ptr
        djn.b  loop, #1590
clr     mov.i  dbomb, >gate
        jmp.b  clr, $0
ptr     dat.f  #2, #1
sbomb   spl.b  #0, #0
dbomb   dat.f  #0, #0
incr    dat.f  #step, #step
        end
