;redcode-standard
;name Three Ring
;author Tessaro
;assert CORESIZE==8000
; imp ring: three processes a third of the core apart (3 x 2667 = 8001) run one MOV.I
; that copies itself 2667 cells on, so the ring crawls forward and each point rebuilds
; the next; started by a small SPL/JMP launcher that puts the points in order.
istep   equ    2667
        org    start
start   spl.b  s2, $0
        spl.b  s3, $0
        jmp.b  imp+istep, $0
s2      jmp.b  imp, $0
s3      jmp.b  imp+2*istep, $0
imp     mov.i  $0, istep
        end
