;redcode-tiny
;name Tiny Spiral 7
;author Tessaro
;assert CORESIZE==800
; seven-point imp spiral: 7 * 343 = 2401 = 3 * 800 + 1; a spl 0 stream keeps adding processes
; to the spiral, one point further each time
step    equ    343
        spl.b  #0, #0
        add.a  #step, jump
jump    jmp.b  imp-step, $0
imp     mov.i  $0, $step
        end
