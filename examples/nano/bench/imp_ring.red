;redcode-nano
;name Imp Ring
;author Tessaro
;assert CORESIZE==80
; Imp spiral, written by hand: a three-point imp ring (step 27, as 3 x 27 = 81,
; one more than the core size). The SPL and JMP lines put the three processes
; at the imp and 27 and 54 cells on, in the order the ring needs.
        spl.b  l3, >10
        spl.b  imp, $0
        jmp.b  imp+54, $0
l3      jmp.b  imp+27, $0
imp     mov.i  #0, $27
end
