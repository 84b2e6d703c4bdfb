;redcode-standard
;name Pair Paper
;author Tessaro
;assert CORESIZE==8000
; paper: two processes share one counted copy loop, so each pass moves the ten lines
; twice as fast; every copy goes 2377 cells further on and is started with SPL.
step    equ    2377
len     equ    10
        org    start
start   spl.b  go, $0
src     dat.f  #0, #step
go      mov.i  seed, src
        mov.ab #len, cnt
copy    mov.i  }src, >src
cnt     djn.b  copy, #0
        sub.ab #len-1, src
        spl.b  @src, $0
        add.ab #step, seed
        jmp.b  go, $0
seed    dat.f  #0, #step
        end
