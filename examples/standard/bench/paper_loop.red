;redcode-standard
;name Copy Paper
;author Tessaro
;assert CORESIZE==8000
; paper: each copy throws a DAT bomb, copies its 13 lines to a new place with a counted
; loop, starts the copy with SPL and goes again with the next place 3039 cells further,
; so copies spread through the core faster than a bomber can kill them.
step    equ    3039
len     equ    13
        org    go
src     dat.f  #0, #step
go      mov.i  seed, src
        mov.i  bomb, >bp
        mov.ab #len, cnt
copy    mov.i  }src, >src
cnt     djn.b  copy, #0
        sub.ab #len-1, src
        spl.b  @src, $0
        add.ab #step, seed
        jmp.b  go, $0
seed    dat.f  #0, #step
bp      dat.f  #0, #1777
bomb    dat.f  #0, #0
        end
