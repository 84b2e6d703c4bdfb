;redcode-nano
;name Sweeper
;author Tessaro
;assert CORESIZE==80
; a core clear behind a wall of processes
        spl.b  #0, #0
        mov.i  $2, >-2
        djn.f  $-1, {-3
        dat.f  #0, #0
end
