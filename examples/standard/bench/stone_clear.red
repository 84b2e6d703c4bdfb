;redcode-standard
;name Quarter Stone
;author Tessaro
;assert CORESIZE==8000
; stone: drops DAT bombs every 4572 cells (a mod-4 pattern) for almost a whole pass (it stops before the bombs reach its own lines), then turns
; into a forward DAT core clear held by a gate in front of its own lines so it never
; wipes itself.
step    equ    4572
        org    loop
ptr     dat.f  #0, #7
gate    dat.f  #0, #7
loop    add.ab #step, ptr
        mov.i  bomb, @ptr
        djn.b  loop, #1990
clr     mov.i  bomb, >gate
        jmp.b  clr, $0
bomb    dat.f  #0, #0
        end
