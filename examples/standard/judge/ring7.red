;redcode-standard
;name Seven Ring
;author Tessaro
;assert CORESIZE==8000
; imp ring: seven processes 1143 cells apart (7 x 1143 = 8001) each run one MOV.I that
; copies itself 1143 cells on. Three SPL $1 make eight processes in step; each takes the
; next entry of a jump table through the post-incremented pointer, so the points start
; in ring order; the eighth lands on a DAT and ends.
istep   equ    1143
        org    start
start   spl.b  $1, $0
        spl.b  $1, $0
        spl.b  $1, $0
        jmp.a  }vec, $0
vec     dat.f  #tab-vec, #0
tab     jmp.b  imp, $0
        jmp.b  imp+istep, $0
        jmp.b  imp+2*istep, $0
        jmp.b  imp+3*istep, $0
        jmp.b  imp+4*istep, $0
        jmp.b  imp+5*istep, $0
        jmp.b  imp+6*istep, $0
        dat.f  $0, $0
imp     mov.i  $0, istep
        end
