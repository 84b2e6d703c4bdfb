;redcode-tiny
;name Tiny Bombing Silk 169
;author Tessaro
;assert CORESIZE==800
; replicator that bombs: each copy also drops a DAT 97 cells back from it before moving on
step    equ    169
        spl.b  $1, $0
        spl.b  $1, $0
        spl.b  $1, $0
silk    spl.b  @0, >step
        mov.i  }-1, >-1
        mov.i  bomb, >-97
        mov.i  {-3, <1
        jmp.b  @0, >-277
bomb    dat.f  >1, >1
        end
