;redcode-tiny
;name Tiny Scanner
;author Tessaro
;assert CORESIZE==800
; looks at every 9th cell and bombs what it finds there, never its own lines
step    equ    9
ptr     dat.f  #0, #0
scan    add.ab #step, ptr
        jmz.f  scan, @ptr
        slt.ab #7, ptr
        jmp.b  scan, $0
        mov.i  bomb, @ptr
        jmp.b  scan, $0
bomb    dat.f  #0, #0
        org    scan
        end
