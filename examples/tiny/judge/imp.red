;redcode-tiny
;name Tiny Imp
;author Tessaro
;assert CORESIZE==800
; one instruction that copies itself a cell on, forever
        mov.i  $0, $1
        end
