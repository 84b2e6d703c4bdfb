;redcode-tiny
;name Tiny Paper Imp
;author Tessaro
;assert CORESIZE==800
; paper and imp: one process starts a three-point imp spiral (3 * 267 = 801), the other
; grows into four processes of a bombing replicator that copies itself 192 cells on
step    equ    192
istep   equ    267
        spl.b  imps, $0
        spl.b  $1, $0
        spl.b  $1, $0
silk    spl.b  @0, >step
        mov.i  }-1, >-1
        mov.i  bomb, >-97
        mov.i  {-3, <1
        jmp.b  @0, >-277
bomb    dat.f  >1, >1
imps    spl.b  $2, $0
        jmp.b  $4, $0
        spl.b  $2, $0
        jmp.b  imp+istep, $0
        jmp.b  imp+2*istep, $0
        jmp.b  imp, $0
imp     mov.i  $0, $istep
        end
