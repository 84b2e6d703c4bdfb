;redcode-standard
;name Quick Look Paper
;author Tessaro
;assert CORESIZE==8000
; quick-scan into paper: first checks eight fixed spots spread over the core in pairs
; with SNE; on a find it drops SPL and DAT bombs there. Whether or not it found
; something, it then becomes a counted-loop paper that copies itself 3013 cells on.
step    equ    3013
len     equ    10
        org    q1
q1      sne.i  $1000, $5000
        jmp.b  q2, $0
        mov.i  qs, @q1
        mov.i  qs, *q1
q2      sne.i  $2000, $6000
        jmp.b  q3, $0
        mov.i  qs, @q2
        mov.i  qs, *q2
q3      sne.i  $3000, $7000
        jmp.b  q4, $0
        mov.i  qs, @q3
        mov.i  qs, *q3
q4      sne.i  $3500, $7500
        jmp.b  go, $0
        mov.i  qs, @q4
        mov.i  qs, *q4
        jmp.b  go, $0
qs      spl.b  #0, #0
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
