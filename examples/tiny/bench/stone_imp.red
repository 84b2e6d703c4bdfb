;redcode-tiny
;name Tiny Stone Imp
;author Tessaro
;assert CORESIZE==800
; stone with an imp: starts a three-point imp spiral, then bombs every 4th cell
step    equ    267
        spl.b  $2, $0
        jmp.b  $4, $0
        spl.b  $2, $0
        jmp.b  imp+step, $0
        jmp.b  imp+2*step, $0
        jmp.b  loop, $0
loop    add.ab #4, bomb
        mov.i  bomb, @bomb
        jmp.b  loop, $0
bomb    dat.f  #0, #0
imp     mov.i  $0, $step
        end
