;redcode-94
;name EQU text substitution
;author Tessaro
;assert GAP == 3+1
; EQU replaces the name by its text, so GAP*2 is 3+1*2
        mov.i   step, GAP*2
        mov     $GAP, @(GAP)*2
step    equ     2
GAP     equ     3+1
pair    equ     mov 1, 2
        equ     add.ab #3, 4
        equ     sub.ba 5, 6
first   pair
        jmp     first
        dat     FAR, CORESIZE-1
FAR     equ     far2+1
far2    equ     100
zero    equ     0
        dat     zero, zero-1
i       equ     7
        mov.i   i, 1
