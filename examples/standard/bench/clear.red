;redcode-standard
;name Standard Clear
;author Tessaro
;assert CORESIZE==8000
; wipes the core cell by cell behind its own lines and starts again at the end
gate    dat.f  #0, #6
loop    mov.i  bomb, >gate
        jmn.b  loop, gate
        mov.ab #6, gate
        jmp.b  loop, $0
bomb    dat.f  #0, #0
        org    loop
        end
