;redcode-tiny
;name Tiny Spl Stone
;author Tessaro
;assert CORESIZE==800
; stone: a spl 0 keeps many processes bombing; the bomb pointer walks by a mod-4 step
step    equ    364
        spl.b  #0, #0
loop    mov.i  bomb, @ptr
        add.ab #step, ptr
        djn.f  loop, <-10
ptr     dat.f  #0, #step
bomb    dat.f  #0, #0
        end
