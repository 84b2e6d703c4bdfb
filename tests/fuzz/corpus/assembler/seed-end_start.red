;redcode
;name END start
;author Tessaro
;assert 1
        dat     0
loop    add     #4, 3
        mov     2, @2
        jmp     loop
        dat     0, 0
        end     loop+1
