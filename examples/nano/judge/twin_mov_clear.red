;redcode-nano
;name Twin MOV Clear
;author Tessaro
;assert CORESIZE==80
; Core clear, written by hand: SPL #40 processes run two MOV lines that clear
; backwards through the SPL's A and B fields, with DAT bombs from past its end.
        spl.b  #40, #40
        mov.i  $3, {-1
        mov.i  $3, {-2
        jmp.b  $-2, #0
end
