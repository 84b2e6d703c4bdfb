;redcode-standard
;name Paper Ring
;author Tessaro
;assert CORESIZE==8000
; paper/imp: first launches a three-point imp ring (three processes 2667 cells apart,
; 3 x 2667 = 8001), then turns into a counted-loop paper that copies its 11 paper lines
; to a new place 2931 cells further each time and starts the copy; the ring holds ties
; against what the papers cannot kill.
istep   equ    2667
step    equ    2931
len     equ    11
        org    start
start   spl.b  s2, $0
        spl.b  s3, $0
        jmp.b  imp+istep, $0
s2      jmp.b  imp, $0
s3      spl.b  go, $0
        jmp.b  imp+2*istep, $0
imp     mov.i  $0, istep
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
