;redcode-standard
;name Silk Ring
;author Tessaro
;assert CORESIZE==8000
; paper/imp: starts a three-point imp ring (2667 cells apart, 3 x 2667 = 8001), then
; eight processes run a two-stage silk-style paper (SPL to the new place, MOV.I one line
; per process; copies 4110 and 1337 cells away), each copy a fresh paper without the ring.
istep   equ    2667
        org    start
start   spl.b  s2, $0
        spl.b  s3, $0
        jmp.b  imp+istep, $0
s2      jmp.b  imp, $0
s3      spl.b  paper, $0
        jmp.b  imp+2*istep, $0
imp     mov.i  $0, istep
paper   spl.b  $1, $0
        spl.b  $1, $0
        spl.b  $1, $0
s4      spl.b  @0, >4110
        mov.i  }s4, >s4
s5      spl.b  @0, >1337
        mov.i  }s5, >s5
        mov.i  bomb, >2222
bomb    dat.f  >1, >1
        end
