;redcode-nano
;name Scan Clear
;author Tessaro
;assert CORESIZE==80
; looks every 9 cells for a non-empty one and bombs it
        add.ab #9, $3
        jmz.f  $-1, @2
        mov.i  $2, @1
        jmp.b  $-3, #0
        dat.f  #0, #0
end
