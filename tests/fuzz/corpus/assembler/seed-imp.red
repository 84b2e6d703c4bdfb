;redcode-nano
;name Nano Imp
;author Tessaro
;assert CORESIZE==80
        mov.i  $0, $1
end
