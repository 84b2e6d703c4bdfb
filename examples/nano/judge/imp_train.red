;redcode-nano
;name Imp Train
;author Tessaro
;assert CORESIZE==80
; Imp, written by hand: an SPL #0 loop that keeps sending a new imp forward,
; up to the process limit.
        spl.b  #0, >0
        mov.i  $0, $1
end
