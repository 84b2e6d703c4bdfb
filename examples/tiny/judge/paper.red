;redcode-tiny
;name Tiny Paper
;author Tessaro
;assert CORESIZE==800
; copies its nine lines 301 cells on, starts the copy and carries on
step    equ    301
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
