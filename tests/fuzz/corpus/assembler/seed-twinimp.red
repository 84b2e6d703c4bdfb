;redcode-nano
;name Twin Imp
;author Tessaro
;assert CORESIZE==80
; two imps, one cell apart
        spl.b  $2, $0
        mov.i  $0, $1
        mov.i  $0, $1
end
