;redcode-standard
;name Double Spiral
;author Tessaro
;assert CORESIZE==8000
; imp spiral: splits once, and both processes run the same three-point launcher side by
; side, so every point of the 2667-cell ring (3 x 2667 = 8001) is run by two processes
; one after the other; one bomb no longer stops the spiral.
istep   equ    2667
        org    start
start   spl.b  $1, $0
        spl.b  s2, $0
        spl.b  s3, $0
        jmp.b  imp+istep, $0
s2      jmp.b  imp, $0
s3      jmp.b  imp+2*istep, $0
imp     mov.i  $0, istep
        end
