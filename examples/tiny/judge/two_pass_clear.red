;redcode-tiny
;name Tiny Two-Pass Clear
;author Tessaro
;assert CORESIZE==800
; two-pass clear: the first sweep over every cell but its own lines lays spl 0 stunners,
; the sweeps after it lay DATs that end the stunned processes
gate    dat.f  #0, #8
loop    mov.i  bomb, >gate
        jmn.b  loop, gate
        mov.ab #8, gate
        mov.i  dbomb, bomb
        jmp.b  loop, $0
bomb    spl.b  #0, #0
dbomb   dat.f  #0, #0
        end loop
