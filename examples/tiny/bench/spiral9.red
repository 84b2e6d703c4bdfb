;redcode-tiny
;name Tiny Spiral 9
;author Tessaro
;assert CORESIZE==800
; nine-point imp spiral: 9 * 89 = 801 = 800 + 1; a spl 0 stream keeps adding processes
; to the spiral, one point further each time
step    equ    89
        spl.b  #0, #0
        add.a  #step, jump
jump    jmp.b  imp-step, $0
imp     mov.i  $0, $step
        end
