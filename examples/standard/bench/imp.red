;redcode-standard
;name Standard Imp
;author Tessaro
;assert CORESIZE==8000
; one instruction that copies itself a cell on, forever
        mov.i  $0, $1
        end
