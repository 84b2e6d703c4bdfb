;redcode-standard
;name Stone Ring
;author Tessaro
;assert CORESIZE==8000
; stone/imp: splits into a three-point imp ring (2667 cells apart) and a mod-4 DAT
; stone that bombs every 2004 cells (the one class of cells it bombs holds only its spent launcher and its pointer); the stone kills what it hits, the ring holds a tie
; against what the stone cannot catch.
istep   equ    2667
step    equ    2004
        org    start
start   spl.b  s2, $0
        spl.b  s3, $0
        jmp.b  imp+istep, $0
s2      jmp.b  imp, $0
s3      spl.b  loop, $0
        jmp.b  imp+2*istep, $0
loop    add.ab #step, ptr
        mov.i  ptr, @ptr
        jmp.b  loop, $0
ptr     dat.f  #0, #0
imp     mov.i  $0, istep
        end
