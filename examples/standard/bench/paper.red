;redcode-standard
;name Standard Paper
;author Tessaro
;assert CORESIZE==8000
; copies its nine lines 3001 cells on, starts the copy and carries on
step    equ    3001
len     equ    9
        org    go
p       dat.f  $0, $step
go      mov.i  seed, p
        mov.ab #len, c
l       mov.i  }p, >p
c       djn.b  l, #0
        spl.b  $(step-4), $0
        add.ab #step, seed
        jmp.b  go, $0
seed    dat.f  $0, $step
        end
