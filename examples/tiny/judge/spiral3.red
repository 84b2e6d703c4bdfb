;redcode-tiny
;name Tiny Spiral 3
;author Tessaro
;assert CORESIZE==800
; three-point imp spiral: 3 * 267 = 801, so three imps 267 apart step round the core as one;
; the launch orders the three processes so that each imp finds its copy ready
step    equ    267
        spl.b  $2, $0
        jmp.b  $4, $0
        spl.b  $2, $0
        jmp.b  imp+step, $0
        jmp.b  imp+2*step, $0
        jmp.b  imp, $0
imp     mov.i  $0, $step
        end
