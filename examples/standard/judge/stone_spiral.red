;redcode-standard
;name Stone Spiral
;author Tessaro
;assert CORESIZE==8000
; stone/imp: a doubled three-point imp spiral (two processes per point, 2667 cells apart)
; beside a mod-5 stone that drops DAT bombs every 3365 cells; the bombed class holds only
; the spent launcher and the stone's pointer.
istep   equ    2667
step    equ    3365
        org    start
start   spl.b  loop, $0
        spl.b  $1, $0
        spl.b  s2, $0
        spl.b  s3, $0
        jmp.b  imp+istep, $0
s2      jmp.b  imp, $0
s3      jmp.b  imp+2*istep, $0
loop    add.ab #step, ptr
        mov.i  ptr, @ptr
        jmp.b  loop, $0
ptr     dat.f  #0, #0
imp     mov.i  $0, istep
        end
