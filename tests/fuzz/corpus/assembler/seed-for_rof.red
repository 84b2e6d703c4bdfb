;redcode-94
;name FOR and ROF
;author Tessaro
;assert 1
count   equ     3
top i   for     count
x&i     dat     i, i*10
        rof
        dat     x01, x03
        for     0
this text is a comment block, never assembled!
        rof
a       for     2
b       for     a
        dat     a, b
cell&a&b dat    a*10+b, 0
        rof
        rof
        dat     cell0101, cell0202
        jmp     top
n       for     MAXLENGTH/50
        nop     n, CURLINE
        rof
i       for     2
        mov.i   i, x&i
        rof
