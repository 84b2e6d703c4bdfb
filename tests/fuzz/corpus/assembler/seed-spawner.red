;redcode-nano
;name Spawner
;author Tessaro
;assert CORESIZE==80
; fills its process queue and copies itself forward
        spl.b  #0, #0
        mov.i  $-1, $3
        jmp.b  $-2, $0
end
