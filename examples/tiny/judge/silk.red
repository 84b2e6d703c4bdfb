;redcode-tiny
;name Tiny Silk
;author Tessaro
;assert CORESIZE==800
; replicator: eight processes copy the paper 331 cells on, start it there and go on copying
step    equ    331
        spl.b  $1, $0
        spl.b  $1, $0
        spl.b  $1, $0
silk    spl.b  @0, >step
        mov.i  }-1, >-1
        jmp.b  silk, $0
        end
