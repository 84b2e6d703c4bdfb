;redcode-94
;name Table Builder
;author Tessaro
;assert CORESIZE==8000
rows    equ     3
cols    equ     2
tab
r       for     rows
c       for     cols
t&r&c   dat     r*100+c,    (r-1)*cols+c
        rof
        rof
        mov     t0101,      t0302
        jmp     tab+2,      t0201
